// Starts the game on the page: checks what the browser must offer, loads the fonts and the
// module, sizes the canvas to the viewport, runs a frame on every animation frame, turns mouse
// and touch into presses, starts sound at the first touch, and offers the driver protocol as
// window.seaDriver(line).
(function () {
  'use strict';

  var canvas = document.getElementById('game');
  var notice = document.getElementById('notice');
  var module = null;
  // What the module has said on its error output (why it could not start, when it could not).
  var errors = [];

  // The language of the run: ?lang=ja|en, else the browser's first preferred language
  // (Japanese for Japanese, English for any other; Japanese when the browser names none).
  var language = (function () {
    var asked = new URLSearchParams(window.location.search).get('lang');
    if (asked === 'ja' || asked === 'en') return asked;
    var preferred = navigator.languages && navigator.languages.length ? navigator.languages[0]
                                                                        : navigator.language;
    return !preferred || /^ja\b/i.test(preferred) ? 'ja' : 'en';
  })();
  document.documentElement.lang = language;
  // The page's own messages in the language of the run.
  function say(ja, en) {
    return language === 'en' ? en : ja;
  }

  function show(message, detail, failed) {
    notice.hidden = false;
    notice.classList.toggle('failed', !!failed);
    notice.querySelector('.message').innerHTML = message;
    notice.querySelector('.detail').textContent = detail || '';
  }

  function fail(message, detail) {
    show(message, detail, true);
    window.seaFailure = (detail ? message + ': ' + detail : message).replace(/<br>/g, ' / ');
  }

  function storageWorks() {
    try {
      var key = 'sea-escape:probe';
      window.localStorage.setItem(key, '1');
      window.localStorage.removeItem(key);
      return '';
    } catch (e) {
      return (e && e.name) || String(e);
    }
  }

  // The canvas's size in device pixels, for a sharp picture on dense screens.
  function outputSize() {
    var ratio = window.devicePixelRatio || 1;
    return [Math.max(1, Math.round(canvas.clientWidth * ratio)),
            Math.max(1, Math.round(canvas.clientHeight * ratio))];
  }

  var firstFrame = true;
  function tick(now) {
    var size = outputSize();
    var painted = module._sea_frame(now / 1000, size[0], size[1]);
    if (painted && firstFrame) {
      firstFrame = false;
      notice.hidden = true;
      performance.mark('sea-first-frame');
      window.seaReady = true;
    }
    window.requestAnimationFrame(tick);
  }

  // Output pixels of the canvas under a pointer.
  function at(e) {
    var box = canvas.getBoundingClientRect();
    return [(e.clientX - box.left) * canvas.width / box.width,
            (e.clientY - box.top) * canvas.height / box.height];
  }

  var audio = null;
  // Browsers allow sound only from a touch or a click.
  function startAudio() {
    if (audio) return;
    var Context = window.AudioContext || window.webkitAudioContext;
    if (!Context) return;
    try {
      audio = new Context();
      module._sea_audio_start(audio.sampleRate);
      var node = audio.createScriptProcessor(2048, 0, 1);
      node.onaudioprocess = function (e) {
        var out = e.outputBuffer.getChannelData(0);
        var p = module._sea_audio_mix(out.length) >> 2;
        out.set(module.HEAPF32.subarray(p, p + out.length));
      };
      node.connect(audio.destination);
      if (audio.resume) audio.resume();
      window.seaSound = audio;
    } catch (e) {
      console.warn('sea-escape: no sound (' + e + ')');
    }
  }

  function listen() {
    canvas.addEventListener('pointerdown', function (e) {
      if (e.button !== 0) return;
      e.preventDefault();
      startAudio();
      if (canvas.setPointerCapture) canvas.setPointerCapture(e.pointerId);
      var p = at(e);
      module._sea_pointer(p[0], p[1], 0);
    });
    canvas.addEventListener('pointermove', function (e) {
      if (!(e.buttons & 1)) return;
      var p = at(e);
      module._sea_pointer(p[0], p[1], 1);
    });
    var release = function () { module._sea_release(); };
    canvas.addEventListener('pointerup', release);
    canvas.addEventListener('pointercancel', release);
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    // H held outlines everything that can be pressed, as in the window.
    var hotspots = function (on) {
      return function (e) {
        if (e.code === 'KeyH' && !e.repeat) module._sea_hotspots(on);
      };
    };
    window.addEventListener('keydown', hotspots(1));
    window.addEventListener('keyup', hotspots(0));
    document.addEventListener('visibilitychange', function () {
      module._sea_paused(document.hidden ? 1 : 0);
    });
  }

  window.seaDriver = function (line) {
    if (!module) return {ok: false, error: 'the game is still loading'};
    var text = module.allocateUTF8(String(line));
    try {
      return JSON.parse(module.UTF8ToString(module._sea_drive(text)));
    } finally {
      module._free(text);
    }
  };

  function loadScript(src) {
    return new Promise(function (resolve, reject) {
      var script = document.createElement('script');
      script.src = src;
      script.onload = resolve;
      script.onerror = function () { reject(new Error('cannot load ' + src)); };
      document.head.appendChild(script);
    });
  }

  function start() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      return fail(say('このブラウザは WebAssembly に対応していないため、遊べません。',
                      'This browser cannot run WebAssembly, which the game needs.'));
    }
    var refused = storageWorks();
    if (refused) {
      return fail(say('このブラウザでは進行を保存できないため、遊べません。',
                      'This browser does not let the page store the game\'s progress ' +
                      '(storage is turned off, or the page is in a private window).'), refused);
    }
    if ('serviceWorker' in navigator && window.isSecureContext) {
      navigator.serviceWorker.register('sw.js').catch(function (e) {
        console.warn('sea-escape: works online only (' + e + ')');
      });
    }
    var fonts = document.fonts ? Promise.all([
      document.fonts.load('400 16px "Sea Escape Text"', '海'),
      document.fonts.load('700 16px "Sea Escape Text"', '海'),
      document.fonts.load('400 16px "Sea Escape Latin"', 'A'),
      document.fonts.load('700 16px "Sea Escape Latin"', 'A')]) : Promise.resolve();
    Promise.all([fonts, loadScript('sea.js')]).then(function () {
      return window.createSeaModule({
        canvas: canvas,
        // The scene's download, as the module reports it ("... (loaded/total)").
        setStatus: function (text) {
          var m = /\((\d+)\/(\d+)\)/.exec(text || '');
          if (m && !module && +m[2] > 0) {
            notice.querySelector('.detail').textContent =
                Math.floor(100 * m[1] / m[2]) + ' %';
          }
        },
        printErr: function (text) {
          if (!module) errors.push(text);
          console.warn(text);
        },
      });
    }).then(function (m) {
      module = m;
      window.seaModule = m;
      if (!module._sea_started()) {
        return fail(say('ゲームを始められませんでした。', 'The game could not start.'),
                    errors.join('\n'));
      }
      var code = module.allocateUTF8(language);
      module._sea_language(code);
      module._free(code);
      listen();
      window.requestAnimationFrame(tick);
    }).catch(function (e) {
      fail(say('読み込みに失敗しました。', 'The game could not be loaded.'),
           String(e && e.message || e));
    });
  }

  start();
})();
