// Keeps the page's files for play offline after the first visit. The build writes the list of
// files and a version made from their contents; a new build brings a new cache and drops the old.
var VERSION = '@VERSION@';
var FILES = @FILES@;
var CACHE = 'sea-escape-' + VERSION;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES);
  }).then(function () {
    return self.skipWaiting();
  }));
});

self.addEventListener('activate', function (event) {
  event.waitUntil(caches.keys().then(function (names) {
    return Promise.all(names.filter(function (name) {
      return name.indexOf('sea-escape-') === 0 && name !== CACHE;
    }).map(function (name) { return caches.delete(name); }));
  }).then(function () {
    return self.clients.claim();
  }));
});

// The page's own files come from the cache (the build's version decides them); anything else,
// and a file not cached yet, from the network. The tunes, fetched after the first frame, are
// kept as they arrive.
self.addEventListener('fetch', function (event) {
  if (event.request.method !== 'GET') return;
  var url = new URL(event.request.url);
  if (url.origin !== self.location.origin) return;
  event.respondWith(caches.open(CACHE).then(function (cache) {
    return cache.match(event.request, {ignoreSearch: true}).then(function (hit) {
      if (hit) return hit;
      return fetch(event.request).then(function (response) {
        if (response.ok && url.pathname.indexOf('/music/') >= 0) {
          cache.put(event.request, response.clone());
        }
        return response;
      });
    });
  }));
});
