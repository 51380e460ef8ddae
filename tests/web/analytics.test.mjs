// The analytics lines the page prints on the console are also kept in local storage
// ("glidepot.analytics", one line each): the latest ones only, at most 200 lines and 32 KB, so the entry
// cannot grow without end. A browser that refuses to keep them still plays, and says so once.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { Console, PHONE_1X, openPlayableGame, startSite, swipeBall } from './support.mjs';

const KEY = 'glidepot.analytics';
const MAX_LINES = 200;
const MAX_CHARACTERS = 32 * 1024;

let site;
before(async () => {
  // The remote configuration is there, so the analytics are running.
  site = await startSite({ 'remote-config.json': '{}' }, PHONE_1X);
});
after(async () => site && (await site.close()));

// A fresh page whose storage starts as `setUp` (run in the page before its own script) leaves it; answers
// the page and its console once level 1's start has been reported.
async function openWith(setUp, arg) {
  const page = await site.context.newPage();
  const con = new Console(page);
  await page.addInitScript(setUp, arg);
  await openPlayableGame(page, con, site.url);
  await con.waitFor((r) => r.event === 'level_start', { what: 'the analytics line of the level start' });
  return { page, con };
}

const consoleLines = (con) => con.lines.filter((l) => l.startsWith('log: {"event"')).map((l) => l.slice(5));
const keptLines = async (page) => {
  const text = await page.evaluate((key) => window.localStorage.getItem(key), KEY);
  assert.ok(text === null || text.endsWith('\n'), 'every kept line ends with its line break');
  return text === null ? [] : text.slice(0, -1).split('\n');
};

test('the console lines are kept in local storage', async () => {
  const { page, con } = await openWith(() => window.localStorage.clear());
  const from = con.records.length;
  await swipeBall(page, con);
  await con.waitFor((r) => r.event === 'post_score', { from, what: 'the analytics line of the win' });
  // The win panel comes after every line the win reports.
  await con.waitFor((r) => r.ev === 'game-ended', { from, what: 'the win panel' });
  const lines = consoleLines(con);
  assert.ok(lines.length >= 2, `the level's start and end are reported (${lines.join(' / ')})`);
  assert.deepEqual(await keptLines(page), lines);
  assert.deepEqual(con.errors, []);
  await page.close();
});

test('only the latest lines are kept', async () => {
  // What is stored before the visit: many short lines, or a few long ones, more than the entry keeps.
  const cases = [
    { what: 'many lines', count: MAX_LINES + 50, size: 40 },
    { what: 'long lines', count: 40, size: 2000 },
  ];
  for (const { what, count, size } of cases) {
    const old = Array.from({ length: count }, (_, i) => JSON.stringify({ event: 'old', params: { i }, pad: 'x'.repeat(size) }));
    const { page, con } = await openWith(([key, text]) => {
      window.localStorage.clear();
      window.localStorage.setItem(key, text);
    }, [KEY, old.join('\n') + '\n']);
    const kept = await keptLines(page);
    assert.ok(kept.length <= MAX_LINES, `${what}: ${kept.length} lines kept`);
    assert.ok(kept.join('\n').length + 1 <= MAX_CHARACTERS, `${what}: ${kept.join('\n').length + 1} characters kept`);
    // The newest lines, in order: the end of what was there and then what this visit printed.
    const all = old.concat(consoleLines(con));
    assert.ok(kept.length > consoleLines(con).length, `${what}: older lines are kept too`);
    assert.deepEqual(kept, all.slice(all.length - kept.length), `${what}: the latest lines are kept`);
    assert.deepEqual(con.errors, []);
    await page.close();
  }
});

test('a browser that refuses to keep them still plays', async () => {
  // Storage full (every write refused) or turned off (local storage cannot even be reached).
  const cases = [
    { what: 'full', refuse: 'writes' },
    { what: 'turned off', refuse: 'access' },
  ];
  for (const { what, refuse } of cases) {
    const { page, con } = await openWith((how) => {
      window.localStorage.clear();
      if (how === 'writes') {
        Storage.prototype.setItem = () => {
          throw new DOMException('The quota has been exceeded.', 'QuotaExceededError');
        };
      } else {
        Object.defineProperty(window, 'localStorage', {
          get: () => { throw new DOMException('Access is denied for this document.', 'SecurityError'); },
        });
      }
    }, refuse);
    const from = con.records.length;
    await swipeBall(page, con);
    await con.waitFor((r) => r.event === 'post_score', { from, what: `the win with storage ${what}` });
    assert.equal(con.lines.filter((l) => /refused to keep the lines in glidepot.analytics/.test(l)).length, 1,
                 `storage ${what}: the refusal is reported once`);
    assert.ok(consoleLines(con).length >= 2, `storage ${what}: the lines still reach the console`);
    assert.deepEqual(con.errors, [], `storage ${what}: nothing fails`);
    await page.close();
  }
});
