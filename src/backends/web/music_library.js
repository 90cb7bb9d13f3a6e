// The browser's side of the page's music (src/backends/web/page_audio.cpp): each tune's file
// fetched once the frame being drawn is on screen, and decoded by the browser's own decoder.
// Linked into the module with --js-library.

mergeInto(LibraryManager.library, {
  // Fetches the file at `url` and hands its bytes to sea_music_fetched(audio, tune, ...).
  sea_music_fetch: function (audio, tune, url) {
    var where = UTF8ToString(url);
    new Promise(function (resolve) {
      requestAnimationFrame(function () { setTimeout(resolve, 0); });
    }).then(function () {
      return fetch(where);
    }).then(function (response) {
      if (!response.ok) throw new Error('HTTP ' + response.status);
      return response.arrayBuffer();
    }).then(function (bytes) {
      var p = _malloc(bytes.byteLength);
      HEAPU8.set(new Uint8Array(bytes), p);
      _sea_music_fetched(audio, tune, p, bytes.byteLength);
      _free(p);
    }).catch(function (e) {
      console.warn('sea-escape: the music ' + where + ' plays silent: ' + e);
    });
  },

  // Decodes a file's bytes at `rate`, mixes them down to mono and hands the samples to
  // sea_music_decoded(audio, tune, ...). An offline context decodes as the live one would, and
  // needs no touch.
  sea_music_decode: function (audio, tune, bytes, size, rate, name) {
    var where = UTF8ToString(name);
    var file = HEAPU8.slice(bytes, bytes + size).buffer;
    var Offline = window.OfflineAudioContext || window.webkitOfflineAudioContext;
    new Promise(function (resolve, reject) {
      if (!Offline) throw new Error('this browser decodes no audio');
      new Offline(1, 1, rate).decodeAudioData(file, resolve, reject);
    }).then(function (buffer) {
      var n = buffer.length, channels = buffer.numberOfChannels;
      var p = _malloc(4 * n);
      var out = HEAPF32.subarray(p >> 2, (p >> 2) + n);
      out.set(buffer.getChannelData(0));
      for (var c = 1; c < channels; ++c) {
        var more = buffer.getChannelData(c);
        for (var i = 0; i < n; ++i) out[i] += more[i];
      }
      if (channels > 1) for (var k = 0; k < n; ++k) out[k] /= channels;
      _sea_music_decoded(audio, tune, p, n, buffer.sampleRate);
      _free(p);
    }).catch(function (e) {
      console.warn('sea-escape: the music ' + where + ' plays silent: it does not decode (' +
                   (e && e.message || e) + ')');
    });
  },

  sea_music_warn: function (text) {
    console.warn(UTF8ToString(text));
  },
});
