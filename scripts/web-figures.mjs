// Prints the web build's figures: what a first visit downloads (gzip -9 of each file), the time to the
// first drawn frame in headless Chromium from a local server (fresh profile each run), and the time of a
// frame of play (step and drawing, while balls slide).
//   node scripts/web-figures.mjs [RUNS]     (after cmake --build --preset web; tests/web has npm install)
import { readFileSync, statSync } from 'node:fs';
import { gzipSync } from 'node:zlib';
import { join } from 'node:path';
import { Console, SITE, locateCell, openGame, startSite, swipe } from '../tests/web/support.mjs';

const runs = Number(process.argv[2] || 5);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// The files the service worker keeps are the files a first visit loads.
const sw = readFileSync(join(SITE, 'sw.js'), 'utf8');
const files = ['sw.js', ...JSON.parse(sw.match(/FILES = (\[.*\]);/)[1].replace(/'/g, '"')).filter((f) => f !== './')];
let total = 0;
console.log('first visit download (gzip -9):');
for (const file of files) {
  const bytes = readFileSync(join(SITE, file));
  const gz = gzipSync(bytes, { level: 9 }).length;
  total += gz;
  console.log(`  ${file.padEnd(22)} ${String(statSync(join(SITE, file)).size).padStart(9)} B  ${(gz / 1024).toFixed(1).padStart(7)} KB`);
}
console.log(`  ${'total'.padEnd(22)} ${''.padStart(9)}    ${(total / 1024).toFixed(1).padStart(7)} KB`);

const firsts = [];
const frames = [];
for (let run = 0; run < runs; ++run) {
  const site = await startSite();
  try {
    const page = site.context.pages()[0] || (await site.context.newPage());
    const con = new Console(page);
    await openGame(page, con, site.url, { query: '?trace&perf' });
    firsts.push((await con.waitFor((r) => r.perf === 'first-frame')).ms);
    if (run === 0) {
      // A few slides back and forth; frame windows that end after the loading are frames of play.
      await con.waitFor((r) => r.ev === 'stage' && r.stage === 'Complete');
      const from = con.records.length;
      const ball = con.records.find((r) => r.ev === 'ball');
      const at = await locateCell(page, ball.x, ball.y);
      await swipe(page, at, { x: at.x + 120, y: at.y });
      await new Promise((done) => setTimeout(done, 8000));
      frames.push(...con.records.slice(from).filter((r) => r.perf === 'frames'));
    }
  } finally {
    await site.close();
  }
}
console.log(`first drawn frame: median ${median(firsts).toFixed(0)} ms of ${runs} fresh visits (${firsts.map((m) => m.toFixed(0)).join(', ')})`);
if (frames.length)
  console.log(`frame of play: median ${median(frames.map((f) => f.median)).toFixed(2)} ms, p95 ${median(frames.map((f) => f.p95)).toFixed(2)} ms, max ${Math.max(...frames.map((f) => f.max)).toFixed(2)} ms (${frames.length} windows of ${frames[0].n} frames)`);
