// A small static server for the web build: node scripts/web-server.mjs ROOT [PORT] [HOST]
// Files are revalidated on every use (ETag, 304), so the service worker's copy of the site comes from the
// browser's own cache instead of a second download. Only regular files whose real path lies under ROOT are
// served (no symbolic link out of the site, no FIFO or device); each request has a time limit, and a file
// that goes away or fails while it is read ends that answer, never the server. Where FILE.gz lies
// beside FILE and the request accepts gzip, FILE.gz is sent as FILE with Content-Encoding: gzip, as a
// static host with gzip_static does. A missing remote-config.json is answered with 204 No Content.
import { createServer } from 'node:http';
import { constants, realpathSync } from 'node:fs';
import { open, realpath, stat } from 'node:fs/promises';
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

// The page's policy, sent as a header and written into index.html as a meta tag: scripts and everything
// else from the page's own origin only, WebAssembly compiled from its own file, no inline script (the page
// keeps its style sheet inline).
export const CONTENT_SECURITY_POLICY = "default-src 'self'; script-src 'self' 'wasm-unsafe-eval'; " +
  "style-src 'self' 'unsafe-inline'; object-src 'none'; base-uri 'self'; form-action 'none'";


// The open file behind a path of the site, with its stat; null when there is no regular file there inside
// the site. The real path (symbolic links resolved) must lie inside the site, and the file is opened
// without waiting (a FIFO would hold the open), then checked on the open file, so what is sent is what was
// checked, even when the file is replaced meanwhile.
async function openInside(realBase, file) {
  let real;
  try {
    real = await realpath(file);
  } catch {
    return null;
  }
  if (real !== realBase && !real.startsWith(realBase + sep))
    return null;
  let handle;
  try {
    handle = await open(real, constants.O_RDONLY | constants.O_NONBLOCK);
    const info = await handle.stat();
    if (info.isFile())
      return { handle, stat: info };
  } catch {
    // gone between the two steps, or not to be opened
  }
  await handle?.close().catch(() => {});
  return null;
}

// timeoutMs: how long a request may take to arrive, and an answer may stand still while it is sent.
export function serve(root, port = 8080, host = '127.0.0.1', { timeoutMs = 30000 } = {}) {
  const base = resolve(root);
  const realBase = realpathSync(base);
  const limits = {
    requestTimeout: timeoutMs,
    headersTimeout: timeoutMs,
    connectionsCheckingInterval: Math.min(timeoutMs, 1000),
  };
  const server = createServer(limits, async (request, response) => {
    request.on('error', () => response.destroy());
    response.on('error', () => {});
    response.setTimeout(timeoutMs, () => response.destroy());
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
    if ((await stat(file).catch(() => null))?.isDirectory())
      file = join(file, 'index.html');
    let found = await openInside(realBase, file);
    if (!found) {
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
      'Content-Security-Policy': CONTENT_SECURITY_POLICY,
      'X-Content-Type-Options': 'nosniff',
      Vary: 'Accept-Encoding',
    };
    if (acceptsGzip(request.headers['accept-encoding'])) {
      const packed = await openInside(realBase, file + '.gz');
      if (packed) {
        await found.handle.close().catch(() => {});
        found = packed;
        headers['Content-Encoding'] = 'gzip';
      }
    }
    const { handle, stat: info } = found;
    const etag = `"${info.size.toString(16)}-${Math.floor(info.mtimeMs).toString(16)}${headers['Content-Encoding'] ? '-gz' : ''}"`;
    headers.ETag = etag;
    if (request.headers['if-none-match'] === etag) {
      await handle.close().catch(() => {});
      response.writeHead(304, headers).end();
      return;
    }
    response.writeHead(200, { ...headers, 'Content-Length': info.size });
    if (request.method === 'HEAD' || info.size === 0) {
      await handle.close().catch(() => {});
      response.end();
      return;
    }
    // Exactly the size announced, even when the file grows while it is sent.
    const stream = handle.createReadStream({ start: 0, end: info.size - 1 });
    stream.on('error', () => response.destroy());
    response.on('close', () => stream.destroy());
    stream.pipe(response);
  });
  server.on('clientError', (error, socket) => socket.destroy());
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
