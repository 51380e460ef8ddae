// A phone whose notch and home indicator cover the edges of the page (the page covers them itself, with
// viewport-fit=cover): the level label, the settings button and the banner move into the safe area,
// upright and turned sideways, by as much as the insets say.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { Console, locateWidget, openPlayableGame, PHONE_1X, startSite } from './support.mjs';

const PORTRAIT = { width: 390, height: 844 };
const LANDSCAPE = { width: 844, height: 390 };
const NONE = { top: 0, right: 0, bottom: 0, left: 0 };

let site, page, con, emulation;
before(async () => {
  // A remote configuration, so that the page's only requests are answered.
  site = await startSite({ 'remote-config.json': '{}' }, PHONE_1X);
  page = site.page;
  con = new Console(page);
  // The override lasts as long as this session.
  emulation = await site.context.newCDPSession(page);
});
after(async () => site && (await site.close()));

// The page reads the insets when the canvas changes size, as it does when a phone turns.
async function turn(viewport, insets) {
  await emulation.send('Emulation.setSafeAreaInsetsOverride', { insets });
  await page.setViewportSize(viewport);
  await new Promise((done) => setTimeout(done, 800));
  const at = {};
  for (const name of ['LevelLabel', 'SettingsButton', 'Banner']) {
    at[name] = await locateWidget(page, name);
    assert.ok(at[name], `${name} is on screen`);
  }
  return at;
}

function assertMoved(before, after, by) {
  for (const name of Object.keys(before))
    for (const axis of ['x', 'y']) {
      const moved = after[name][axis] - before[name][axis];
      assert.ok(Math.abs(moved - (by[name][axis] || 0)) < 1.5,
                `${name} moves ${moved.toFixed(1)} px along ${axis}, ${by[name][axis] || 0} expected`);
    }
}

test('the top bar and the banner keep off a notch and a home indicator, upright and sideways', async () => {
  await openPlayableGame(page, con, site.url);
  const portrait = await turn(PORTRAIT, NONE);
  const landscape = await turn(LANDSCAPE, NONE);

  // Upright: the status bar and the notch take 47 px at the top, the home indicator 34 px at the bottom.
  assertMoved(portrait, await turn(PORTRAIT, { top: 47, right: 0, bottom: 34, left: 0 }),
              { LevelLabel: { y: 47 }, SettingsButton: { y: 47 }, Banner: { y: -34 } });
  // Sideways: the notch takes 47 px on one side (rounded corners the same on the other), the indicator 21.
  assertMoved(landscape, await turn(LANDSCAPE, { top: 0, right: 47, bottom: 21, left: 47 }),
              { LevelLabel: { x: 47 }, SettingsButton: { x: -47 }, Banner: { y: -21 } });
  assert.deepEqual(con.errors, []);
});
