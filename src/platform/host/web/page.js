// SPDX-License-Identifier: MIT
// The game's web page, run before the game starts (the first of Emscripten's pre-js scripts):
// the state the page's parts share (Module.bztrd), the loading line, the beep, full screen, the
// end of a run and the offline copy of the site. page_screen.js draws the screen, page_input.js
// takes keys and taps, page_gamepad.js a gamepad, page_saves.js keeps the save in the browser.
'use strict';

(function () {
  const element = (id) => document.getElementById(id);
  const stage = element('stage');
  const loading = element('loading');
  let audio = null;

  const bztrd = {
    element,
    keys: [],          // keydown events the game has not taken yet
    wake: null,        // ends the game's sleep early, while it waits for a key
    framesShown: 0,
    resized: true,     // the room for the screen may have changed since the game last looked
    ended: false,
    expecting: null,   // what the game asks for: 'key', 'polled' or 'line' (page_input.js)
    onExpect: [],      // called with the kind whenever it changes
    offered: [],       // the answers the game takes now: [{key, label}] (web_host.js)
    onOffer: [],       // called with the list whenever it changes
    laterIn: false,    // the game files the first picture does not need are in (page_files.js)
    onLaterIn: [],     // called once they are

    // The room for the screen, in device pixels, so that whole multiples stay whole.
    area() {
      const ratio = window.devicePixelRatio || 1;
      return {width: Math.floor(stage.clientWidth * ratio), height: Math.floor(stage.clientHeight * ratio)};
    },

    // The sound may only start from the player's own action: the first key or tap starts it.
    wakeSound() {
      if (!audio && window.AudioContext) audio = new AudioContext();
    },

    // The PC speaker's beep: a square wave of 800 Hz for a quarter second.
    beep() {
      if (!audio) return;
      const tone = audio.createOscillator();
      const level = audio.createGain();
      tone.type = 'square';
      tone.frequency.value = 800;
      level.gain.value = 0.1;
      tone.connect(level).connect(audio.destination);
      tone.start();
      tone.stop(audio.currentTime + 0.25);
    },

    expect(kind) {
      bztrd.expecting = kind;
      for (const f of bztrd.onExpect) f(kind);
    },

    offer(list) {
      bztrd.offered = list;
      for (const f of bztrd.onOffer) f(list);
    },

    // The end of a run: the last frame stays; the page leaves full screen and offers a new run
    // where the player can see it.
    runEnded(report) {
      bztrd.keepSave();
      if (report) bztrd.tell((bztrd.reportPrefix || '') + report);
      bztrd.ended = true;
      bztrd.expect(null);
      if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
      const again = element('again');
      again.hidden = false;
      again.scrollIntoView({block: 'nearest'});
      again.focus();
    },

    // The whole page goes full screen, so that the touch controls and the buttons come along.
    toggleFullScreen() {
      if (document.fullscreenElement) {
        document.exitFullscreen().catch(() => {});
        return;
      }
      document.documentElement.requestFullscreen().then(() => {
        // Where the browser lets the page have Escape in full screen, it goes to the game, and
        // holding it leaves full screen.
        if (navigator.keyboard && navigator.keyboard.lock) {
          navigator.keyboard.lock(['Escape']).then(() => {
            bztrd.tell('Full screen: Escape goes to the game; hold Escape to leave full screen.');
          }, () => bztrd.tell('Full screen: Escape leaves full screen; the pad\'s Esc ends the game.'));
        } else {
          bztrd.tell('Full screen: Escape leaves full screen; the pad\'s Esc ends the game.');
        }
      }, () => {});
    },

    // A line of the page's own for the player (a refused save, full screen's Escape).
    tell(text) {
      element('message').textContent = text;
    },
  };
  Module.bztrd = bztrd;

  // The loading line: what has arrived of the game's files, until the first frame.
  const progress = {};
  bztrd.loaded = (name, done, total) => {
    progress[name] = {done, total};
    let have = 0, all = 0;
    for (const part of Object.values(progress)) {
      have += part.done;
      all += Math.max(part.total, part.done);
    }
    if (!bztrd.framesShown && all > 0)
      loading.textContent = `Loading the game… ${Math.round(have / 1024)} of ${Math.round(all / 1024)} KiB`;
  };
  // The game files' package notes its progress in Module.dataFileDownloads (Module.setStatus
  // would hear of it too, but would hold up the start by a timer's turn).
  const watchData = () => {
    if (bztrd.framesShown) return;
    for (const part of Object.values(Module.dataFileDownloads || {})) bztrd.loaded('data', part.loaded, part.total);
    requestAnimationFrame(watchData);
  };
  requestAnimationFrame(watchData);
  // The offline copy is made once the game's later files are in too (page_files.js), so that it
  // takes them from the browser's cache and each file is fetched once.
  bztrd.firstFrame = () => {
    loading.hidden = true;
  };
  bztrd.onLaterIn.push(() => registerWorker());

  // The game's code, fetched with its progress shown and compiled as it arrives.
  Module.instantiateWasm = (imports, done) => {
    fetch('bztrd.wasm').then((response) => {
      const total = Number(response.headers.get('Content-Length')) || 0;
      let have = 0;
      const counted = response.body && new ReadableStream({
        start(controller) {
          const reader = response.body.getReader();
          const pump = () => reader.read().then(({done: finished, value}) => {
            if (finished) {
              controller.close();
              return;
            }
            have += value.length;
            // Compressed in transit, the length is the compressed one: the bar stops at full.
            bztrd.loaded('code', have, Math.max(total, have));
            controller.enqueue(value);
            pump();
          }, (e) => controller.error(e));
          pump();
        },
      });
      const wasm = counted ? new Response(counted, {headers: {'Content-Type': 'application/wasm'}}) : response;
      return WebAssembly.instantiateStreaming(wasm, imports);
    }).then((result) => done(result.instance, result.module), (e) => {
      loading.textContent = 'The game could not be loaded: ' + e.message;
    });
    return {};
  };

  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.log(text);

  // After a first visit, the site's files are kept by the browser (sw.js), so the game starts
  // without a network. Not where service workers are missing or the page is a file.
  function registerWorker() {
    if (!('serviceWorker' in navigator) || location.protocol === 'file:') return;
    navigator.serviceWorker.register('sw.js').catch((e) => console.warn('bztrd: no offline copy:', e.message));
  }

  const resized = () => {
    bztrd.resized = true;
    if (bztrd.wake) bztrd.wake();
  };
  window.addEventListener('resize', resized);
  document.addEventListener('fullscreenchange', () => {
    if (!document.fullscreenElement) {
      if (navigator.keyboard && navigator.keyboard.unlock) navigator.keyboard.unlock();
      if (element('message').textContent.startsWith('Full screen:')) bztrd.tell('');
    }
    resized();
  });

  // A small screen starts with the how-to folded, so that the game fits.
  if (window.matchMedia('(max-width: 700px), (max-height: 500px)').matches) element('help').open = false;

  // The buttons give the focus back to the screen, so that keys keep going to the game.
  bztrd.onClick = (id, action) => element(id).addEventListener('click', (event) => {
    bztrd.wakeSound();
    action(event);
    if (!bztrd.ended && document.activeElement === event.currentTarget) bztrd.focusScreen();
  });
  bztrd.focusScreen = () => element('screen').focus({preventScroll: true});
  bztrd.onClick('fullscreen', bztrd.toggleFullScreen);
  bztrd.onClick('again', () => bztrd.startAfresh());
  bztrd.onClick('screenshot', () => bztrd.frameCanvas().toBlob((png) => bztrd.giveFile(png, 'bztrd.png'), 'image/png'));

  // Gives the player a file to keep.
  bztrd.giveFile = (blob, name) => {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  };
})();
