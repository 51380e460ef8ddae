// The local server serves FILE.gz in place of FILE to a request that accepts gzip (as gzip_static does),
// and the built site carries a FILE.gz that unpacks to FILE beside each file that packs smaller.
import { after, before, test } from 'node:test';
import assert from 'node:assert/strict';
import { request } from 'node:http';
import { existsSync, mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync, writeFileSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { gunzipSync, gzipSync } from 'node:zlib';
import { acceptsGzip, serve } from '../../scripts/web-server.mjs';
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

function get(path, headers = {}, method = 'GET') {
  return new Promise((done, failed) => {
    const req = request({ host: '127.0.0.1', port, path, method, headers }, (response) => {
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
