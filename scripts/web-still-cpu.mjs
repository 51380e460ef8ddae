// Prints what a still board costs the browser: the CPU seconds that headless Chromium (every process of
// it) spends over 10 s on level 9 left alone, against a blank page that runs its own requestAnimationFrame
// loop, in the same browser, in turn (blank, board, blank, board, ...), at the phone size of the browser
// tests (390x844 at device scale 3). Prints each side's minimum and median and the ratio of the medians.
//   node scripts/web-still-cpu.mjs [ROUNDS] [SECONDS]   (after cmake --build --preset web; tests/web has
//                                                        npm install)
import { readFileSync, readdirSync } from 'node:fs';
import { Console, openPlayableGame, startSite } from '../tests/web/support.mjs';

const rounds = Number(process.argv[2] ?? 3);
const seconds = Number(process.argv[3] ?? 10);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));
const TICKS = 100; // clock ticks a second of /proc/PID/stat (USER_HZ)

// utime + stime of every process under the browser (the one whose command line names the profile).
function browserTicks(profile) {
  const stats = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name))
      continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const cmdline = readFileSync(`/proc/${name}/cmdline`, 'utf8');
      stats.set(Number(name), { ppid: Number(fields[1]), ticks: Number(fields[11]) + Number(fields[12]), cmdline });
    } catch {
      // gone meanwhile
    }
  }
  const roots = [...stats].filter(([, s]) => s.cmdline.includes(profile) && !stats.get(s.ppid)?.cmdline.includes(profile));
  let total = 0;
  const under = new Set(roots.map(([pid]) => pid));
  for (let grew = true; grew;) {
    grew = false;
    for (const [pid, s] of stats)
      if (!under.has(pid) && under.has(s.ppid)) {
        under.add(pid);
        grew = true;
      }
  }
  for (const pid of under)
    total += stats.get(pid).ticks;
  return total;
}

async function cpuSeconds(profile) {
  const before = browserTicks(profile);
  await sleep(seconds * 1000);
  return (browserTicks(profile) - before) / TICKS;
}

const site = await startSite({ 'remote-config.json': '{}' });
const profile = site.profile;
try {
  const page = site.page;
  const con = new Console(page);
  await page.addInitScript(() => {
    window.localStorage.setItem('glidepot.prefs', '{"LastLevelPlayed": 8, "SelectHintDone": 1}');
  });
  const blank = [], board = [], drawn = [], skipped = [];
  for (let round = 0; round < rounds; ++round) {
    await page.goto('about:blank');
    await page.evaluate(() => { const loop = () => requestAnimationFrame(loop); requestAnimationFrame(loop); });
    await sleep(1000);
    blank.push(await cpuSeconds(profile));
    const from = con.records.length;
    await openPlayableGame(page, con, site.url, { query: '?trace&perf' });
    await con.waitFor((r) => r.perf === 'frames', { from, timeout: 60000 });
    // Past the settling of the looping decorations (3 s of game time after the start, then the end of a
    // cycle; frames drawn at this size are slow, so game time runs behind): a whole window of frames
    // without a frame drawn.
    const windows = () => con.records.slice(from).filter((r) => r.perf === 'frames');
    await con.waitFor(() => windows().length >= 2 && windows().at(-1).drawn === windows().at(-2).drawn,
                      { from, timeout: 120000, what: 'a window of frames without a drawn one' });
    const before = con.records.filter((r) => r.perf === 'frames').at(-1);
    board.push(await cpuSeconds(profile));
    const after = con.records.filter((r) => r.perf === 'frames').at(-1);
    drawn.push(after.drawn - before.drawn);
    skipped.push(after.skipped - before.skipped);
  }
  const show = (xs) => `min ${Math.min(...xs).toFixed(2)} median ${median(xs).toFixed(2)} (${xs.map((x) => x.toFixed(2)).join(', ')})`;
  console.log(`CPU seconds per ${seconds} s, ${rounds} rounds in turn`);
  console.log(`  blank page with a frame loop: ${show(blank)}`);
  console.log(`  still board (level 9):        ${show(board)}`);
  console.log(`  frames of the board meanwhile: drawn ${drawn.join(', ')}, skipped ${skipped.join(', ')}`);
  console.log(`  ratio of the medians: ${(median(board) / median(blank)).toFixed(2)}`);
} finally {
  await site.close();
}
