// Turning the phone mid-level: the canvas follows the new shape and the camera frames the board again, so
// the whole board stays on screen in landscape and back in portrait.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { PNG } from './png.mjs';
import { Console, locateCell, openPlayableGame, startSite } from './support.mjs';

const LEVEL = JSON.parse(readFileSync(new URL('../../assets/levels/level01.txt', import.meta.url), 'utf8'));

let site, page, con;
before(async () => {
  site = await startSite();
  page = site.page;
  con = new Console(page);
});
after(async () => site && (await site.close()));

// Floor tiles are a neutral light grey, also in a ball's shadow; the background around the board is
// blue-grey (lighter towards the horizon), the banner strip white and coloured.
const isFloor = ([r, g, b]) => Math.min(r, g, b) > 120 && Math.max(r, g, b) - Math.min(r, g, b) < 22;

async function checkBoardOnScreen(width, height) {
  const centres = [];
  for (const cell of LEVEL.Fields)
    centres.push({ cell, at: await locateCell(page, cell.X, cell.Y) });
  // Half a cell: half the distance between two neighbouring cells' centres.
  const a = centres.find((c) => c.cell.X === 0 && c.cell.Y === 0).at;
  const b = centres.find((c) => c.cell.X === 1 && c.cell.Y === 0).at;
  const half = Math.hypot(b.x - a.x, b.y - a.y) / 2;
  assert.ok(half > 10, `cells are big enough to play (${half.toFixed(1)} px half-width)`);

  const shot = PNG.read(await page.screenshot());
  const scale = shot.width / width;
  assert.equal(Math.round(shot.height / scale), height);
  for (const { cell, at } of centres) {
    const where = `cell (${cell.X}, ${cell.Y}) at (${at.x.toFixed(0)}, ${at.y.toFixed(0)}) in ${width}x${height}`;
    assert.ok(at.x - half >= 0 && at.x + half <= width && at.y - half >= 0 && at.y + half <= height,
              `${where} is wholly on screen`);
    const occupied = LEVEL.Players.concat(LEVEL.PlayerTargets).some((p) => p.X === cell.X && p.Y === cell.Y);
    if (!occupied) {
      // Points a quarter cell off the centre: the hint's hand may cover some, not all four.
      const corners = [[-1, -1], [1, -1], [-1, 1], [1, 1]].map(([dx, dy]) =>
        ({ x: Math.round((at.x + (dx * half) / 2) * scale), y: Math.round((at.y + (dy * half) / 2) * scale) }));
      const seed = corners.find((c) => isFloor(shot.at(c.x, c.y)));
      assert.ok(seed, `${where} shows floor (${corners.map((c) => shot.at(c.x, c.y)).join(' / ')})`);
      // The tile seen in the picture ends inside the screen: it is not cut off at an edge.
      const tile = shot.region(seed, isFloor);
      assert.ok(tile.left > 0 && tile.top > 0 && tile.right < shot.width - 3 && tile.bottom < shot.height - 3,
                `${where}: its tile in the picture (${JSON.stringify(tile)}) is not cut off`);
    }
  }
}

test('a rotation to landscape and back keeps the whole board on screen', async () => {
  await openPlayableGame(page, con, site.url);
  await checkBoardOnScreen(390, 844);
  for (const [width, height] of [[844, 390], [390, 844]]) {
    await page.setViewportSize({ width, height });
    await new Promise((done) => setTimeout(done, 800));
    await checkBoardOnScreen(width, height);
  }
  assert.deepEqual(con.errors, []);
});
