// Just enough of PNG to look at the browser's screenshots: 8-bit RGB or RGBA, not interlaced.
import { inflateSync } from 'node:zlib';

export class PNG {
  static read(buffer) {
    if (buffer.readUInt32BE(0) !== 0x89504e47)
      throw new Error('not a PNG');
    let offset = 8;
    let width = 0, height = 0, channels = 0;
    const data = [];
    while (offset < buffer.length) {
      const length = buffer.readUInt32BE(offset);
      const type = buffer.toString('latin1', offset + 4, offset + 8);
      const body = buffer.subarray(offset + 8, offset + 8 + length);
      if (type === 'IHDR') {
        width = body.readUInt32BE(0);
        height = body.readUInt32BE(4);
        const [depth, colour, , , interlace] = body.subarray(8, 13);
        if (depth !== 8 || (colour !== 2 && colour !== 6) || interlace !== 0)
          throw new Error(`unsupported PNG (depth ${depth}, colour type ${colour}, interlace ${interlace})`);
        channels = colour === 6 ? 4 : 3;
      } else if (type === 'IDAT') {
        data.push(body);
      }
      offset += 12 + length;
    }
    return new PNG(width, height, channels, PNG.unfilter(inflateSync(Buffer.concat(data)), width, height, channels));
  }

  static unfilter(raw, width, height, channels) {
    const stride = width * channels;
    const out = Buffer.alloc(stride * height);
    for (let y = 0; y < height; ++y) {
      const filter = raw[y * (stride + 1)];
      const line = raw.subarray(y * (stride + 1) + 1, (y + 1) * (stride + 1));
      for (let i = 0; i < stride; ++i) {
        const a = i >= channels ? out[y * stride + i - channels] : 0;
        const b = y > 0 ? out[(y - 1) * stride + i] : 0;
        const c = i >= channels && y > 0 ? out[(y - 1) * stride + i - channels] : 0;
        let value;
        switch (filter) {
        case 0: value = line[i]; break;
        case 1: value = line[i] + a; break;
        case 2: value = line[i] + b; break;
        case 3: value = line[i] + ((a + b) >> 1); break;
        case 4: {
          const p = a + b - c, pa = Math.abs(p - a), pb = Math.abs(p - b), pc = Math.abs(p - c);
          value = line[i] + (pa <= pb && pa <= pc ? a : pb <= pc ? b : c);
          break;
        }
        default: throw new Error(`bad PNG filter ${filter}`);
        }
        out[y * stride + i] = value & 255;
      }
    }
    return out;
  }

  constructor(width, height, channels, pixels) {
    Object.assign(this, { width, height, channels, pixels });
  }

  // [r, g, b] at (x, y) from the top-left.
  at(x, y) {
    const i = (y * this.width + x) * this.channels;
    return [this.pixels[i], this.pixels[i + 1], this.pixels[i + 2]];
  }

  // How many different colours a grid of about `samples` points sees.
  distinctColours(samples) {
    const step = Math.max(1, Math.floor(Math.sqrt((this.width * this.height) / samples)));
    const seen = new Set();
    for (let y = 0; y < this.height; y += step)
      for (let x = 0; x < this.width; x += step)
        seen.add(this.at(x, y).join(','));
    return seen.size;
  }

  // The box of the region of pixels for which match([r, g, b]) is true that is connected to the seed
  // point, looked at every `step` pixels; null when the seed itself does not match.
  region(seed, match, step = 3) {
    const w = Math.ceil(this.width / step), h = Math.ceil(this.height / step);
    const sx = Math.floor(seed.x / step), sy = Math.floor(seed.y / step);
    if (!match(this.at(sx * step, sy * step)))
      return null;
    const seen = new Uint8Array(w * h);
    const box = { left: sx * step, right: sx * step, top: sy * step, bottom: sy * step };
    const todo = [sy * w + sx];
    seen[sy * w + sx] = 1;
    while (todo.length) {
      const i = todo.pop();
      const x = i % w, y = (i - x) / w;
      box.left = Math.min(box.left, x * step);
      box.right = Math.max(box.right, x * step);
      box.top = Math.min(box.top, y * step);
      box.bottom = Math.max(box.bottom, y * step);
      for (const [nx, ny] of [[x - 1, y], [x + 1, y], [x, y - 1], [x, y + 1]]) {
        const j = ny * w + nx;
        if (nx < 0 || ny < 0 || nx >= w || ny >= h || seen[j])
          continue;
        seen[j] = 1;
        if (match(this.at(nx * step, ny * step)))
          todo.push(j);
      }
    }
    return box;
  }
}
