// SPDX-License-Identifier: MIT
// The page's side of the web host (an Emscripten JavaScript library): the canvas, the queue of
// keydown events, the sleeps in the browser's event loop, the beep and the kept save file.
// The page's script (site/page.js) fills Module.bztrd.keys and names the canvas.
mergeInto(LibraryManager.library, {
  bztrd_show: function (rgba, frameWidth, frameHeight, x, y, width, height) {
    const canvas = Module.canvas;
    if (canvas.width !== frameWidth || canvas.height !== frameHeight) {
      canvas.width = frameWidth;
      canvas.height = frameHeight;
    }
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    // An opaque canvas, drawn without waiting for the page's next frame: the browser then shows
    // a small change (the blinking cursor) at half the cost on the page's thread.
    Module.bztrd.context = Module.bztrd.context || canvas.getContext('2d', {alpha: false, desynchronized: true});
    Module.bztrd.context.putImageData(new ImageData(pixels, width, height), x, y);
    Module.bztrd.framesShown++;
  },

  bztrd_place: function (width, height) {
    const ratio = window.devicePixelRatio || 1;
    Module.canvas.style.width = width / ratio + 'px';
    Module.canvas.style.height = height / ratio + 'px';
  },

  bztrd_area: function (width, height) {
    const bztrd = Module.bztrd;
    if (!bztrd.resized) return false;
    bztrd.resized = false;
    const area = bztrd.area();
    HEAP32[width >> 2] = area.width;
    HEAP32[height >> 2] = area.height;
    return true;
  },

  bztrd_take_key: function (code, codeSize, key, keySize) {
    const press = Module.bztrd.keys.shift();
    if (!press) return -1;
    stringToUTF8(press.code, code, codeSize);
    stringToUTF8(press.key, key, keySize);
    return press.modifiers;
  },

  // Sleeps until the time is up or, with untilKey, until a key or a resize wakes it. A sleep of
  // 0 only lets the browser have its turn (a message, which is not held back as timers are).
  bztrd_wait: function (ms, untilKey) {
    Asyncify.handleSleep(function (wakeUp) {
      const bztrd = Module.bztrd;
      let timer = 0;
      const done = function () {
        clearTimeout(timer);
        bztrd.wake = null;
        wakeUp();
      };
      if (untilKey && bztrd.keys.length > 0) {
        Promise.resolve().then(done);
        return;
      }
      if (untilKey) bztrd.wake = done;
      if (ms <= 0) {
        const channel = new MessageChannel();
        channel.port1.onmessage = done;
        channel.port2.postMessage(0);
      } else {
        timer = setTimeout(done, ms);
      }
    });
  },

  bztrd_beep: function () {
    Module.bztrd.beep();
  },

  bztrd_keep_save: function () {
    Module.bztrd.keepSave();
  },

  bztrd_run_ended: function () {
    Module.bztrd.runEnded();
  },
});
