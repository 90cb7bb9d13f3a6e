// Keeps the page's files for play offline after the first visit. The build writes its version
// (made from the files' contents) and the list of its files, each asked for under that version,
// so one cache holds exactly one build and a page only ever meets the files of its own build.
// The page itself comes from the network while there is one, so that a new build is played on
// the first visit after it is served; offline, it comes from the cache with the files it names.
var BUILD = '@BUILD@';
var FILES = @FILES@;
var CACHE = 'sea-escape-' + BUILD;
var PAGE = 'index.html';
// How long the network may take for the page before the offline copy is shown.
var NETWORK_PATIENCE_MS = 4000;

self.addEventListener('install', function (event) {
  event.waitUntil(caches.open(CACHE).then(function (cache) {
    return cache.addAll(FILES.map(function (file) {
      return new Request(file, {cache: 'no-cache'});
    }));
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
  }).then(function () {
    return self.clients.matchAll({type: 'window'});
  }).then(function (pages) {
    // A page of an older build learns that this one is ready.
    pages.forEach(function (page) { page.postMessage({build: BUILD}); });
  }));
});

function fromCache(request) {
  return caches.open(CACHE).then(function (cache) { return cache.match(request); });
}

function pageFromNetwork(request) {
  return new Promise(function (resolve, reject) {
    var timer = setTimeout(function () { reject(new Error('the network is slow')); },
                           NETWORK_PATIENCE_MS);
    fetch(request).then(function (response) {
      clearTimeout(timer);
      if (response.ok) resolve(response); else reject(new Error('HTTP ' + response.status));
    }, function (e) {
      clearTimeout(timer);
      reject(e);
    });
  });
}

self.addEventListener('fetch', function (event) {
  var request = event.request;
  if (request.method !== 'GET') return;
  var url = new URL(request.url);
  if (url.origin !== self.location.origin) return;
  if (request.mode === 'navigate') {
    event.respondWith(pageFromNetwork(request).catch(function () {
      return fromCache(PAGE).then(function (hit) { return hit || fetch(request); });
    }));
    return;
  }
  // A file of this build by its exact address (its version included); another build's file,
  // or one not cached, from the network. The tunes, fetched after the first frame, are kept as
  // they arrive.
  event.respondWith(fromCache(request).then(function (hit) {
    return hit || fetch(request).then(function (response) {
      if (response.ok && url.pathname.indexOf('/music/') >= 0) {
        var copy = response.clone();
        caches.open(CACHE).then(function (cache) { return cache.put(request, copy); });
      }
      return response;
    });
  }));
});
