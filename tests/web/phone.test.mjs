// The game on a phone-sized touch page: it loads cleanly, draws, hints, plays level 1 by finger, moves on,
// and remembers progress and the sound switch across reloads; a corrupt stored value starts clean.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { PNG } from './png.mjs';
import { Console, locateCell, locateWidget, openGame, openPlayableGame, startSite, storedPrefs, swipeBall, tap,
         tapWidget } from './support.mjs';

describe('phone', () => {
  let site, page, con;

  before(async () => {
    // A remote configuration on the site, so the service is available and its fetch is exercised.
    site = await startSite({ 'remote-config.json': JSON.stringify({ ads_cooldown: 45 }) });
    page = site.page;
    con = new Console(page);
  });
  after(async () => site && (await site.close()));

  test('loads without console errors, draws a frame and hints at level 1', async () => {
    const level = await openPlayableGame(page, con, site.url);
    assert.equal(level.ui, 1);
    assert.equal(level.index, 0);
    assert.ok(con.records.some((r) => r.ev === 'remote' && r.action === 'activate'), 'the remote values are in force');

    const shot = PNG.read(await page.screenshot());
    assert.equal(shot.width, 390 * 3);
    assert.ok(shot.distinctColours(4000) > 50, 'the frame is not blank');

    const ball = con.records.find((r) => r.ev === 'ball');
    const ballAt = await locateCell(page, ball.x, ball.y);
    const hand = await locateWidget(page, 'TutorialHand');
    assert.ok(hand, 'the swipe hint is on screen');
    assert.ok(Math.hypot(hand.x - ballAt.x, hand.y - ballAt.y) < 120, 'the hint points at the ball');
    assert.deepEqual(con.errors, []);
  });

  test('a finger swipe wins level 1 and the next level loads', async () => {
    const from = con.records.length;
    await swipeBall(page, con);
    await con.waitFor((r) => r.ev === 'move' && r.dir === 'Forward', { from, what: 'the ball to move up' });
    await con.waitFor((r) => r.ev === 'win', { from, what: 'the win' });
    assert.ok(con.records.slice(from).some((r) => r.ev === 'sound'), 'the slide is heard');
    await con.waitFor((r) => r.ev === 'game-ended', { from, what: 'the win panel' });
    const next = con.records.length;
    await tap(page, { x: 195, y: 600 });
    const level = await con.waitFor((r) => r.ev === 'level', { from: next, what: 'the next level' });
    assert.equal(level.ui, 2);
    assert.equal((await storedPrefs(page)).LastLevelPlayed, 1);
    assert.deepEqual(con.errors, []);
  });

  test('a reload keeps the level reached and the sound switch', async () => {
    await con.waitFor((r) => r.ev === 'stage' && r.stage === 'Complete');
    await tapWidget(page, con, 'SettingsButton');
    await tapWidget(page, con, 'Sound');
    assert.equal((await storedPrefs(page)).AUDIO_STATUS, 0);

    const level = await openGame(page, con, site.url);
    assert.equal(level.ui, 2, 'the level reached is kept');
    const prefs = await storedPrefs(page);
    assert.equal(prefs.AUDIO_STATUS, 0, 'the sound switch is kept');
    assert.equal(prefs.LastLevelPlayed, 1);

    // The keyboard slides the ball too, and in silence now.
    await con.waitFor((r) => r.ev === 'stage' && r.stage === 'Complete');
    const keyed = con.records.length;
    for (const key of ['KeyW', 'KeyA', 'KeyS', 'KeyD'])
      await page.keyboard.press(key);
    await con.waitFor((r) => r.ev === 'move' || r.ev === 'refused', { from: keyed, what: 'a keyed move' });
    await new Promise((done) => setTimeout(done, 1500));
    assert.ok(!con.records.slice(keyed).some((r) => r.ev === 'sound'), 'no sound with the switch off');
    assert.deepEqual(con.errors, []);
  });

  test('a corrupt stored value starts clean', async () => {
    // What is stored, what the warning says, and whether the text is kept aside.
    const cases = [
      { stored: '{"LastLevelPlayed": 3', says: 'glidepot.prefs is not valid', aside: true },
      { stored: '[1, 2]', says: 'glidepot.prefs is not valid', aside: true },
      { stored: '', says: 'glidepot.prefs is not valid', aside: true },
      { stored: '{"LastLevelPlayed": "three"}', says: '"LastLevelPlayed" ("three") is not a 32-bit', aside: false },
      // "<D800>": an unpaired surrogate, "<0>": a NUL, put in by the page (no UTF-8 text carries the first).
      { stored: '{"LastLevelPlayed": 3, "name": "<D800>"}', says: 'glidepot.prefs is not valid', aside: true },
      { stored: '{"LastLevelPlayed": 3}<0>{', says: 'glidepot.prefs is not valid', aside: true },
    ];
    for (const { stored, says, aside } of cases) {
      await page.evaluate((text) => {
        text = text.replace('<D800>', String.fromCharCode(0xd800)).replace('<0>', '\0');
        // The game still playing on this page saves its progress as it is left (and a save reads the entry
        // again, setting a corrupt one aside); it must not touch the text put here (the next page gets its
        // own, untouched Storage).
        const setItem = Storage.prototype.setItem;
        Storage.prototype.setItem = () => {};
        Storage.prototype.removeItem = () => {};
        window.localStorage.clear();
        setItem.call(window.localStorage, 'glidepot.prefs', text);
      }, stored);
      const from = con.lines.length;
      const level = await openGame(page, con, site.url);
      assert.equal(level.ui, 1, `starts from level 1 after ${JSON.stringify(stored)}`);
      assert.ok(con.lines.slice(from).some((l) => l.includes(says)), `says: ${says}`);
      // Compared in the page: the unpaired surrogate would not survive the way out.
      const kept = await page.evaluate((text) => {
        const copy = window.localStorage.getItem('glidepot.prefs.corrupt');
        return copy === null ? null : copy === text.replace('<D800>', String.fromCharCode(0xd800)).replace('<0>', '\0');
      }, stored);
      assert.equal(kept, aside ? true : null, 'the text kept aside is the one stored');
      assert.deepEqual(con.errors, []);
    }
  });
});
