// Puts PNG screenshots side by side in one row, each scaled down by a whole factor:
//   node docs/shots/tile.mjs OUT.png FACTOR IN.png...
import { readFileSync, writeFileSync } from 'node:fs';
import { deflateSync } from 'node:zlib';
import { PNG } from '../../tests/web/png.mjs';

const [out, factorText, ...inputs] = process.argv.slice(2);
const factor = Number(factorText);
const images = inputs.map((file) => PNG.read(readFileSync(file)));
const gap = 8;
const width = images.reduce((sum, image) => sum + Math.floor(image.width / factor), 0) + gap * (images.length - 1);
const height = Math.max(...images.map((image) => Math.floor(image.height / factor)));
const pixels = Buffer.alloc(width * height * 3, 255);
let left = 0;
for (const image of images) {
  const w = Math.floor(image.width / factor), h = Math.floor(image.height / factor);
  for (let y = 0; y < h; ++y)
    for (let x = 0; x < w; ++x) {
      // The mean of the factor x factor block.
      const sum = [0, 0, 0];
      for (let dy = 0; dy < factor; ++dy)
        for (let dx = 0; dx < factor; ++dx) {
          const c = image.at(x * factor + dx, y * factor + dy);
          for (let k = 0; k < 3; ++k)
            sum[k] += c[k];
        }
      for (let k = 0; k < 3; ++k)
        pixels[(y * width + left + x) * 3 + k] = Math.round(sum[k] / (factor * factor));
    }
  left += w + gap;
}

const raw = Buffer.alloc((width * 3 + 1) * height);
for (let y = 0; y < height; ++y)
  pixels.copy(raw, y * (width * 3 + 1) + 1, y * width * 3, (y + 1) * width * 3);
const chunk = (type, body) => {
  const head = Buffer.alloc(8);
  head.writeUInt32BE(body.length, 0);
  head.write(type, 4, 'latin1');
  const crc = Buffer.alloc(4);
  crc.writeUInt32BE(crc32(Buffer.concat([Buffer.from(type, 'latin1'), body])), 0);
  return Buffer.concat([head, body, crc]);
};
const header = Buffer.alloc(13);
header.writeUInt32BE(width, 0);
header.writeUInt32BE(height, 4);
header.set([8, 2, 0, 0, 0], 8);
writeFileSync(out, Buffer.concat([Buffer.from([0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a]), chunk('IHDR', header),
                                  chunk('IDAT', deflateSync(raw, { level: 9 })), chunk('IEND', Buffer.alloc(0))]));

function crc32(bytes) {
  let c = ~0;
  for (const byte of bytes) {
    c ^= byte;
    for (let k = 0; k < 8; ++k)
      c = (c >>> 1) ^ (0xedb88320 & -(c & 1));
  }
  return ~c >>> 0;
}
