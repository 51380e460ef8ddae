// The local server serves FILE.gz in place of FILE to a request that accepts gzip (as gzip_static does),
// and the built site carries a FILE.gz that unpacks to FILE beside each file that packs smaller. Bad files
// and stalled requests do not stop it, and every answer carries the page's policy.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { execFileSync } from 'node:child_process';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, symlinkSync, writeFileSync } from 'node:fs';
import { connect } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gunzipSync, gzipSync } from 'node:zlib';
import { CONTENT_SECURITY_POLICY, acceptsGzip, serve } from '../../scripts/web-server.mjs';
import { SITE } from './support.mjs';

const TEXT = 'a text that is served packed\n'.repeat(20);
let top, root, server, port;
before(async () => {
  top = mkdtempSync(join(tmpdir(), 'glidepot-server-'));
  root = join(top, 'site');
  mkdirSync(root);
  writeFileSync(join(top, 'secret.txt'), 'secret');
  writeFileSync(join(top, 'secret.txt.gz'), gzipSync('secret'));
  writeFileSync(join(root, 'packed.txt'), TEXT);
  writeFileSync(join(root, 'packed.txt.gz'), gzipSync(TEXT));
  writeFileSync(join(root, 'plain.txt'), TEXT);
  writeFileSync(join(root, 'index.html'), '<p>page</p>');
  writeFileSync(join(root, 'index.html.gz'), gzipSync('<p>page</p>'));
  server = await serve(root, 0);
  port = server.address().port;
});
after(async () => {
  await new Promise((done) => server.close(done));
  rmSync(top, { recursive: true, force: true });
});

function get(path, headers = {}, method = 'GET', at = port) {
  return new Promise((done, failed) => {
    const req = request({ host: '127.0.0.1', port: at, path, method, headers }, (response) => {
      const chunks = [];
      response.on('data', (c) => chunks.push(c));
      response.on('end', () => done({ status: response.statusCode, headers: response.headers, body: Buffer.concat(chunks) }));
    });
    req.on('error', failed);
    req.end();
  });
}

test('Accept-Encoding headers that allow gzip', () => {
  const cases = [
    [undefined, false], ['', false], ['identity', false], ['gzip', true], ['GZIP', true],
    ['gzip, deflate, br', true], ['br;q=1.0, gzip;q=0.8', true], ['gzip;q=0', false], ['gzip; q=0.0', false],
    ['*', true], ['*;q=0', false], ['gzip;q=0, *', false], ['br, *;q=0.1', true], ['x-gzip', false],
  ];
  for (const [header, expected] of cases)
    assert.equal(acceptsGzip(header), expected, `Accept-Encoding: ${header}`);
});

test('a file with a .gz beside it is sent packed only to a request that accepts gzip', async () => {
  const cases = [
    // path, Accept-Encoding, sent packed
    ['/packed.txt', 'gzip, deflate', true],
    ['/packed.txt', undefined, false],
    ['/packed.txt', 'gzip;q=0', false],
    ['/plain.txt', 'gzip', false],
    ['/', 'gzip', true],
  ];
  for (const [path, encoding, packed] of cases) {
    const what = `${path} with Accept-Encoding ${encoding}`;
    const response = await get(path, encoding ? { 'Accept-Encoding': encoding } : {});
    assert.equal(response.status, 200, what);
    assert.equal(response.headers['vary'], 'Accept-Encoding', what);
    assert.equal(response.headers['content-encoding'], packed ? 'gzip' : undefined, what);
    assert.equal(Number(response.headers['content-length']), response.body.length, what);
    const body = packed ? gunzipSync(response.body) : response.body;
    assert.equal(body.toString(), path === '/' ? '<p>page</p>' : TEXT, what);
  }
  const page = await get('/', { 'Accept-Encoding': 'gzip' });
  assert.equal(page.headers['content-type'], 'text/html; charset=utf-8', 'the type of the file, not of its .gz');
});

test('the packed and the plain answer are revalidated each by its own ETag', async () => {
  const packed = await get('/packed.txt', { 'Accept-Encoding': 'gzip' });
  const plain = await get('/packed.txt');
  assert.notEqual(packed.headers.etag, plain.headers.etag);
  const again = await get('/packed.txt', { 'Accept-Encoding': 'gzip', 'If-None-Match': packed.headers.etag });
  assert.equal(again.status, 304);
  assert.equal(again.body.length, 0);
  const switched = await get('/packed.txt', { 'If-None-Match': packed.headers.etag });
  assert.equal(switched.status, 200, 'a client without gzip does not keep the packed copy');
  assert.equal(switched.body.toString(), TEXT);
  const head = await get('/packed.txt', { 'Accept-Encoding': 'gzip' }, 'HEAD');
  assert.equal(Number(head.headers['content-length']), packed.body.length);
  assert.equal(head.body.length, 0);
});

test('nothing outside the folder is served, packed or not', async () => {
  // The URL parser takes a plain "%2e%2e" segment away itself; an escaped slash reaches the folder check.
  for (const [path, status] of [['/%2e%2e/secret.txt', 404], ['/..%2fsecret.txt', 403], ['/missing.txt', 404]]) {
    const response = await get(path, { 'Accept-Encoding': 'gzip' });
    assert.equal(response.status, status, path);
    assert.equal(response.headers['content-encoding'], undefined, path);
  }
});

test('a missing remote-config.json is answered with no content, any other missing file with 404', async () => {
  for (const [path, status] of [['/remote-config.json', 204], ['/remote-config.json.bak', 404], ['/missing.json', 404]]) {
    const response = await get(path);
    assert.equal(response.status, status, path);
    if (status === 204)
      assert.equal(response.body.length, 0, path);
  }
});

test('each .gz of the built site unpacks to its file, and the module and its loader have one', () => {
  const names = readdirSync(SITE);
  for (const name of names.filter((n) => n.endsWith('.gz'))) {
    const file = name.slice(0, -3);
    assert.ok(names.includes(file), `${name} belongs to a file`);
    const plain = readFileSync(join(SITE, file));
    const packed = readFileSync(join(SITE, name));
    assert.ok(packed.length < plain.length, `${name} is smaller than ${file}`);
    assert.ok(gunzipSync(packed).equals(plain), `${name} unpacks to ${file}`);
  }
  for (const file of ['glidepot.wasm', 'glidepot.js', 'index.html'])
    assert.ok(existsSync(join(SITE, `${file}.gz`)), `${file}.gz is in the site`);
});

// What knocked the server over or made it hang: a folder where a file is asked for (the read fails after
// the answer started), FIFOs (a read that never ends, more of them than the file system's worker threads),
// a symbolic link out of the site, one to nothing, and a request that never finishes arriving. Each gets
// an answer or is cut off, and the server answers the next request.
test('bad files and stalled requests neither stop nor hang the server', async () => {
  const bad = mkdtempSync(join(tmpdir(), 'glidepot-server-bad-'));
  const site = join(bad, 'site');
  mkdirSync(join(site, 'folder', 'index.html'), { recursive: true });
  writeFileSync(join(site, 'plain.txt'), TEXT);
  writeFileSync(join(bad, 'outside.txt'), 'secret');
  symlinkSync(join(bad, 'outside.txt'), join(site, 'outside-link'));
  symlinkSync(join(bad, 'gone.txt'), join(site, 'dangling-link'));
  for (let i = 0; i < 6; ++i)
    execFileSync('mkfifo', [join(site, `pipe${i}`)]);
  const badServer = await serve(site, 0, '127.0.0.1', { timeoutMs: 400 });
  const at = badServer.address().port;
  const ask = (path) => get(path, {}, 'GET', at);
  try {
    const cases = [
      ['/folder/', 404], ['/folder/index.html', 404], ['/outside-link', 404], ['/dangling-link', 404],
      ...Array.from({ length: 6 }, (_, i) => [`/pipe${i}`, 404]),
    ];
    for (const [path, status] of cases) {
      assert.equal((await ask(path)).status, status, path);
      assert.equal((await ask('/plain.txt')).status, 200, `answers after ${path}`);
    }
    // Half a request, never finished: the server closes it after the time limit.
    const closed = await new Promise((done) => {
      const socket = connect(at, '127.0.0.1', () => socket.write('GET /plain.txt HTTP/1.1\r\nHost: x\r\n'));
      socket.on('data', () => {});
      socket.on('close', () => done(true));
      socket.on('error', () => {});
      setTimeout(() => done(false), 5000);
    });
    assert.ok(closed, 'a stalled request is cut off');
    assert.equal((await ask('/plain.txt')).status, 200, 'answers after a stalled request');
  } finally {
    await new Promise((done) => badServer.close(done));
    rmSync(bad, { recursive: true, force: true });
  }
});

test('every answer carries the page policy, and the built page states the same and has no inline script', async () => {
  const response = await get('/plain.txt');
  assert.equal(response.headers['content-security-policy'], CONTENT_SECURITY_POLICY);
  assert.match(CONTENT_SECURITY_POLICY, /script-src 'self' 'wasm-unsafe-eval'(;|$)/);
  const page = readFileSync(join(SITE, 'index.html'), 'utf8');
  const meta = page.match(/<meta http-equiv="Content-Security-Policy" content="([^"]*)">/);
  assert.ok(meta, 'the page states its policy');
  assert.equal(meta[1], CONTENT_SECURITY_POLICY);
  const scripts = [...page.matchAll(/<script\b([^>]*)>([\s\S]*?)<\/script>/g)];
  assert.ok(scripts.length > 0);
  for (const [, attributes, body] of scripts) {
    assert.match(attributes, /\bsrc="[^"]+"/, 'a script from a file of the site');
    assert.equal(body.trim(), '', 'and nothing inline');
  }
  assert.doesNotMatch(page, /\son[a-z]+=/i, 'no inline event handlers');
});
