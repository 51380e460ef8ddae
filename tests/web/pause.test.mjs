// A hidden page pauses the game and showing it again resumes it. The test hides the page itself (the
// browser is headless: its pages never really hide, and keep getting frames), as a ball has just set off,
// and watches that the slide stands still and the sound is held until the page is shown, and that the game
// takes up again.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { Console, PHONE_1X, openPlayableGame, startSite, swipeBall, waitFrameTime } from './support.mjs';

let site, page, con;
before(async () => {
  // The remote configuration is there, so the analytics (which report a resumed game) are running.
  site = await startSite({ 'remote-config.json': '{}' }, PHONE_1X);
  page = site.page;
  con = new Console(page);
  // The page's visibility as the test sets it; window.glidepotHideOnMove hides the page as soon as the
  // game prints a move (after that frame, as a browser would deliver the event).
  await page.addInitScript(() => {
    let hidden = false;
    Object.defineProperty(Document.prototype, 'hidden', { get: () => hidden, configurable: true });
    Object.defineProperty(Document.prototype, 'visibilityState', {
      get: () => (hidden ? 'hidden' : 'visible'), configurable: true,
    });
    window.glidepotSetHidden = (value) => {
      hidden = value;
      document.dispatchEvent(new Event('visibilitychange'));
    };
    // The sound's Web Audio context prints {"audio": "suspend"} or {"audio": "resume"} when asked to.
    for (const call of ['suspend', 'resume']) {
      const original = AudioContext.prototype[call];
      AudioContext.prototype[call] = function () {
        console.log(JSON.stringify({ audio: call }));
        return original.call(this);
      };
    }
    const log = console.log;
    console.log = function (text, ...rest) {
      log.call(console, text, ...rest);
      if (window.glidepotHideOnMove && /"ev":"move"/.test(text)) {
        window.glidepotHideOnMove = false;
        queueMicrotask(() => window.glidepotSetHidden(true));
      }
    };
  });
});
after(async () => site && (await site.close()));

test('a hidden page stands still mid-slide and goes on when shown', async () => {
  await openPlayableGame(page, con, site.url);
  await con.waitFor((r) => r.event === 'level_start', { what: 'the analytics to run' });
  await page.evaluate(() => { window.glidepotHideOnMove = true; });
  const from = con.records.length;
  await swipeBall(page, con);
  const move = await con.waitFor((r) => r.ev === 'move', { from, what: 'the ball to set off' });
  assert.equal(await page.evaluate(() => document.visibilityState), 'hidden');
  const hiddenFor = 1.2;
  await waitFrameTime(page, hiddenFor);
  const whileHidden = con.records.slice(from);
  assert.deepEqual(whileHidden.filter((r) => r.ev === 'arrive' || r.ev === 'win'), [],
                   'the ball does not arrive while the page is hidden');
  assert.ok(!whileHidden.some((r) => r.event === 'app_open'), 'nothing reports a resumed game yet');
  assert.equal(whileHidden.filter((r) => 'audio' in r).map((r) => r.audio).at(-1), 'suspend', 'the sound is held');

  const shownFrom = con.records.length;
  await page.evaluate(() => window.glidepotSetHidden(false));
  await con.waitFor((r) => r.event === 'app_open', { from: shownFrom, what: 'the game to report its resumption' });
  const win = await con.waitFor((r) => r.ev === 'win', { from: shownFrom, what: 'the slide to go on and win' });
  assert.ok(con.records.slice(shownFrom).some((r) => r.audio === 'resume'), 'the sound goes on');
  // The slide took its own time, not also the time the page was hidden.
  assert.ok(win.t - move.t < hiddenFor, `the slide took ${(win.t - move.t).toFixed(3)} s of game time`);
  assert.deepEqual(con.errors, []);
});
