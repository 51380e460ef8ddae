// While the module downloads, the page shows the game's icon and name over its progress bar, and it takes
// them away once the game draws; the game's own splash then shows the same icon.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { Console, PHONE_1X, startSite } from './support.mjs';

let site, page, con;
before(async () => {
  site = await startSite({}, PHONE_1X);
  page = site.page;
  con = new Console(page);
});
after(async () => site && (await site.close()));

test('the loading page shows the icon and the name, then gives way to the game', async () => {
  // The module is held back until the loading page has been looked at.
  let release;
  const held = new Promise((done) => { release = done; });
  await page.route('**/glidepot.wasm', async (route) => {
    await held;
    await route.continue();
  });
  await page.goto(site.url);
  const shown = await page.evaluate(async () => {
    const icon = document.querySelector('#loading img');
    await icon.decode();
    const box = (e) => e.getBoundingClientRect();
    return {
      icon: { width: icon.naturalWidth, shown: box(icon).width, top: box(icon).top },
      name: document.getElementById('loading').innerText.trim(),
      bar: box(document.getElementById('track')).width,
    };
  });
  assert.equal(shown.icon.width, 192, 'the app icon is the one it shows');
  assert.ok(shown.icon.shown >= 96 && shown.icon.top > 0, `the icon is on screen (${JSON.stringify(shown.icon)})`);
  assert.equal(shown.name, 'Glidepot');
  assert.ok(shown.bar > 0, 'with the progress bar under it');

  release();
  await page.waitForFunction(() => !document.getElementById('loading'), null, { timeout: 60000 });
  assert.deepEqual(con.errors, []);
});
