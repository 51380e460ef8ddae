// A still board draws no frame: once the player has left the board alone long enough for its looping
// decorations to settle, the page goes on stepping the game at every animation frame but draws nothing
// (the canvas keeps its picture), as the "?perf" counters of drawn and skipped frames show; a swipe draws
// again.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { Console, PHONE_1X, openPlayableGame, startSite, swipeBall, waitFrameTime } from './support.mjs';

let site, page, con;
before(async () => {
  site = await startSite({ 'remote-config.json': '{}' }, PHONE_1X);
  page = site.page;
  con = new Console(page);
  // Level 9, its selection hint already learned: a board with nothing to show but the selected ball.
  await page.addInitScript(() => {
    if (!window.sessionStorage.getItem('seeded')) {
      window.sessionStorage.setItem('seeded', '1');
      window.localStorage.setItem('glidepot.prefs', '{"LastLevelPlayed": 8, "SelectHintDone": 1}');
    }
  });
});
after(async () => site && (await site.close()));

// The next "?perf" frames line printed from now on.
function nextCounts() {
  return con.waitFor((r) => r.perf === 'frames', { from: con.records.length, what: 'a ?perf frames line' });
}

test('a still board draws no frame while the game steps on, and a swipe draws again', async () => {
  const level = await openPlayableGame(page, con, site.url, { query: '?trace&perf' });
  assert.equal(level.ui, 9);
  const early = await nextCounts();
  assert.ok(early.drawn > 0, 'the board was drawn');
  // The decorations settle 3 s after the last touch (here: the start), at the end of their cycle.
  await waitFrameTime(page, 5);
  const settled = await nextCounts();
  await waitFrameTime(page, 2);
  const later = await nextCounts();
  assert.equal(later.drawn, settled.drawn, 'no frame drawn on the still board');
  assert.ok(later.skipped >= settled.skipped + 30, 'the game stepped on');

  const from = con.records.length;
  await swipeBall(page, con);
  await con.waitFor((r) => r.ev === 'arrive' || r.ev === 'refused', { from, what: 'the swipe to be played' });
  const moved = await nextCounts();
  assert.ok(moved.drawn > later.drawn, 'the swipe was drawn');
  assert.deepEqual(con.errors, []);
});
