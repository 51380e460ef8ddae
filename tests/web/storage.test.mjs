// Progress in the browser's storage: a tab that sat on an early level does not take another tab's
// progress back, a tab hears of another's save at once, and a save the browser refuses is told.
import { after, before, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import { Console, PHONE_1X, openPlayableGame, startSite, storedPrefs, swipeBall, tap } from './support.mjs';

// Wins level 1 (opened from record index `opened` on) with a swipe up and moves on; answers the next
// level's record.
async function winLevelOne(page, con, opened) {
  const from = con.records.length;
  await swipeBall(page, con, { from: opened });
  await con.waitFor((r) => r.ev === 'game-ended', { from, what: 'the win panel' });
  const next = con.records.length;
  await tap(page, { x: 195, y: 600 });
  return con.waitFor((r) => r.ev === 'level', { from: next, what: 'the next level' });
}

describe('storage', () => {
  let site, page, con;

  before(async () => {
    // A remote configuration on the site, so the page asks for nothing it does not find.
    site = await startSite({ 'remote-config.json': '{}' }, PHONE_1X);
    page = site.page;
    con = new Console(page);
    // "?full": the storage refuses every write, as with its quota full (the game ignores the argument).
    // The test itself still writes through window.storeText.
    await site.context.addInitScript(() => {
      const setItem = Storage.prototype.setItem;
      window.storeText = (text) => setItem.call(window.localStorage, 'glidepot.prefs', text);
      if (new URLSearchParams(location.search).has('full'))
        Storage.prototype.setItem = function () { throw new DOMException('full', 'QuotaExceededError'); };
    });
  });
  after(async () => site && (await site.close()));

  test('a win in a tab behind another keeps the other tab\'s progress', async () => {
    const opened = con.records.length;
    const level = await openPlayableGame(page, con, site.url, { query: '?trace' });
    assert.equal(level.ui, 1);
    // Another tab of the site saves progress eleven levels further.
    const other = await site.context.newPage();
    await other.goto(site.url + 'manifest.webmanifest');
    const from = con.records.length;
    await other.evaluate(() => window.localStorage.setItem('glidepot.prefs', '{"LastLevelPlayed": 11}'));
    await con.waitFor((r) => r.ev === 'kv-learnt' && r.key === 'LastLevelPlayed' && r.value === 11,
                      { from, what: 'the tab to hear of the other\'s save' });
    await other.close();

    const next = await winLevelOne(page, con, opened);
    assert.equal(next.ui, 12, 'plays on from the other tab\'s level');
    assert.equal((await storedPrefs(page)).LastLevelPlayed, 11);
    assert.deepEqual(con.errors, []);
  });

  test('a save the browser refuses is told, and a corrupt text it cannot keep aside is left as it is', async () => {
    for (const stored of ['{}', '{"LastLevelPlayed": 3']) {
      await page.evaluate((text) => window.storeText(text), stored);
      const from = con.records.length;
      await openPlayableGame(page, con, site.url, { query: '?trace&full' });
      await winLevelOne(page, con, from);
      const notice = await con.waitFor((r) => r.ev === 'notice', { from, what: 'the notice' });
      assert.equal(notice.text, 'Progress could not be saved', stored);
      assert.equal(await page.evaluate(() => window.localStorage.getItem('glidepot.prefs')), stored,
                   'nothing replaced the stored text');
      assert.deepEqual(con.errors, []);
    }
  });
});
