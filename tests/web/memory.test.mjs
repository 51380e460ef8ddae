// The game's WebAssembly memory stays what a phone's browser holds: on the last level of the pack (the
// hardest by the pack's order, the one whose start once took the module to 283 MiB with a search) the
// module's memory is at most 64 MiB once the level is on screen and after a swipe.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { Console, PHONE_1X, nextFrames, openPlayableGame, startSite, swipeBall } from './support.mjs';

const LIST = new URL('../../assets/levels/list.txt', import.meta.url);
const LEVELS = readFileSync(LIST, 'utf8').split('\n').map((l) => l.replace(/#.*/, '').trim()).filter(Boolean);
const MOST_BYTES = 64 * 1024 * 1024;

let site, page, con;
before(async () => {
  site = await startSite({ 'remote-config.json': '{}' }, PHONE_1X);
  page = site.page;
  con = new Console(page);
  await page.addInitScript((last) => {
    // The module's memory, from the instance the loader makes.
    for (const name of ['instantiate', 'instantiateStreaming']) {
      const original = WebAssembly[name];
      WebAssembly[name] = async function (...args) {
        const made = await original.apply(this, args);
        for (const value of Object.values((made.instance || made).exports))
          if (value instanceof WebAssembly.Memory)
            window.glidepotMemory = value;
        return made;
      };
    }
    if (!window.localStorage.getItem('glidepot.prefs'))
      window.localStorage.setItem('glidepot.prefs', JSON.stringify({ LastLevelPlayed: last }));
  }, LEVELS.length - 1);
});
after(() => site.close());

test('the last level of the pack, started and played, keeps the memory at most 64 MiB', async () => {
  const level = await openPlayableGame(page, con, site.url);
  assert.equal(level.name, LEVELS[LEVELS.length - 1]);
  await nextFrames(page);
  const atStart = await page.evaluate(() => window.glidepotMemory.buffer.byteLength);
  // The first ball's first way out of its cell.
  let moved = false;
  for (const by of [{ x: 0, y: -160 }, { x: 160, y: 0 }, { x: 0, y: 160 }, { x: -160, y: 0 }]) {
    const from = con.records.length;
    await swipeBall(page, con, { by });
    const answer = await con.waitFor((r) => r.ev === 'move' || r.ev === 'refused', { from, what: 'a slide' });
    if ((moved = answer.ev === 'move'))
      break;
  }
  assert.ok(moved, 'the first ball slides one way or another');
  await nextFrames(page);
  const afterSwipe = await page.evaluate(() => window.glidepotMemory.buffer.byteLength);
  console.log(JSON.stringify({ memoryMiB: { atStart: atStart / 1048576, afterSwipe: afterSwipe / 1048576 } }));
  assert.ok(atStart <= MOST_BYTES, `${atStart} bytes at the start`);
  assert.ok(afterSwipe <= MOST_BYTES, `${afterSwipe} bytes after a swipe`);
  assert.deepEqual(con.errors, []);
});
