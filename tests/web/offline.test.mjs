// After a first visit the service worker has the whole site: with the network gone, a reload (also one
// with a query) still opens and plays the game. A site without a remote configuration runs without one.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { Console, PHONE_1X, openPlayableGame, startSite, swipeBall } from './support.mjs';

let site, page, con;
before(async () => {
  site = await startSite({}, PHONE_1X);
  page = site.page;
  con = new Console(page);
});
after(async () => site && (await site.close()));


test('without remote-config.json the remote configuration is unavailable and nothing is logged as an error', async () => {
  await openPlayableGame(page, con, site.url);
  assert.ok(!con.records.some((r) => r.ev === 'remote'), 'nothing is fetched from a service that is not there');
  assert.deepEqual(con.errors, []);
});

test('with the network cut after the first visit, a reload still plays', async () => {
  const controlled = await page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    return navigator.serviceWorker.controller !== null ||
      new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', () => done(true)));
  });
  assert.ok(controlled, 'a service worker controls the page');
  await new Promise((done) => site.server.close(done));
  await site.context.setOffline(true);

  // Level 1 is won offline, and the progress is there after the next offline reload.
  for (const [query, expected] of [['?trace', 1], ['?trace&again', 2]]) {
    const opened = con.records.length;
    const level = await openPlayableGame(page, con, site.url, { query });
    assert.equal(level.ui, expected);
    const from = con.records.length;
    await swipeBall(page, con, { from: opened });
    await con.waitFor((r) => r.ev === (expected === 1 ? 'win' : 'move') || r.ev === 'refused',
                      { from, what: `the swipe to play offline (${query})` });
  }
  assert.deepEqual(con.errors, []);
});
