// The settings panel's privacy link opens a new tab, without a link back to the game, and only for an
// https address or a page of the game's own site (by default its privacy page, beside it): a plain http
// address elsewhere or a script address is refused with a warning and opens nothing.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { Console, PHONE_1X, nextFrames, openPlayableGame, startSite, tapWidget } from './support.mjs';

let site, page, con;
before(async () => {
  site = await startSite({ 'remote-config.json': '{}' }, PHONE_1X);
  page = site.page;
  con = new Console(page);
  // window.open prints each call as {"open": {url, target, features}} instead of opening a tab.
  await page.addInitScript(() => {
    window.open = (url, target, features) => {
      console.log(JSON.stringify({ open: { url, target, features } }));
      return null;
    };
  });
});
after(async () => site && (await site.close()));

test('the privacy link opens only an https address, in a new tab', async () => {
  await openPlayableGame(page, con, site.url);
  await tapWidget(page, con, 'SettingsButton');
  // The address (null: the one the build carries), and what happens: the address opened, or the warning.
  const cases = [
    { url: null, opens: `${site.url}privacy.html` },
    { url: 'HTTPS://Glidepot.example/policy?lang=en', opens: 'HTTPS://Glidepot.example/policy?lang=en' },
    { url: 'http://glidepot.example/privacy', refused: /not an https address/ },
    { url: 'javascript:alert(document.cookie)', refused: /not a web address/ },
    { url: 'https://glidepot.example@evil.example/', refused: /not a web address/ },
  ];
  for (const { url, opens, refused } of cases) {
    if (url !== null)
      await page.evaluate((u) => window.Module.glidepotSetPrivacyPolicyUrl(u), url);
    const lines = con.lines.length;
    const from = con.records.length;
    await tapWidget(page, con, 'Privacy');
    if (opens) {
      const { open } = await con.waitFor((r) => 'open' in r, { from, what: `the tab for ${url}` });
      assert.equal(open.url, opens);
      assert.equal(open.target, '_blank', 'in a new tab');
      assert.ok(open.features.split(',').includes('noopener'), `without an opener (${open.features})`);
    } else {
      const said = await con.waitForLine(new RegExp(`${refused.source}|^log: \\{"open"`),
                                         { from: lines, what: `the warning for ${url}` });
      assert.match(said, refused, `${url} is refused`);
      await nextFrames(page);
      assert.ok(!con.records.slice(from).some((r) => 'open' in r), `${url} opens nothing`);
    }
  }
  assert.deepEqual(con.errors, []);
});

test('the site carries its privacy page, which says what the game keeps and sends', async () => {
  const page = await fetch(`${site.url}privacy.html`);
  assert.equal(page.status, 200);
  const text = await page.text();
  assert.match(text, /<h1>Privacy<\/h1>/);
  assert.match(text, /id="ads"/, 'with the part the sample ads lead to');
});
