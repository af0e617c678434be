// SPDX-License-Identifier: MIT
// The page's side of the web host (an Emscripten JavaScript library): the screen, the queue of
// keydown events, the sleeps in the browser's event loop, the beep and the kept save file.
// The page's scripts (page*.js) fill Module.bztrd.keys and draw the screen.
mergeInto(LibraryManager.library, {
  bztrd_show: function (rgba, frameWidth, frameHeight, x, y, width, height) {
    const pixels = new Uint8ClampedArray(HEAPU8.buffer, rgba, width * height * 4);
    Module.bztrd.draw(pixels, frameWidth, frameHeight, x, y, width, height);
  },

  bztrd_cursor: function (x, y, width, height, rgb, sinceMs, cycleMs) {
    Module.bztrd.cursor(x, y, width, height, rgb, sinceMs, cycleMs);
  },

  bztrd_place: function (width, height, scaleX, scaleY, smooth) {
    Module.bztrd.place(width, height, scaleX, scaleY, smooth);
  },

  bztrd_area: function (width, height, cssPixel) {
    const bztrd = Module.bztrd;
    if (!bztrd.resized) return false;
    bztrd.resized = false;
    const area = bztrd.area();
    const ratio = window.devicePixelRatio || 1;
    HEAP32[width >> 2] = area.width;
    HEAP32[height >> 2] = area.height;
    HEAP32[cssPixel >> 2] = Number.isInteger(ratio) ? ratio : 1;
    return true;
  },

  // No key is taken until the game's later files are in (page_files.js): the game opens them
  // only after a key.
  bztrd_take_key: function (code, codeSize, key, keySize) {
    const bztrd = Module.bztrd;
    if (!bztrd.laterIn) return -1;
    const press = bztrd.keys.shift();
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
      if (untilKey) bztrd.fetchLater();
      if (untilKey && bztrd.keys.length > 0 && bztrd.laterIn) {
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

  // What the game asks for: 0 any key, 1 polled keys, 2 a typed line (InputKind).
  bztrd_expect: function (kind) {
    Module.bztrd.expect(['key', 'polled', 'line'][kind]);
  },

  // The answers the game takes now, as a list of {key, label} handed to Module.bztrd.offer each
  // time it changes: key is the line that gives the answer ("1", "p"), typed and then Enter; the
  // key "\r" is Enter alone (a wait that takes any line). An empty list: nothing is offered.
  bztrd_offer: function (keys, labels, count) {
    const list = [];
    for (let i = 0; i < count; ++i)
      list.push({key: UTF8ToString(HEAPU32[(keys >> 2) + i]), label: UTF8ToString(HEAPU32[(labels >> 2) + i])});
    Module.bztrd.offer(list);
  },

  bztrd_text: function (said, shown) {
    Module.bztrd.text(UTF8ToString(said), shown ? UTF8ToString(shown) : null);
  },

  bztrd_screen: function (label, summary) {
    Module.bztrd.screen(UTF8ToString(label), UTF8ToString(summary));
  },

  bztrd_beep: function () {
    Module.bztrd.beep();
  },

  bztrd_keep_save: function () {
    Module.bztrd.keepSave();
  },

  bztrd_run_ended: function (report) {
    Module.bztrd.runEnded(UTF8ToString(report));
  },

  bztrd_continued: function () {
    Module.bztrd.continued();
  },

  bztrd_link_holds: function (health, experience, row, column) {
    Module.bztrd.linkHolds({health, experience, row, column});
  },

  bztrd_link_refused: function (refusal) {
    Module.bztrd.linkRefused(UTF8ToString(refusal));
  },
});
