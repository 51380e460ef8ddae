// After a first visit the service worker has the whole site: with the network gone, a reload (also one
// with a query) still opens and plays the game. A site without a remote configuration runs without one.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { PHONE_1X, openPlayableGame, siteForTests, swipeBall } from './support.mjs';

const s = siteForTests({}, PHONE_1X);


test('without remote-config.json the remote configuration is unavailable and nothing is logged as an error', async () => {
  await openPlayableGame(s.page, s.con, s.site.url);
  assert.ok(!s.con.records.some((r) => r.ev === 'remote'), 'nothing is fetched from a service that is not there');
  assert.deepEqual(s.con.errors, []);
});

test('with the network cut after the first visit, a reload still plays', async () => {
  const controlled = await s.page.evaluate(async () => {
    await navigator.serviceWorker.ready;
    return navigator.serviceWorker.controller !== null ||
      new Promise((done) => navigator.serviceWorker.addEventListener('controllerchange', () => done(true)));
  });
  assert.ok(controlled, 'a service worker controls the page');
  await new Promise((done) => s.site.server.close(done));
  await s.site.context.setOffline(true);

  // Level 1 is won offline, and the progress is there after the next offline reload.
  for (const [query, expected] of [['?trace', 1], ['?trace&again', 2]]) {
    const opened = s.con.records.length;
    const level = await openPlayableGame(s.page, s.con, s.site.url, { query });
    assert.equal(level.ui, expected);
    const from = s.con.records.length;
    await swipeBall(s.page, s.con, { from: opened });
    await s.con.waitFor((r) => r.ev === (expected === 1 ? 'win' : 'move') || r.ev === 'refused',
                      { from, what: `the swipe to play offline (${query})` });
  }
  assert.deepEqual(s.con.errors, []);
});
