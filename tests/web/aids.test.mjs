// The player's aids on a phone by finger: a swipe slides a ball and the undo button takes it back to its
// cell; the hint button puts the hand on the ball of the first slide of a shortest solution.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { Console, locateCell, locateWidget, openPlayableGame, startSite, swipe, tapWidget } from './support.mjs';

const SWIPE = { Forward: { x: 0, y: -160 }, Back: { x: 0, y: 160 }, Left: { x: -160, y: 0 }, Right: { x: 160, y: 0 } };

describe('aids', () => {
  let site, page, con;

  before(async () => {
    site = await startSite({ 'remote-config.json': '{}' });
    page = site.page;
    con = new Console(page);
    // Level 6 with its one-time hints done: several balls, and no slide of the first wins it.
    await page.goto(site.url);
    await page.evaluate(() =>
      window.localStorage.setItem('glidepot.prefs', JSON.stringify({ LastLevelPlayed: 5, SelectHintDone: 1 })));
  });
  after(async () => site && (await site.close()));

  // Opens level 6 and answers the ball of the first slide of its shortest solution: (2, -1) to the left.
  async function openLevel6() {
    const opened = con.records.length;
    const level = await openPlayableGame(page, con, site.url);
    assert.equal(level.ui, 6);
    const ball = con.records.slice(opened).find((r) => r.ev === 'ball' && r.x === 2 && r.y === -1);
    assert.ok(ball, 'a ball at (2, -1)');
    return ball;
  }

  test('a slide by finger and its undo by finger', async () => {
    const ball = await openLevel6();
    const ballAt = await locateCell(page, ball.x, ball.y);

    const moved = con.records.length;
    const by = SWIPE.Left;
    await swipe(page, ballAt, { x: ballAt.x + by.x, y: ballAt.y + by.y });
    const move = await con.waitFor((r) => r.ev === 'move', { from: moved, what: 'the slide' });
    assert.deepEqual([move.ball, move.dir], [ball.ball, 'Left']);
    await con.waitFor((r) => r.ev === 'arrive' && r.ball === ball.ball, { from: moved, what: 'the arrival' });

    const undone = con.records.length;
    await tapWidget(page, con, 'Undo');
    const undo = await con.waitFor((r) => r.ev === 'undo', { from: undone, what: 'the undo' });
    assert.deepEqual(undo, { ...undo, ball: ball.ball, x: ball.x, y: ball.y });
    assert.deepEqual(con.errors, []);
  });

  test('the hint by finger puts the hand on the ball to slide', async () => {
    const ball = await openLevel6();

    const asked = con.records.length;
    await tapWidget(page, con, 'HintButton');
    const hint = await con.waitFor((r) => r.ev === 'hint', { from: asked, what: 'the hint' });
    assert.deepEqual(hint, { ...hint, ball: ball.ball, dir: 'Left' });
    // The hand's spot stands on that ball: within half a cell of it on the page.
    const ballAt = await locateCell(page, ball.x, ball.y);
    const nextAt = await locateCell(page, ball.x + 1, ball.y);
    const cell = Math.hypot(nextAt.x - ballAt.x, nextAt.y - ballAt.y);
    const handAt = await page.waitForFunction(() => window.Module.glidepotLocateWidget('FingerHand'));
    assert.ok(await handAt.jsonValue(), 'the hand is on screen');
    const spot = await locateWidget(page, 'HintHand');
    assert.ok(Math.hypot(spot.x - ballAt.x, spot.y - ballAt.y) < cell / 2,
      `hand at ${JSON.stringify(spot)}, ball at ${JSON.stringify(ballAt)}`);
    assert.deepEqual(con.errors, []);
  });
});
