// Starts the game on the page: checks for WebGL2, registers the service worker, fetches and compiles the
// module while the loader script downloads (driving the loading bar), and hands the page's query to the
// game as arguments. A file of its own, not an inline script: the page's policy allows none.
(function () {
  'use strict';
  var loading = document.getElementById('loading');
  var bar = document.getElementById('bar');
  var message = document.getElementById('message');
  var wasmBytes = @GLIDEPOT_WASM_BYTES@;

  function fail(text) {
    loading.hidden = true;
    document.getElementById('canvas').hidden = true;
    message.textContent = text;
    message.hidden = false;
  }

  if (!document.createElement('canvas').getContext('webgl2')) {
    fail('Glidepot needs WebGL2, which this browser does not offer (or has turned off). ' +
         'Try a current Chrome, Firefox, Safari or Edge.');
    return;
  }
  if ('serviceWorker' in navigator) {
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('offline play is not available: ' + e.message);
    });
  }

  // Every query key becomes a "--key" argument: "?trace" prints the game's trace on the console.
  var args = [];
  new URLSearchParams(location.search).forEach(function (value, key) { args.push('--' + key); });
  // "#level=..." is a level shared as a link; another one pasted into the address opens afresh.
  if (location.hash.indexOf('#level=') === 0)
    args.push('--level-link=' + location.hash.slice(1));
  window.addEventListener('hashchange', function () {
    if (location.hash.indexOf('#level=') === 0)
      location.reload();
  });
  var notice = document.getElementById('notice');
  var noticeTimer = 0;
  notice.addEventListener('click', function () { notice.hidden = true; });

  // The module is fetched and compiled from the start, while the loader script still downloads.
  var compiled = fetch('glidepot.wasm').then(function (response) {
    if (!response.ok)
      throw new Error('glidepot.wasm: HTTP status ' + response.status);
    var reader = response.body.getReader();
    var received = 0;
    var counted = new ReadableStream({
      pull: function (controller) {
        return reader.read().then(function (chunk) {
          if (chunk.done)
            return controller.close();
          received += chunk.value.length;
          bar.style.width = Math.min(100, 100 * received / wasmBytes) + '%';
          controller.enqueue(chunk.value);
        });
      }
    });
    return WebAssembly.compileStreaming(new Response(counted, { headers: { 'Content-Type': 'application/wasm' } }));
  });

  window.Module = {
    canvas: document.getElementById('canvas'),
    arguments: args,
    // Asked for now, so the answer is there when the game's loading sequence wants it.
    glidepotPrefetch: { 'remote-config.json': fetch('remote-config.json', { cache: 'no-cache' }) },
    glidepotStatus: function (kind, text) {
      if (kind === 'ready')
        loading.remove();
      else if (kind === 'notice') {
        notice.textContent = text;
        notice.hidden = false;
        clearTimeout(noticeTimer);
        noticeTimer = setTimeout(function () { notice.hidden = true; }, 10000);
      } else if (kind === 'link-done')
        history.replaceState(null, '', location.pathname + location.search);
      else
        fail(text);
    },
    print: function (text) { console.log(text); },
    printErr: function (text) { console.warn(text); },
    // The module compiled above, instead of the generated loader's own fetch.
    instantiateWasm: function (imports, receive) {
      compiled.then(function (module) {
        return WebAssembly.instantiate(module, imports).then(function (instance) { receive(instance, module); });
      }).catch(function (e) {
        fail('The game could not be loaded (' + e.message + '). Check the connection and reload the page.');
      });
      return {};
    }
  };
  var script = document.createElement('script');
  script.src = 'glidepot.js';
  script.onerror = function () { fail('The game could not be loaded. Check the connection and reload the page.'); };
  document.body.appendChild(script);
})();
