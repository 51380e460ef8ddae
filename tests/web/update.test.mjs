// A new build on the server replaces the one the service worker keeps: once the worker has seen the
// change, the next visit runs the new build, and the progress made with the old one is kept.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync, rmSync, writeFileSync } from 'node:fs';
import { join } from 'node:path';
import { Console, PHONE_1X, openGame, openPlayableGame, startSite, storedPrefs, swipeBall, tap } from './support.mjs';

let site, page, con;
before(async () => {
  site = await startSite({}, PHONE_1X);
  page = site.page;
  con = new Console(page);
});
after(async () => site && (await site.close()));

// The one error a site without remote-config.json may show: the browser's note of its 404.
function unexpectedErrors() {
  return con.errors.filter((e) => !/status of 404/.test(e));
}

// Resolves once the worker of the build with that cache version controls the page.
function controlledBy(version) {
  return page.evaluate(async (wanted) => {
    for (let i = 0; i < 200; ++i) {
      const registration = await navigator.serviceWorker.getRegistration();
      const keys = await caches.keys();
      if (navigator.serviceWorker.controller && registration && registration.active &&
          !registration.installing && !registration.waiting && keys.includes(wanted))
        return true;
      await new Promise((done) => setTimeout(done, 100));
    }
    return false;
  }, version);
}

test('a changed build on the server runs at the next visit, with the progress kept', async () => {
  const first = await openPlayableGame(page, con, site.url);
  assert.equal(first.ui, 1);
  const worker = readFileSync(join(site.root, 'sw.js'), 'utf8');
  const version = worker.match(/'(glidepot-[0-9a-f]+)'/)[1];
  assert.ok(await controlledBy(version), 'the first build\'s worker controls the page');

  // Level 1 is won with the first build.
  const from = con.records.length;
  await swipeBall(page, con, { from: 0 });
  await con.waitFor((r) => r.ev === 'game-ended', { from, what: 'the win panel' });
  await tap(page, { x: 195, y: 600 });
  await con.waitFor((r) => r.ev === 'level' && r.ui === 2, { from, what: 'level 2' });
  assert.equal((await storedPrefs(page)).LastLevelPlayed, 1);

  // The new build: its page script marks itself, and its worker keeps a cache of a new version, as the
  // build makes one whenever a file of the site changes.
  const next = `${version}-next`;
  writeFileSync(join(site.root, 'start.js'),
                readFileSync(join(site.root, 'start.js'), 'utf8') + '\nwindow.glidepotBuild = "next";\n');
  writeFileSync(join(site.root, 'sw.js'), worker.replace(version, next));
  for (const name of ['start.js.gz', 'sw.js.gz']) // the old build's packed copies
    rmSync(join(site.root, name), { force: true });

  // This visit finds the new worker; by the next, it has taken over.
  await openGame(page, con, site.url);
  assert.ok(await controlledBy(next), 'the new build\'s worker takes over');
  const level = await openGame(page, con, site.url);
  assert.equal(await page.evaluate(() => window.glidepotBuild), 'next', 'the new build runs');
  assert.equal(level.ui, 2, 'the level reached with the old build is kept');
  assert.deepEqual(unexpectedErrors(), []);
});
