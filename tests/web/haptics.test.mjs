// Haptics through navigator.vibrate: the end of a slide, a ball home on its target and a win pulse the phone while the vibration switch
// is on, nothing pulses once the player has switched it off, and a browser without navigator.vibrate plays
// on silently.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { Console, PHONE_1X, openPlayableGame, startSite, storedPrefs, swipeBall, tapWidget } from './support.mjs';

let site;
before(async () => {
  site = await startSite({ 'remote-config.json': '{}' }, PHONE_1X);
});
after(async () => site && (await site.close()));

// Runs in the page before its own script: each page starts with no stored progress, and navigator.vibrate
// is a recorder that prints each call's pattern as {"vibrate": pattern} (or is not there at all).
function preparePage(vibrate) {
  window.localStorage.clear();
  if (vibrate) {
    Navigator.prototype.vibrate = function (pattern) {
      console.log(JSON.stringify({ vibrate: pattern }));
      return true;
    };
  } else {
    delete Navigator.prototype.vibrate;
  }
}

// A fresh page that wins level 1, with the vibration switch turned off first when `switchOff`; answers the
// page's console.
async function winLevel1({ vibrate, switchOff }) {
  const page = await site.context.newPage();
  const con = new Console(page);
  await page.addInitScript(preparePage, vibrate);
  await openPlayableGame(page, con, site.url);
  assert.equal(await page.evaluate(() => typeof navigator.vibrate), vibrate ? 'function' : 'undefined');
  if (switchOff) {
    await tapWidget(page, con, 'SettingsButton');
    await tapWidget(page, con, 'Vibration');
    assert.equal((await storedPrefs(page)).VibeEnabled, 0, 'the switch is off and stored so');
    await tapWidget(page, con, 'Close');
  }
  const from = con.records.length;
  await swipeBall(page, con);
  await con.waitFor((r) => r.ev === 'win', { from, what: 'the win' });
  await con.waitFor((r) => r.ev === 'game-ended', { from, what: 'the win panel' });
  assert.deepEqual(con.errors, []);
  await page.close();
  return con;
}

const pulses = (con) => con.records.filter((r) => 'vibrate' in r).map((r) => r.vibrate);

test('a slide and a win pulse through navigator.vibrate', async () => {
  const con = await winLevel1({ vibrate: true, switchOff: false });
  const [slide, home, win, ...more] = pulses(con);
  assert.deepEqual(more, [], 'nothing else pulses');
  // Patterns are milliseconds: vibrate, pause, vibrate, ...
  const isPattern = (p) => Array.isArray(p) && p.length % 2 === 1 && p.every((ms) => Number.isInteger(ms) && ms > 0);
  assert.ok(isPattern(slide) && slide.length === 1, `the end of the slide is one pulse (${JSON.stringify(slide)})`);
  assert.ok(isPattern(home) && home.length === 1, `the ball home on its target is one pulse (${JSON.stringify(home)})`);
  assert.ok(isPattern(win) && win.length >= 3, `the win pulses more than once (${JSON.stringify(win)})`);
  const order = con.records.filter((r) => 'vibrate' in r || r.ev === 'arrive' || r.ev === 'win');
  assert.deepEqual(order.map((r) => r.ev || 'vibrate'), ['vibrate', 'arrive', 'vibrate', 'win', 'vibrate'],
                   'the slide pulses as the ball arrives, the target as it takes the ball, the win as it is won');
});

test('nothing pulses with the vibration switch off', async () => {
  const con = await winLevel1({ vibrate: true, switchOff: true });
  assert.deepEqual(pulses(con), []);
});

test('without navigator.vibrate the game plays on silently', async () => {
  // winLevel1 checks that the win comes and nothing fails on the way.
  const con = await winLevel1({ vibrate: false, switchOff: false });
  assert.deepEqual(pulses(con), []);
});
