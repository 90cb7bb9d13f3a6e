// The browser's side of src/backends/web/browser.h: Canvas 2D on the page's canvas, text through
// the browser's text engine in the bundled face, pictures through its PNG decoder, and the
// browser's storage. Linked into the module with --js-library; `Module.canvas` is the page's
// canvas.

mergeInto(LibraryManager.library, {
  $seaPage: {
    // The bundled Japanese face first; emoji fall through to the colour emoji the system has.
    textFamily: '"Sea Escape Text", "Noto Color Emoji", sans-serif',
    // English: the bundled Latin face first, the Japanese one for what it lacks (arrows, stars).
    latinFamily: '"Sea Escape Latin", "Sea Escape Text", "Noto Color Emoji", sans-serif',
    emojiFamily: '"Noto Color Emoji", sans-serif',
    // Emoji are drawn at this pixel size once and scaled, as the desktop scales its bitmaps.
    emojiSize: 128,
    storagePrefix: 'sea-escape:',
    // The player's settings, one JSON object under a key of their own, apart from the progress.
    settingsKey: 'sea-escape-settings',
    // Where a damaged stored value is kept aside, out of the game's keys.
    damagedPrefix: 'sea-escape-damaged:',
    ctx: null,
    clipped: false,
    font: '',
    // Made on first use: the library's objects are written out as source, and a Map would not be.
    emoji: null,
    metrics: null,
    // Picture number to {name, bitmap (null until decoded), tinted: tint to canvas}.
    pictures: null,
    decoded: 0,
    // Tinted copies kept per picture; more start its copies afresh.
    tintsPerPicture: 8,
    context: function () {
      if (!seaPage.ctx) seaPage.ctx = Module['canvas'].getContext('2d', {alpha: false});
      return seaPage.ctx;
    },
    byte: function (v) {
      return Math.round(Math.min(Math.max(v, 0), 1) * 255);
    },
    // A colour without its opacity, as 'r,g,b' in bytes: what tinted copies are kept by.
    tintKey: function (r, g, b) {
      return seaPage.byte(r) + ',' + seaPage.byte(g) + ',' + seaPage.byte(b);
    },
    colour: function (r, g, b, a) {
      return 'rgba(' + seaPage.tintKey(r, g, b) + ',' + Math.min(Math.max(a, 0), 1) + ')';
    },
    canvasOf: function (w, h) {
      var canvas = document.createElement('canvas');
      canvas.width = w;
      canvas.height = h;
      return canvas;
    },
    setFont: function (ctx, pixelSize, bold, latin) {
      var font = (bold ? 'bold ' : '') + pixelSize + 'px ' +
                 (latin ? seaPage.latinFamily : seaPage.textFamily);
      if (font !== seaPage.font) {
        ctx.font = font;
        seaPage.font = font;
      }
    },
    // The emoji drawn once at the reference size, in a colour multiplied into them.
    emojiImage: function (text, tint) {
      var key = tint + ' ' + text;
      if (!seaPage.emoji) seaPage.emoji = new Map();
      var cached = seaPage.emoji.get(key);
      if (cached) return cached;
      var probe = seaPage.context();
      probe.font = seaPage.emojiSize + 'px ' + seaPage.emojiFamily;
      seaPage.font = '';
      var m = probe.measureText(text);
      var ascent = m.fontBoundingBoxAscent || seaPage.emojiSize * 0.95;
      var descent = m.fontBoundingBoxDescent || seaPage.emojiSize * 0.25;
      var w = Math.max(1, Math.ceil(m.width)), h = Math.max(1, Math.ceil(ascent + descent));
      var image = seaPage.canvasOf(w, h);
      var ctx = image.getContext('2d');
      ctx.font = probe.font;
      ctx.textBaseline = 'alphabetic';
      ctx.fillText(text, 0, ascent);
      if (tint !== '255,255,255') {
        ctx.globalCompositeOperation = 'multiply';
        ctx.fillStyle = 'rgb(' + tint + ')';
        ctx.fillRect(0, 0, w, h);
        ctx.globalCompositeOperation = 'destination-in';
        ctx.fillText(text, 0, ascent);
      }
      cached = {image: image, w: w, h: h};
      if (seaPage.emoji.size > 512) seaPage.emoji.clear();
      seaPage.emoji.set(key, cached);
      return cached;
    },
    // The picture with its colours multiplied by a tint and its transparency kept, as the
    // desktop's texture colour modulation does. Multiplying the canvas by the tint alone would
    // lighten pixels that are partly transparent, so the picture's own colours are first taken
    // out of its premultiplied ones: laid on black, then divided by each pixel's opacity with
    // color-dodge against a grey of its transparency.
    tintedPicture: function (picture, tint) {
      var cached = picture.tinted.get(tint);
      if (cached) return cached;
      var bitmap = picture.bitmap, w = bitmap.width, h = bitmap.height;
      var clearness = seaPage.canvasOf(w, h);
      var c = clearness.getContext('2d');
      c.fillStyle = '#fff';
      c.fillRect(0, 0, w, h);
      c.globalCompositeOperation = 'destination-out';
      c.drawImage(bitmap, 0, 0);
      c.globalCompositeOperation = 'destination-over';
      c.fillStyle = '#000';
      c.fillRect(0, 0, w, h);
      var image = seaPage.canvasOf(w, h);
      var ctx = image.getContext('2d');
      ctx.fillStyle = '#000';
      ctx.fillRect(0, 0, w, h);
      ctx.drawImage(bitmap, 0, 0);
      ctx.globalCompositeOperation = 'color-dodge';
      ctx.drawImage(clearness, 0, 0);
      ctx.globalCompositeOperation = 'multiply';
      ctx.fillStyle = 'rgb(' + tint + ')';
      ctx.fillRect(0, 0, w, h);
      ctx.globalCompositeOperation = 'destination-in';
      ctx.drawImage(bitmap, 0, 0);
      if (picture.tinted.size >= seaPage.tintsPerPicture) picture.tinted.clear();
      picture.tinted.set(tint, image);
      return image;
    },
    roundRect: function (ctx, x, y, w, h, radius) {
      var r = Math.max(0, Math.min(radius, w / 2, h / 2));
      ctx.moveTo(x + r, y);
      ctx.arcTo(x + w, y, x + w, y + h, r);
      ctx.arcTo(x + w, y + h, x, y + h, r);
      ctx.arcTo(x, y + h, x, y, r);
      ctx.arcTo(x, y, x + w, y, r);
      ctx.closePath();
    },
    paint: function (ctx, thickness, r, g, b, a) {
      if (thickness > 0) {
        ctx.lineWidth = thickness;
        ctx.strokeStyle = seaPage.colour(r, g, b, a);
        ctx.stroke();
      } else {
        ctx.fillStyle = seaPage.colour(r, g, b, a);
        ctx.fill();
      }
    },
    // Why the browser refused a write, as the player is told it.
    storageFailure: function (e) {
      var name = (e && e.name) || String(e);
      var full = name === 'QuotaExceededError' || name === 'NS_ERROR_DOM_QUOTA_REACHED' ||
                 (e && e.code === 22);
      return allocateUTF8((full ? 'storage full' : 'storage turned off') +
                          ': the browser refused to store it (' + name + ')');
    },
    // Writes go through here: none once another tab has taken the game over (the page's
    // script says so, or the tab that owns the game is no longer this one).
    write: function (change) {
      var tab = Module['seaTab'];
      try {
        if (tab && !tab.owns()) {
          return allocateUTF8('the game is open in another tab: this tab no longer saves');
        }
        change(window.localStorage);
        return 0;
      } catch (e) {
        return seaPage.storageFailure(e);
      }
    },
  },

  sea_canvas_begin__deps: ['$seaPage'],
  sea_canvas_begin: function (width, height) {
    var canvas = Module['canvas'];
    if (canvas.width !== width || canvas.height !== height) {
      canvas.width = width;
      canvas.height = height;
      seaPage.clipped = false;
    }
    var ctx = seaPage.context();
    if (seaPage.clipped) ctx.restore();
    seaPage.clipped = false;
    seaPage.font = '';
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.globalCompositeOperation = 'source-over';
    ctx.lineJoin = 'miter';
    ctx.miterLimit = 4;
    ctx.lineCap = 'butt';
    ctx.imageSmoothingEnabled = true;
    ctx.imageSmoothingQuality = 'medium';
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, width, height);
  },

  sea_canvas_clip__deps: ['$seaPage'],
  sea_canvas_clip: function (x, y, w, h) {
    var ctx = seaPage.context();
    if (seaPage.clipped) ctx.restore();
    ctx.save();
    ctx.beginPath();
    ctx.rect(x, y, w, h);
    ctx.clip();
    seaPage.clipped = true;
    seaPage.font = '';
  },

  sea_canvas_shape__deps: ['$seaPage'],
  sea_canvas_shape: function (shape, x, y, w, h, radius, thickness, r, g, b, a) {
    var ctx = seaPage.context();
    if (shape === 0 && thickness <= 0) {
      ctx.fillStyle = seaPage.colour(r, g, b, a);
      ctx.fillRect(x, y, w, h);
      return;
    }
    ctx.beginPath();
    if (shape === 0) {
      ctx.rect(x, y, w, h);
    } else if (shape === 1) {
      seaPage.roundRect(ctx, x, y, w, h, radius);
    } else {
      ctx.ellipse(x + w / 2, y + h / 2, Math.max(w / 2, 0), Math.max(h / 2, 0), 0, 0, 2 * Math.PI);
    }
    seaPage.paint(ctx, thickness, r, g, b, a);
  },

  sea_canvas_path__deps: ['$seaPage'],
  sea_canvas_path: function (xy, count, closed, thickness, r, g, b, a) {
    if (count < 2) return;
    var ctx = seaPage.context();
    var p = HEAPF32.subarray(xy >> 2, (xy >> 2) + 2 * count);
    ctx.beginPath();
    ctx.moveTo(p[0], p[1]);
    for (var k = 1; k < count; ++k) ctx.lineTo(p[2 * k], p[2 * k + 1]);
    if (closed) ctx.closePath();
    if (closed || thickness > 0) seaPage.paint(ctx, thickness, r, g, b, a);
  },

  sea_text_width__deps: ['$seaPage'],
  sea_text_width: function (text, pixelSize, bold, latin) {
    var ctx = seaPage.context();
    seaPage.setFont(ctx, pixelSize, bold, latin);
    return ctx.measureText(UTF8ToString(text)).width;
  },

  sea_text_metrics__deps: ['$seaPage'],
  sea_text_metrics: function (pixelSize, bold, ascentOut, descentOut) {
    var key = pixelSize + (bold ? 'b' : 'r');
    if (!seaPage.metrics) seaPage.metrics = new Map();
    var m = seaPage.metrics.get(key);
    if (!m) {
      var ctx = seaPage.context();
      seaPage.setFont(ctx, pixelSize, bold);
      var t = ctx.measureText('海');
      // The face's own line metrics, should the browser not report them.
      m = {ascent: t.fontBoundingBoxAscent || 1.16 * pixelSize,
           descent: t.fontBoundingBoxDescent || 0.288 * pixelSize};
      seaPage.metrics.set(key, m);
    }
    HEAPF32[ascentOut >> 2] = m.ascent;
    HEAPF32[descentOut >> 2] = m.descent;
  },

  sea_canvas_text__deps: ['$seaPage'],
  sea_canvas_text: function (text, x, y, pixelSize, bold, latin, r, g, b, a) {
    var ctx = seaPage.context();
    seaPage.setFont(ctx, pixelSize, bold, latin);
    ctx.textBaseline = 'alphabetic';
    ctx.fillStyle = seaPage.colour(r, g, b, a);
    ctx.fillText(UTF8ToString(text), x, y);
  },

  sea_canvas_emoji__deps: ['$seaPage'],
  sea_canvas_emoji: function (text, x, y, w, h, r, g, b, a) {
    var e = seaPage.emojiImage(UTF8ToString(text), seaPage.tintKey(r, g, b));
    var scale = Math.min(w / e.w, h / e.h);
    if (!(scale > 0)) return;
    var ctx = seaPage.context();
    ctx.globalAlpha = Math.min(Math.max(a, 0), 1);
    ctx.drawImage(e.image, x + (w - e.w * scale) / 2, y + (h - e.h * scale) / 2, e.w * scale,
                  e.h * scale);
    ctx.globalAlpha = 1;
  },

  sea_picture_add__deps: ['$seaPage'],
  sea_picture_add: function (number, bytes, size, name) {
    if (!seaPage.pictures) seaPage.pictures = new Map();
    var picture = {name: UTF8ToString(name), bitmap: null, tinted: new Map()};
    seaPage.pictures.set(number, picture);
    var png = new Blob([HEAPU8.slice(bytes, bytes + size)], {type: 'image/png'});
    createImageBitmap(png).then(function (bitmap) {
      picture.bitmap = bitmap;
      ++seaPage.decoded;
      // A still page sleeps: the picture's arrival is worth a frame.
      if (Module['seaWake']) Module['seaWake']();
    }, function (e) {
      console.warn('sea-escape: warning: the image \'' + picture.name + '\' cannot be drawn: ' +
                   ((e && e.message) || e));
    });
  },

  sea_pictures_decoded__deps: ['$seaPage'],
  sea_pictures_decoded: function () {
    return seaPage.decoded;
  },

  sea_canvas_picture__deps: ['$seaPage'],
  sea_canvas_picture: function (number, x, y, w, h, r, g, b, a) {
    var picture = seaPage.pictures && seaPage.pictures.get(number);
    if (!picture || !picture.bitmap || !(w > 0 && h > 0)) return;
    var tint = seaPage.tintKey(r, g, b);
    var image = tint === '255,255,255' ? picture.bitmap : seaPage.tintedPicture(picture, tint);
    var ctx = seaPage.context();
    ctx.globalAlpha = Math.min(Math.max(a, 0), 1);
    ctx.drawImage(image, x, y, w, h);
    ctx.globalAlpha = 1;
  },

  sea_storage_get__deps: ['$seaPage'],
  sea_storage_get: function (key) {
    try {
      var v = window.localStorage.getItem(seaPage.storagePrefix + UTF8ToString(key));
      // A damaged value left in place (the store was too full to set it aside) reads as absent.
      return v === '1' ? 1 : v === '0' ? 0 : -1;
    } catch (e) {
      return -1;
    }
  },

  sea_storage_set__deps: ['$seaPage'],
  sea_storage_set: function (key, value) {
    var name = seaPage.storagePrefix + UTF8ToString(key);
    return seaPage.write(function (store) { store.setItem(name, value ? '1' : '0'); });
  },

  sea_storage_remove__deps: ['$seaPage'],
  sea_storage_remove: function (key) {
    var name = seaPage.storagePrefix + UTF8ToString(key);
    return seaPage.write(function (store) { store.removeItem(name); });
  },

  sea_storage_set_damaged_aside__deps: ['$seaPage'],
  sea_storage_set_damaged_aside: function () {
    var moved = [];
    try {
      var store = window.localStorage, names = [];
      for (var k = 0; k < store.length; ++k) {
        var name = store.key(k);
        if (name && name.indexOf(seaPage.storagePrefix) === 0) names.push(name);
      }
      names.forEach(function (name) {
        var value = store.getItem(name);
        if (value === '1' || value === '0' || value === null) return;
        var key = name.substring(seaPage.storagePrefix.length);
        var aside = seaPage.damagedPrefix + key;
        var entry = {key: key, value: JSON.stringify(value.substring(0, 40)), aside: aside};
        try {
          store.setItem(aside, value);
          store.removeItem(name);
        } catch (e) {
          entry.aside = name + ' (left in place, read as absent: ' + ((e && e.name) || e) + ')';
        }
        moved.push(entry);
      });
    } catch (e) {
    }
    return allocateUTF8(JSON.stringify(moved));
  },

  sea_storage_entries__deps: ['$seaPage'],
  sea_storage_entries: function () {
    var entries = {};
    try {
      var store = window.localStorage;
      for (var k = 0; k < store.length; ++k) {
        var key = store.key(k);
        var value = store.getItem(key);
        if (key && key.indexOf(seaPage.storagePrefix) === 0 && (value === '1' || value === '0'))
          entries[key.substring(seaPage.storagePrefix.length)] = value === '1';
      }
    } catch (e) {
    }
    return allocateUTF8(JSON.stringify(entries));
  },

  sea_settings_load__deps: ['$seaPage'],
  sea_settings_load: function () {
    var text = '{}';
    try {
      text = window.localStorage.getItem(seaPage.settingsKey) || '{}';
    } catch (e) {
    }
    return allocateUTF8(text);
  },

  sea_settings_save__deps: ['$seaPage'],
  sea_settings_save: function (json) {
    var text = UTF8ToString(json);
    return seaPage.write(function (store) { store.setItem(seaPage.settingsKey, text); });
  },
});
