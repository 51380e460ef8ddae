// The site's service worker: keeps every file of this build in a cache of its own, so a later visit
// starts from the cache and plays without a network. Pages with a query (?trace) are the same page.
// The remote configuration is asked of the network first and falls back to its last copy, or to "no
// content" (no configuration) when there is none.
'use strict';
var CACHE = 'glidepot-@GLIDEPOT_SITE_VERSION@';
var FILES = [@GLIDEPOT_SITE_FILES@];
var REMOTE_CONFIG = 'remote-config.json';

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) { return cache.addAll(FILES); }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (keys) {
    return Promise.all(keys.filter(function (key) { return key.indexOf('glidepot-') === 0 && key !== CACHE; })
      .map(function (key) { return caches.delete(key); }));
  }).then(function () { return self.clients.claim(); }));
});

function remoteConfig(request) {
  return caches.open(CACHE).then(function (cache) {
    return fetch(request).then(function (response) {
      if (response.ok)
        cache.put(REMOTE_CONFIG, response.clone());
      else if (response.status === 404 || response.status === 204)
        cache.delete(REMOTE_CONFIG);
      return response;
    }).catch(function () {
      return cache.match(REMOTE_CONFIG).then(function (copy) {
        return copy || new Response(null, { status: 204, statusText: 'No Content' });
      });
    });
  });
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  var url = new URL(request.url);
  if (request.method !== 'GET' || url.origin !== self.location.origin)
    return;
  if (url.pathname.slice(-REMOTE_CONFIG.length) === REMOTE_CONFIG) {
    event.respondWith(remoteConfig(request));
    return;
  }
  event.respondWith(caches.match(request, { ignoreSearch: true, cacheName: CACHE }).then(function (hit) {
    return hit || fetch(request);
  }));
});
