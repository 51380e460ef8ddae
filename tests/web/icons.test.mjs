// The manifest's icons decode in the browser at the sizes the manifest gives, and show the game's look:
// the theme colour around the cross, the light floor cells, the coral ball and ring.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { startSite } from './support.mjs';

let site, page;
before(async () => {
  site = await startSite();
  page = site.page;
});
after(async () => site && (await site.close()));

// Points of the icon (fractions of its width, y down) and the colour each must be near. The cross's cells
// are 0.19 of the width; the ball sits at the foot of the cross, the ring's line at the head's cell.
const POINTS = [
  { what: 'the background in a corner', u: 0.05, v: 0.05, rgb: 'theme' },
  { what: 'the centre floor cell', u: 0.5, v: 0.5 - 0.5 * 0.19, rgb: [247, 245, 237] },
  { what: 'the ball', u: 0.5, v: 0.5 + 1.5 * 0.19, rgb: [240, 107, 97], tolerance: 40 },
  { what: 'the ring', u: 0.5 + 0.31 * 0.19, v: 0.5 - 1.5 * 0.19, rgb: [240, 107, 97] },
  { what: 'the middle of the ring', u: 0.5, v: 0.5 - 1.5 * 0.19, rgb: [247, 245, 237] },
];

test('each icon of the manifest decodes at its size and shows the cross, the ball and the ring', async () => {
  await page.goto(site.url + 'manifest.webmanifest');
  const manifest = await page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
  const theme = manifest.theme_color.match(/[0-9a-f]{2}/gi).map((h) => parseInt(h, 16));
  assert.ok(manifest.icons.length >= 2);
  for (const icon of manifest.icons) {
    const size = Number(icon.sizes.split('x')[0]);
    const seen = await page.evaluate(async ([src, points]) => {
      const image = await createImageBitmap(await (await fetch(src)).blob());
      const canvas = new OffscreenCanvas(image.width, image.height);
      const context = canvas.getContext('2d');
      context.drawImage(image, 0, 0);
      const at = (u, v) => [...context.getImageData(Math.floor(u * image.width), Math.floor(v * image.height), 1, 1).data];
      return { width: image.width, height: image.height, colours: points.map((p) => at(p.u, p.v)) };
    }, [icon.src, POINTS]);
    assert.deepEqual([seen.width, seen.height], [size, size], `${icon.src} is ${icon.sizes}`);
    POINTS.forEach((point, i) => {
      const expected = point.rgb === 'theme' ? theme : point.rgb;
      const [r, g, b, a] = seen.colours[i];
      const off = Math.max(...[r, g, b].map((c, k) => Math.abs(c - expected[k])));
      assert.equal(a, 255, `${icon.src}: ${point.what} is opaque`);
      assert.ok(off <= (point.tolerance || 6), `${icon.src}: ${point.what} is ${[r, g, b]}, near ${expected}`);
    });
  }
});
