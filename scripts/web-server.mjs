// A small static server for the web build: node scripts/web-server.mjs ROOT [PORT] [HOST]
// Files are revalidated on every use (ETag, 304), so the service worker's copy of the site comes from the
// browser's own cache instead of a second download. Only files under ROOT are served. Where FILE.gz lies
// beside FILE and the request accepts gzip, FILE.gz is sent as FILE with Content-Encoding: gzip, as a
// static host with gzip_static does. A missing remote-config.json is answered with 204 No Content.
import { createServer } from 'node:http';
import { createReadStream, statSync } from 'node:fs';
import { resolve, join, extname, sep } from 'node:path';

const TYPES = {
  '.html': 'text/html; charset=utf-8',
  '.js': 'text/javascript; charset=utf-8',
  '.mjs': 'text/javascript; charset=utf-8',
  '.wasm': 'application/wasm',
  '.json': 'application/json',
  '.webmanifest': 'application/manifest+json',
  '.png': 'image/png',
  '.svg': 'image/svg+xml',
  '.txt': 'text/plain; charset=utf-8',
};

// Whether an Accept-Encoding header allows gzip: named, or else covered by "*", and not with q=0.
export function acceptsGzip(header = '') {
  const weights = new Map();
  for (const part of header.toLowerCase().split(',')) {
    const [coding, ...params] = part.split(';').map((p) => p.trim());
    const q = params.find((p) => p.startsWith('q='));
    weights.set(coding, q ? Number(q.slice(2)) : 1);
  }
  const weight = weights.has('gzip') ? weights.get('gzip') : weights.get('*');
  return weight > 0;
}

function fileStat(file) {
  try {
    const stat = statSync(file);
    return stat.isFile() ? stat : null;
  } catch {
    return null;
  }
}

export function serve(root, port = 8080, host = '127.0.0.1') {
  const base = resolve(root);
  const server = createServer((request, response) => {
    let path;
    try {
      path = decodeURIComponent(new URL(request.url, 'http://localhost').pathname);
    } catch {
      response.writeHead(400).end();
      return;
    }
    let file = resolve(join(base, path));
    if (file !== base && !file.startsWith(base + sep)) {
      response.writeHead(403).end();
      return;
    }
    let stat;
    try {
      stat = statSync(file);
      if (stat.isDirectory()) {
        file = join(file, 'index.html');
        stat = statSync(file);
      }
    } catch {
      // The remote configuration is optional: a site without one answers "no content", which the game
      // reads as no source, instead of a 404 that the browser logs as an error on every load.
      if (path === '/remote-config.json')
        response.writeHead(204, { 'Cache-Control': 'no-cache' }).end();
      else
        response.writeHead(404, { 'Content-Type': 'text/plain' }).end('not found\n');
      return;
    }
    const headers = {
      'Content-Type': TYPES[extname(file)] || 'application/octet-stream',
      'Cache-Control': 'no-cache',
      Vary: 'Accept-Encoding',
    };
    const packed = acceptsGzip(request.headers['accept-encoding']) && fileStat(file + '.gz');
    if (packed) {
      file += '.gz';
      stat = packed;
      headers['Content-Encoding'] = 'gzip';
    }
    const etag = `"${stat.size.toString(16)}-${Math.floor(stat.mtimeMs).toString(16)}${packed ? '-gz' : ''}"`;
    headers.ETag = etag;
    if (request.headers['if-none-match'] === etag) {
      response.writeHead(304, headers).end();
      return;
    }
    response.writeHead(200, { ...headers, 'Content-Length': stat.size });
    if (request.method === 'HEAD')
      response.end();
    else
      createReadStream(file).pipe(response);
  });
  return new Promise((done, failed) => {
    server.once('error', failed);
    server.listen(port, host, () => done(server));
  });
}

if (import.meta.url === `file://${process.argv[1]}`) {
  const [root, port = '8080', host = '127.0.0.1'] = process.argv.slice(2);
  if (!root) {
    console.error('usage: node scripts/web-server.mjs ROOT [PORT] [HOST]');
    process.exit(2);
  }
  serve(root, Number(port), host).then((server) => {
    const { port: bound } = server.address();
    console.log(`Glidepot is served on http://${host}:${bound}/ (Ctrl+C stops it)`);
  }, (e) => {
    console.error(`web-server: ${e.message}`);
    process.exit(1);
  });
}
