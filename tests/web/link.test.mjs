// A level as a link: index.html#level=... plays that level on its own, by touch, without moving the
// player's progress, and the touch after its win starts the game at the player's own level; a broken link
// says so on the page and starts the game as usual; after a first visit a link opens offline too.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { PHONE_1X, openPlayableGame, siteForTests, storedPrefs, swipeBall, tap } from './support.mjs';

// Three cells in a row, ball 1 on the left, its target on the right: one swipe right wins
// (glidepot-cli link of {"Fields":[{"X":-1,"Y":0},{"X":0,"Y":0},{"X":1,"Y":0}],...}).
const LINK = '1.A2F_fwECAQABAgIArC6c7Q';

const s = siteForTests({}, PHONE_1X);

function notice() {
  return s.page.evaluate(() => {
    const n = document.getElementById('notice');
    return n && !n.hidden ? n.textContent : null;
  });
}

test('a shared link plays its level by touch and leaves the progress as it was', async () => {
  await openPlayableGame(s.page, s.con, s.site.url);
  await s.page.evaluate(() => {
    const setItem = Storage.prototype.setItem;
    Storage.prototype.setItem = () => {};
    setItem.call(window.localStorage, 'glidepot.prefs', JSON.stringify({ LastLevelPlayed: 3 }));
  });
  const opened = s.con.records.length;
  const level = await openPlayableGame(s.page, s.con, s.site.url, { query: `?trace&shared#level=${LINK}` });
  assert.equal(level.ui, 1);
  const board = s.con.records.slice(opened).filter((r) => r.ev === 'ball');
  assert.equal(board.length, 1, 'the link\'s one ball');
  assert.equal(await notice(), null);

  const from = s.con.records.length;
  await swipeBall(s.page, s.con, { from: opened, by: { x: 120, y: 0 } });
  await s.con.waitFor((r) => r.ev === 'win', { from, what: 'the win of the shared level' });
  await s.con.waitFor((r) => r.ev === 'game-ended', { from, what: 'the win panel' });
  assert.equal((await storedPrefs(s.page)).LastLevelPlayed, 3, 'the win of a shared level moves no progress');

  const next = s.con.records.length;
  await tap(s.page, { x: 180, y: 400 });
  const own = await s.con.waitFor((r) => r.ev === 'level', { from: next, what: 'the player\'s own level' });
  assert.equal(own.ui, 4);
  assert.equal(await s.page.evaluate(() => location.hash), '', 'a reload now opens the game, not the link');
  assert.deepEqual(s.con.errors.filter((e) => !/status of 404/.test(e)), []);
});

test('a broken link says so and the game starts as usual', async () => {
  for (const broken of [LINK.slice(0, -3), '1.AAAA!', '9.' + LINK.slice(2), '1.' + 'A'.repeat(9000)]) {
    const from = s.con.records.length;
    const level = await openPlayableGame(s.page, s.con, s.site.url, { query: `?trace&broken=${from}#level=${broken}` });
    assert.equal(level.ui, 4, 'the player\'s own level');
    const said = await notice();
    assert.match(said ?? '', /This level link cannot be opened: .+/, `a message for ${broken.slice(0, 20)}`);
  }
  assert.deepEqual(s.con.errors.filter((e) => !/status of 404/.test(e)), []);
});

test('after a first visit a shared link opens offline', async () => {
  await s.page.evaluate(async () => navigator.serviceWorker.ready);
  await s.site.context.setOffline(true);
  // The server goes, with the connections the earlier loads kept open.
  const closed = new Promise((done) => s.site.server.close(done));
  s.site.server.closeAllConnections();
  await closed;
  const opened = s.con.records.length;
  const level = await openPlayableGame(s.page, s.con, s.site.url, { query: `?trace&offline#level=${LINK}` });
  assert.equal(level.ui, 1);
  assert.equal(s.con.records.slice(opened).filter((r) => r.ev === 'ball').length, 1);
  assert.deepEqual(s.con.errors.filter((e) => !/status of 404/.test(e)), []);
});
