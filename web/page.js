// Starts the game on the page: checks what the browser must offer, takes the game over from any
// other tab, loads the fonts, the module, its WebAssembly and its scene side by side, sizes the
// canvas to the viewport, runs a frame on an animation frame only while something changes or is
// due, turns mouse and touch into presses, starts sound at the first touch, and offers the
// driver protocol as window.seaDriver(line).
(function () {
  'use strict';

  var script = document.currentScript;
  // The build this page belongs to: every file it loads is asked for under it, so that a page
  // never runs with the files of another build.
  var build = (script && script.dataset.build) || '';
  function versioned(name) {
    return build ? name + '?v=' + build : name;
  }

  var canvas = document.getElementById('game');
  var notice = document.getElementById('notice');
  var module = null;
  // What the module has said on its error output (why it could not start, when it could not).
  var errors = [];
  var failed = false;

  // The language of the run: ?lang=ja|en, else the browser's first preferred language
  // (Japanese for Japanese, English for any other; Japanese when the browser names none).
  var asked = new URLSearchParams(window.location.search).get('lang');
  var languageAsked = asked === 'ja' || asked === 'en';
  var language = (function () {
    if (languageAsked) return asked;
    var preferred = navigator.languages && navigator.languages.length ? navigator.languages[0]
                                                                        : navigator.language;
    return !preferred || /^ja\b/i.test(preferred) ? 'ja' : 'en';
  })();
  document.documentElement.lang = language;
  // The page's own messages in the language of the run.
  function say(ja, en) {
    return language === 'en' ? en : ja;
  }

  function show(message, detail, failure) {

    notice.hidden = false;
    notice.classList.toggle('failed', !!failure);
    notice.querySelector('.message').innerHTML = message;
    notice.querySelector('.detail').textContent = detail || '';
  }

  // The first failure is the one the player is told about.
  function fail(message, detail) {
    if (failed) return;
    failed = true;
    show(message, detail, true);
    window.seaFailure = (detail ? message + ': ' + detail : message).replace(/<br>/g, ' / ');
  }

  // The module's two big files, asked for at once (the page's head preloads them), not after
  // sea.js has run.
  function download(name) {
    return fetch(versioned(name), {credentials: 'same-origin'}).then(function (response) {
      if (!response.ok) throw new Error(name + ' could not be loaded (HTTP ' + response.status + ')');
      return response;
    }, function (e) {
      throw new Error(name + ' could not be loaded (' + ((e && e.message) || e) + ')');
    });
  }
  // Compiled as it arrives when served as application/wasm; a host that sends another type
  // still gets it compiled, once it is all there.
  function compile(response) {
    var type = response.headers.get('Content-Type') || '';
    if (WebAssembly.compileStreaming && type.indexOf('application/wasm') === 0)
      return WebAssembly.compileStreaming(response);
    return response.arrayBuffer().then(WebAssembly.compile);
  }
  // What has arrived of the two, against their size as the build wrote it, on the notice.
  var expected = +((script && script.dataset.bytes) || 0), arrived = 0;
  function counted(response) {
    if (!expected || !response.body || !window.ReadableStream) return response;
    var reader = response.body.getReader();
    var body = new ReadableStream({
      pull: function (controller) {
        return reader.read().then(function (part) {
          if (part.done) return controller.close();
          arrived += part.value.byteLength;
          if (!module && !failed) {
            notice.querySelector('.detail').textContent =
                Math.min(99, Math.floor(100 * arrived / expected)) + ' %';
          }
          controller.enqueue(part.value);
        });
      },
    });
    return new Response(body, {headers: response.headers});
  }
  // Where the start's time goes, as performance marks (sea-...), read by the benchmark.
  function marked(name) {
    return function (value) {
      performance.mark('sea-' + name);
      return value;
    };
  }
  var wasm = null, scene = null;
  function startDownloads() {
    wasm = download('sea.wasm').then(counted).then(compile).then(marked('compiled'));
    scene = download('sea.data').then(counted).then(function (response) {
      return response.arrayBuffer();
    }).then(marked('scene-fetched'));
    // Settled later; a failure here is reported where it is awaited.
    wasm.catch(function () {});
    scene.catch(function () {});
  }

  function storageWorks() {
    try {
      // Reading is enough: a full store still holds the game and plays on.
      window.localStorage.getItem('sea-escape-tab');
      return '';
    } catch (e) {
      return (e && e.name) || String(e);
    }
  }

  // One tab plays at a time. A tab that opens takes the game over: the tab before is told (a
  // Web Lock taken from it, and a message on a BroadcastChannel), stops saving at once and says
  // so; the new tab reads the store only after that tab has answered, or after a second. Before
  // each write the store asks `owns()`, which also looks at the owner stored beside the game.
  var OWNER_KEY = 'sea-escape-tab';
  var LOCK = 'sea-escape-game';
  var tab = {
    id: Math.random().toString(36).slice(2) + Date.now().toString(36),
    lost: false,
    // The owner the store holds while this tab plays: this tab, unless the store was too full
    // to say so.
    owner: null,
    owns: function () {
      if (tab.lost) return false;
      if (storedOwner() !== tab.owner) {
        lose();
        return false;
      }
      return true;
    },
  };
  var channel = window.BroadcastChannel ? new BroadcastChannel('sea-escape') : null;

  function storedOwner() {
    try {
      return window.localStorage.getItem(OWNER_KEY);
    } catch (e) {
      return null;
    }
  }

  function lose() {
    if (tab.lost) return;
    tab.lost = true;
    window.seaElsewhere = true;
    document.getElementById('elsewhere').hidden = false;
    if (audio && audio.suspend) audio.suspend();
    if (channel) channel.postMessage({released: tab.id});
  }

  function claim() {
    if (channel) {
      channel.onmessage = function (e) {
        if (e.data && e.data.taking && e.data.taking !== tab.id) lose();
      };
    }
    var otherAnswered = new Promise(function (resolve) {
      if (!channel) return resolve();
      var heard = function (e) {
        if (e.data && e.data.released && e.data.released !== tab.id) resolve();
      };
      channel.addEventListener('message', heard);
      setTimeout(resolve, 1000);
    });
    // Whether another tab may be playing: it holds the lock, or (without Web Locks) a tab has
    // played here before.
    var locks = navigator.locks;
    var held = locks && locks.query ? locks.query().then(function (state) {
      return state.held.some(function (lock) { return lock.name === LOCK; });
    }, function () { return true; }) : Promise.resolve(storedOwner() !== null);
    return held.then(function (another) {
      if (channel) channel.postMessage({taking: tab.id});
      return another ? otherAnswered : null;
    }).then(function () {
      if (!locks) return null;
      return new Promise(function (granted) {
        locks.request(LOCK, {steal: true}, function () {
          granted();
          return new Promise(function () {});
        }).catch(lose);
      });
    }).then(function () {
      try {
        window.localStorage.setItem(OWNER_KEY, tab.id);
        tab.owner = tab.id;
      } catch (e) {
        tab.owner = storedOwner();
      }
      window.addEventListener('storage', function (e) {
        if (e.key === OWNER_KEY && e.newValue !== tab.owner) lose();
      });
    });
  }

  // The canvas's size in device pixels, for a sharp picture on dense screens.
  function outputSize() {
    var ratio = window.devicePixelRatio || 1;
    return [Math.max(1, Math.round(canvas.clientWidth * ratio)),
            Math.max(1, Math.round(canvas.clientHeight * ratio))];
  }

  // The page asks for an animation frame only while the picture changes or a tween runs; when
  // still, it sleeps until the game's next timed step, or until input, a decoded picture or a
  // driver command wakes it.
  var frameAsked = false, timer = 0, firstFrame = true;
  window.seaFrames = 0;
  function wake() {
    if (timer) clearTimeout(timer);
    timer = 0;
    if (frameAsked || !module || tab.lost) return;
    frameAsked = true;
    window.requestAnimationFrame(tick);
  }
  function tick(now) {
    frameAsked = false;
    if (tab.lost) return;
    var size = outputSize();
    var result = module._sea_frame(now / 1000, size[0], size[1]);
    ++window.seaFrames;
    if ((result & 1) && firstFrame) {
      firstFrame = false;
      notice.hidden = true;
      performance.mark('sea-first-frame');
      window.seaReady = true;
      // Only now: the worker's copies, asked for while the page still loads, would share its
      // connection; after it they are answered from the browser's cache.
      keepOffline();
    }
    if (result & 2) return wake();
    var due = module._sea_wake_in();
    if (due >= 0) timer = setTimeout(wake, Math.ceil(due * 1000));
  }

  // Output pixels of the canvas under a pointer.
  function at(e) {
    var box = canvas.getBoundingClientRect();
    return [(e.clientX - box.left) * canvas.width / box.width,
            (e.clientY - box.top) * canvas.height / box.height];
  }

  var audio = null;
  // Samples handed to the browser's audio output, and the loudest of them, for the tests.
  window.seaSoundFrames = 0;
  window.seaSoundPeak = 0;
  function mixInto(e) {
    var out = e.outputBuffer.getChannelData(0);
    var p = module._sea_audio_mix(out.length) >> 2;
    var samples = module.HEAPF32.subarray(p, p + out.length);
    out.set(samples);
    window.seaSoundFrames += out.length;
    for (var k = 0; k < samples.length; k += 16) {
      var v = Math.abs(samples[k]);
      if (v > window.seaSoundPeak) window.seaSoundPeak = v;
    }
  }
  // Browsers let a page make sound only from within a touch's end, a click or a key: the
  // context is made (or resumed) there, and again on each until it runs.
  function startAudio() {
    if (!module || tab.lost) return;
    if (!audio) {
      var Context = window.AudioContext || window.webkitAudioContext;
      if (!Context) return stopTryingAudio();
      try {
        audio = new Context();
        module._sea_audio_start(audio.sampleRate);
        var node = audio.createScriptProcessor(2048, 0, 1);
        node.onaudioprocess = mixInto;
        node.connect(audio.destination);
        window.seaSound = audio;
      } catch (e) {
        console.warn('sea-escape: no sound (' + e + ')');
        return stopTryingAudio();
      }
    }
    if (audio.state === 'running') return stopTryingAudio();
    if (audio.resume) {
      audio.resume().then(function () {
        if (audio.state === 'running') stopTryingAudio();
      }, function () {});
    }
  }
  var ACTIVATIONS = ['touchend', 'click', 'keydown'];
  function stopTryingAudio() {
    ACTIVATIONS.forEach(function (type) { window.removeEventListener(type, startAudio, true); });
  }
  ACTIVATIONS.forEach(function (type) { window.addEventListener(type, startAudio, true); });

  // A key by the name the game gives it (the same as the window's), or null.
  var NAMED_KEYS = {ArrowLeft: 'Left', ArrowRight: 'Right', ArrowUp: 'Up', ArrowDown: 'Down',
                    Enter: 'Enter', ' ': 'Space', Escape: 'Escape', Backspace: 'Backspace'};
  function keyName(e) {
    if (e.key === 'Tab') return e.shiftKey ? 'Shift+Tab' : 'Tab';
    if (NAMED_KEYS[e.key]) return NAMED_KEYS[e.key];
    var code = /^(?:Digit|Numpad)([0-9])$/.exec(e.code) || /^Key([A-Z])$/.exec(e.code) ||
               /^(F(?:[1-9]|1[0-2]))$/.exec(e.code);
    // H is the hotspot key of its own.
    return code && code[1] !== 'H' ? code[1] : null;
  }
  function sendKey(name, pad) {
    var text = module.allocateUTF8(name);
    module._sea_key(text, pad);
    module._free(text);
    wake();
  }
  // The buttons of a gamepad in the standard layout, named as the window names them.
  var PAD_BUTTONS = {0: 'a', 1: 'b', 2: 'x', 3: 'y', 4: 'leftshoulder', 5: 'rightshoulder',
                     8: 'back', 9: 'start', 12: 'dpup', 13: 'dpdown', 14: 'dpleft',
                     15: 'dpright'};
  var padsHeld = {}, padsPolling = false;
  // While a gamepad is connected, each animation frame sends the buttons newly pressed.
  function pollGamepads() {
    if (padsPolling) return;
    padsPolling = true;
    var poll = function () {
      var pads = navigator.getGamepads ? navigator.getGamepads() : [], any = false;
      for (var k = 0; k < pads.length; ++k) {
        var pad = pads[k];
        if (!pad || !pad.connected) continue;
        any = true;
        var held = padsHeld[pad.index] || (padsHeld[pad.index] = {});
        Object.keys(PAD_BUTTONS).forEach(function (b) {
          var down = pad.buttons[b] && pad.buttons[b].pressed;
          if (down && !held[b] && !tab.lost) sendKey(PAD_BUTTONS[b], 1);
          held[b] = down;
        });
      }
      if (any) {
        window.requestAnimationFrame(poll);
      } else {
        padsPolling = false;
        padsHeld = {};
      }
    };
    window.requestAnimationFrame(poll);
  }

  function listen() {
    canvas.addEventListener('pointerdown', function (e) {
      if (e.button !== 0 || tab.lost) return;
      e.preventDefault();
      if (canvas.setPointerCapture) canvas.setPointerCapture(e.pointerId);
      var p = at(e);
      module._sea_pointer(p[0], p[1], 0);
      wake();
    });
    canvas.addEventListener('pointermove', function (e) {
      if (!(e.buttons & 1) || tab.lost) return;
      var p = at(e);
      module._sea_pointer(p[0], p[1], 1);
      wake();
    });
    var release = function () { module._sea_release(); };
    canvas.addEventListener('pointerup', release);
    canvas.addEventListener('pointercancel', release);
    canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });
    // H held outlines everything that can be pressed, as in the window.
    var hotspots = function (on) {
      return function (e) {
        if (e.code !== 'KeyH' || e.repeat) return;
        module._sea_hotspots(on);
        wake();
      };
    };
    window.addEventListener('keydown', hotspots(1));
    window.addEventListener('keyup', hotspots(0));
    window.addEventListener('keydown', function (e) {
      var name = keyName(e);
      if (!name || e.repeat || e.altKey || e.ctrlKey || e.metaKey || tab.lost) return;
      // The page neither scrolls nor moves its own focus on the keys the game plays with.
      e.preventDefault();
      sendKey(name, 0);
    });
    window.addEventListener('gamepadconnected', pollGamepads);
    document.addEventListener('visibilitychange', function () {
      module._sea_paused(document.hidden ? 1 : 0);
      wake();
    });
    window.addEventListener('resize', wake);
  }

  window.seaDriver = function (line) {
    if (!module) return {ok: false, error: 'the game is still loading'};
    var text = module.allocateUTF8(String(line));
    try {
      return JSON.parse(module.UTF8ToString(module._sea_drive(text)));
    } finally {
      module._free(text);
      wake();
    }
  };

  function loadScript(src) {
    return new Promise(function (resolve, reject) {
      var element = document.createElement('script');
      element.src = src;
      element.onload = resolve;
      element.onerror = function () { reject(new Error(src.split('?')[0] + ' could not be loaded')); };
      document.head.appendChild(element);
    });
  }

  // A new build served while this page ran from the offline copy: said once, with a reload.
  function offerNewBuild(e) {
    if (!e.data || !e.data.build || e.data.build === build) return;
    var update = document.getElementById('update');
    update.hidden = false;
    update.onclick = function () { window.location.reload(); };
  }

  function keepOffline() {
    if (!('serviceWorker' in navigator) || !window.isSecureContext) return;
    navigator.serviceWorker.addEventListener('message', offerNewBuild);
    navigator.serviceWorker.register('sw.js').catch(function (e) {
      console.warn('sea-escape: works online only (' + e + ')');
    });
  }

  function startModule() {
    return scene.then(function (data) {
      return window.createSeaModule({
        canvas: canvas,
        seaTab: tab,
        seaWake: wake,
        // The scene's files, downloaded beside the script; the module takes them as they are,
        // so their size is checked here.
        getPreloadedPackage: function (name, size) {
          if (data.byteLength !== size) {
            var why = 'sea.data is damaged: ' + data.byteLength + ' bytes, not the ' + size +
                      ' this build packed';
            fail(say('読み込みに失敗しました。', 'The game could not be loaded.'), why);
            throw new Error(why);
          }
          return data;
        },
        instantiateWasm: function (imports, receive) {
          wasm.then(function (compiled) {
            return WebAssembly.instantiate(compiled, imports).then(function (instance) {
              performance.mark('sea-instantiated');
              receive(instance, compiled);
            });
          }).catch(function (e) {
            fail(say('読み込みに失敗しました。', 'The game could not be loaded.'),
                 'sea.wasm: ' + ((e && e.message) || e));
          });
          return {};
        },
        printErr: function (text) {
          if (!module) errors.push(text);
          console.warn(text);
        },
      });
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
    startDownloads();
    var fonts = document.fonts ? Promise.all([
      document.fonts.load('400 16px "Sea Escape Text"', '海'),
      document.fonts.load('700 16px "Sea Escape Text"', '海'),
      document.fonts.load('400 16px "Sea Escape Latin"', 'A'),
      document.fonts.load('700 16px "Sea Escape Latin"', 'A')]) : Promise.resolve();
    Promise.all([fonts.then(marked('fonts')), loadScript(versioned('sea.js')).then(marked('script')),
                 claim().then(marked('claimed'))]).then(startModule).then(function (m) {
      performance.mark('sea-started');
      module = m;
      window.seaModule = m;
      if (!module._sea_started()) {
        return fail(say('ゲームを始められませんでした。', 'The game could not start.'),
                    errors.join('\n'));
      }
      var code = module.allocateUTF8(language);
      module._sea_language(code, languageAsked ? 1 : 0);
      module._free(code);
      listen();
      wake();
    }).catch(function (e) {
      fail(say('読み込みに失敗しました。', 'The game could not be loaded.'),
           String(e && e.message || e));
    });
  }

  start();
})();
