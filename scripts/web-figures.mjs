// Prints the web build's figures: what a first visit downloads (each file's size, its gzip -9, and what the
// server sends: FILE.gz where the site has one, else the file), the time to the first drawn frame in
// headless Chromium from a local server (fresh profile each run), and the time of a frame of play (step and
// drawing, while balls slide).
//   node scripts/web-figures.mjs [RUNS]     (after cmake --build --preset web; tests/web has npm install;
//                                           RUNS 0: the sizes only)
import { existsSync, readFileSync, statSync } from 'node:fs';
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { Console, SITE, locateCell, openGame, startSite, swipe } from '../tests/web/support.mjs';

const runs = Number(process.argv[2] ?? 5);
const median = (xs) => [...xs].sort((a, b) => a - b)[Math.floor(xs.length / 2)];

// The files the service worker keeps are the files a first visit loads.
const sw = readFileSync(join(SITE, 'sw.js'), 'utf8');
const files = ['sw.js', ...JSON.parse(sw.match(/FILES = (\[.*\]);/)[1].replace(/'/g, '"')).filter((f) => f !== './')];
const kb = (bytes) => `${(bytes / 1024).toFixed(1).padStart(7)} KB`;
const total = { raw: 0, gzip: 0, served: 0 };
console.log(`first visit download:${''.padEnd(13)}${'file'.padStart(10)}   ${'gzip -9'.padStart(10)} ${'served'.padStart(10)}`);
for (const file of files) {
  const bytes = readFileSync(join(SITE, file));
  const sizes = {
    raw: bytes.length,
    gzip: execFileSync('gzip', ['-9', '-c', join(SITE, file)], { maxBuffer: 1 << 26 }).length,
    served: existsSync(join(SITE, `${file}.gz`)) ? statSync(join(SITE, `${file}.gz`)).size : bytes.length,
  };
  for (const key of Object.keys(total))
    total[key] += sizes[key];
  console.log(`  ${file.padEnd(22)} ${String(sizes.raw).padStart(10)} B ${kb(sizes.gzip)} ${kb(sizes.served)}`);
}
console.log(`  ${'total'.padEnd(22)} ${kb(total.raw)}  ${kb(total.gzip)} ${kb(total.served)}`);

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
      // Only windows in which every frame was drawn: a still board after the slide draws nothing.
      const windows = con.records.slice(from).filter((r) => r.perf === 'frames');
      frames.push(...windows.filter((w, i) => i > 0 && w.drawn - windows[i - 1].drawn === w.n));
    }
  } finally {
    await site.close();
  }
}
if (firsts.length)
  console.log(`first drawn frame: median ${median(firsts).toFixed(0)} ms of ${runs} fresh visits (${firsts.map((m) => m.toFixed(0)).join(', ')})`);
if (frames.length)
  console.log(`frame of play: median ${median(frames.map((f) => f.median)).toFixed(2)} ms, p95 ${median(frames.map((f) => f.p95)).toFixed(2)} ms, max ${Math.max(...frames.map((f) => f.max)).toFixed(2)} ms (${frames.length} windows of ${frames[0].n} frames)`);
