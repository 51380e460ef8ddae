// What the browser tests share: a copy of the built site on a local server, Debian's Chromium driven by
// playwright-core (no browser download), a phone-sized touch page, and the game's console lines.
import { chromium } from 'playwright-core';
import { after, before } from 'node:test';
import { cpSync, mkdtempSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join, resolve } from 'node:path';
import { fileURLToPath } from 'node:url';
import { serve } from '../../scripts/web-server.mjs';

export const SITE = resolve(process.env.GLIDEPOT_SITE || fileURLToPath(new URL('../../build/web/site', import.meta.url)));
const BROWSER = process.env.GLIDEPOT_CHROMIUM || '/usr/bin/chromium';

export const PHONE = {
  viewport: { width: 390, height: 844 },
  deviceScaleFactor: 3,
  isMobile: true,
  hasTouch: true,
};
// The same phone at one device pixel per CSS pixel, for tests that do not look at the picture: a ninth of
// the pixels to draw, so the frames come about twice as fast.
export const PHONE_1X = { ...PHONE, deviceScaleFactor: 1 };

// A fresh copy of the site with extra files (name -> text) on its own server and a browser with a fresh
// profile, its pages shaped as `device`. close() ends both and removes the copy.
export async function startSite(extraFiles = {}, device = PHONE) {
  const root = mkdtempSync(join(tmpdir(), 'glidepot-site-'));
  cpSync(SITE, root, { recursive: true });
  for (const [name, text] of Object.entries(extraFiles))
    writeFileSync(join(root, name), text);
  const server = await serve(root, 0);
  const profile = mkdtempSync(join(tmpdir(), 'glidepot-profile-'));
  const args = ['--headless', '--disable-gpu', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--no-first-run', '--use-angle=swiftshader', '--enable-unsafe-swiftshader'];
  if (process.getuid && process.getuid() === 0)
    args.push('--no-sandbox');
  const context = await chromium.launchPersistentContext(profile, {
    executablePath: BROWSER, headless: true, args, ...device,
  });
  // The page the browser opened with (a persistent context starts with one).
  const page = context.pages()[0] || (await context.newPage());
  return {
    root,
    profile,
    page,
    url: `http://127.0.0.1:${server.address().port}/`,
    context,
    server,
    async close() {
      await context.close();
      await new Promise((done) => server.close(done));
      rmSync(root, { recursive: true, force: true });
      rmSync(profile, { recursive: true, force: true });
    },
  };
}

// The site of a test file: started before its first test, closed after its last. The fields (site, page,
// con) are there from the first test on.
export function siteForTests(extraFiles = {}, device = PHONE_1X) {
  const s = {};
  before(async () => {
    s.site = await startSite(extraFiles, device);
    s.page = s.site.page;
    s.con = new Console(s.page);
  });
  after(async () => s.site && (await s.site.close()));
  return s;
}

// Follows a page's console: every line, the errors, and the game's trace records (JSON lines with "ev").
export class Console {
  constructor(page) {
    this.lines = [];
    this.errors = [];
    this.records = [];
    this.waiters = [];
    page.on('console', (message) => this.add(message.type(), message.text()));
    page.on('pageerror', (error) => this.add('error', String(error)));
  }

  add(type, text) {
    this.lines.push(`${type}: ${text}`);
    if (type === 'error')
      this.errors.push(text);
    if (text.startsWith('{')) {
      try {
        const record = JSON.parse(text);
        this.records.push(record);
      } catch {
        // not a trace line
      }
    }
    this.waiters = this.waiters.filter((w) => !w.check());
  }

  // The first record (from index `from` on) for which match is true; fails after timeout ms.
  waitFor(match, { from = 0, timeout = 30000, what = 'a trace record' } = {}) {
    return this.waitIn(this.records, match, { from, timeout, what });
  }

  // The first console line ("type: text", from index `from` on) that the pattern matches.
  waitForLine(pattern, { from = 0, timeout = 30000, what = `a console line like ${pattern}` } = {}) {
    return this.waitIn(this.lines, (line) => pattern.test(line), { from, timeout, what });
  }

  waitIn(list, match, { from, timeout, what }) {
    return new Promise((done, failed) => {
      const waiter = {
        check: () => {
          const found = list.slice(from).find(match);
          if (found) {
            clearTimeout(waiter.timer);
            done(found);
          }
          return Boolean(found);
        },
      };
      if (waiter.check())
        return;
      waiter.timer = setTimeout(() => {
        this.waiters = this.waiters.filter((w) => w !== waiter);
        failed(new Error(`timed out waiting for ${what}; console was:\n${this.lines.slice(-40).join('\n')}`));
      }, timeout);
      this.waiters.push(waiter);
    });
  }
}

// Opens the game (with its trace on) and waits for a level to be on screen; answers its "level" record.
export async function openGame(page, con, url, { query = '?trace' } = {}) {
  const from = con.records.length;
  await page.goto(url + query);
  return con.waitFor((r) => r.ev === 'level', { from, what: 'a level to load' });
}

// Opens the game as openGame does and also waits for its loading to complete, so the level can be played.
export async function openPlayableGame(page, con, url, options) {
  const from = con.records.length;
  const level = await openGame(page, con, url, options);
  await con.waitFor((r) => r.ev === 'stage' && r.stage === 'Complete', { from, what: 'the loading to complete' });
  return level;
}

// Resolves once the page has drawn two more frames, so the game has stepped past what came before.
export function nextFrames(page) {
  return page.evaluate(() => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))));
}

// A finger on the canvas through the browser's own touch events: down at `from`, `moves` moves, up at `to`
// (CSS pixels). Waiting for frames in between lets the game see the press and the release in different
// frames however slowly the machine draws.
export async function swipe(page, from, to, moves = 4) {
  const cdp = await page.context().newCDPSession(page);
  const pause = () => nextFrames(page);
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchStart', touchPoints: [{ x: from.x, y: from.y }] });
  await pause();
  for (let i = 1; i <= moves; ++i) {
    const x = from.x + ((to.x - from.x) * i) / moves;
    const y = from.y + ((to.y - from.y) * i) / moves;
    await cdp.send('Input.dispatchTouchEvent', { type: 'touchMove', touchPoints: [{ x, y }] });
    await pause();
  }
  await cdp.send('Input.dispatchTouchEvent', { type: 'touchEnd', touchPoints: [] });
  await pause();
  await cdp.detach();
}

// Swipes the first ball of the level (its "ball" record from index `from` on) by `by` CSS pixels; up, as
// by default, wins level 1.
export async function swipeBall(page, con, { from = 0, by = { x: 0, y: -160 } } = {}) {
  const ball = con.records.slice(from).find((r) => r.ev === 'ball');
  const at = await locateCell(page, ball.x, ball.y);
  await swipe(page, at, { x: at.x + by.x, y: at.y + by.y });
}

// A finger down and up again in place.
export async function tap(page, at) {
  await swipe(page, at, at, 0);
}

// Taps the interface object of that name and waits for the game to take the click.
export async function tapWidget(page, con, name) {
  const at = await locateWidget(page, name);
  if (!at)
    throw new Error(`${name} is not on screen`);
  const from = con.records.length;
  await tap(page, at);
  await con.waitFor((r) => r.ev === 'ui-click' && r.object === name, { from, what: `a click on ${name}` });
}

// Where the game draws a grid cell or an interface object, in CSS pixels (see app/web/page_locator.h).
export function locateCell(page, x, y) {
  return page.evaluate(([cx, cy]) => window.Module.glidepotLocateCell(cx, cy), [x, y]);
}
export function locateWidget(page, name) {
  return page.evaluate((n) => window.Module.glidepotLocateWidget(n), name);
}

// The stored progress and switches as the page keeps them.
export function storedPrefs(page) {
  return page.evaluate(() => JSON.parse(window.localStorage.getItem('glidepot.prefs') || '{}'));
}

// Resolves once the page's animation frames have brought `seconds` of time as the game counts it (each
// frame's step at most 0.1 s), however fast or slow they come.
export function waitFrameTime(page, seconds) {
  return page.evaluate((seconds) => new Promise((done) => {
    let last = null;
    let total = 0;
    const frame = (now) => {
      if (last !== null)
        total += Math.min((now - last) / 1000, 0.1);
      last = now;
      if (total >= seconds)
        done();
      else
        requestAnimationFrame(frame);
    };
    requestAnimationFrame(frame);
  }), seconds);
}
