// SPDX-License-Identifier: MIT
// The game's web page, run before the game starts (Emscripten's pre-js): the canvas, the keys,
// the buttons, the beep, and the save file kept in the browser's storage (IndexedDB).
// The game plays in /game, where the site's game files are; every save it writes there is
// copied to /saved, which the browser keeps, so "Download save" still has it after a reload.
'use strict';

(function () {
  const canvas = document.getElementById('screen');
  const stage = document.getElementById('stage');
  const button = (id) => document.getElementById(id);
  const kSaveName = 'save.bzs';
  const kKept = '/saved/' + kSaveName;
  let audio = null;
  let savedNode = null;
  let syncing = false;
  let syncAgain = false;

  function offer(blob, name) {
    const link = document.createElement('a');
    link.href = URL.createObjectURL(blob);
    link.download = name;
    link.click();
    setTimeout(() => URL.revokeObjectURL(link.href), 10000);
  }

  function keptSave() {
    try {
      return FS.readFile(kKept);
    } catch (e) {
      return null;
    }
  }

  // Writes /saved back to IndexedDB; a save made while that runs is written after it.
  function syncSaved() {
    if (syncing) {
      syncAgain = true;
      return;
    }
    syncing = true;
    FS.syncfs(false, (error) => {
      syncing = false;
      if (error) console.warn('bztrd: the save could not be kept in the browser:', error);
      else bztrd.savesKept++;
      if (syncAgain) {
        syncAgain = false;
        syncSaved();
      }
    });
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) document.exitFullscreen().catch(() => {});
    else stage.requestFullscreen().catch(() => {});
  }

  const bztrd = {
    keys: [],          // keydown events the game has not taken yet
    wake: null,        // ends the game's sleep early, while it waits for a key
    framesShown: 0,
    savesKept: 0,      // writes of the save to the browser's storage that have finished
    resized: true,     // the room for the canvas may have changed since the game last looked
    ended: false,

    // The room for the canvas, in device pixels, so that whole multiples stay whole.
    area() {
      const ratio = window.devicePixelRatio || 1;
      return {width: Math.floor(stage.clientWidth * ratio), height: Math.floor(stage.clientHeight * ratio)};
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

    // Called whenever the game polls: a save file written since is kept.
    keepSave() {
      let node;
      try {
        node = FS.lookupPath('/game/' + kSaveName).node;
      } catch (e) {
        return;
      }
      if (node === savedNode) return;
      savedNode = node;
      FS.writeFile(kKept, FS.readFile('/game/' + kSaveName));
      button('download').disabled = false;
      syncSaved();
    },

    runEnded() {
      bztrd.keepSave();
      bztrd.ended = true;
      button('again').hidden = false;
      button('again').focus();
    },
  };

  Module.canvas = canvas;
  Module.bztrd = bztrd;
  Module.preRun = Module.preRun || [];
  Module.preRun.push(function () {
    FS.mkdir('/saved');
    FS.mount(IDBFS, {}, '/saved');
    addRunDependency('saved');
    FS.syncfs(true, (error) => {
      if (error) console.warn('bztrd: the browser keeps no saves here:', error);
      button('download').disabled = keptSave() === null;
      removeRunDependency('saved');
    });
  });
  Module.print = (text) => console.log(text);
  Module.printErr = (text) => console.log(text);

  window.addEventListener('keydown', (event) => {
    if (bztrd.ended) return;
    // The sound may only start from the player's own action.
    if (!audio && window.AudioContext) audio = new AudioContext();
    if (event.key === 'Enter' && event.altKey) {
      event.preventDefault();
      if (!event.repeat) toggleFullScreen();
      return;
    }
    if (event.key === 'F12' || event.metaKey) return;  // the browser's own
    event.preventDefault();
    const modifiers = (event.shiftKey ? 1 : 0) | (event.ctrlKey ? 2 : 0) | (event.altKey ? 4 : 0);
    bztrd.keys.push({code: event.code, key: event.key, modifiers: modifiers});
    if (bztrd.wake) bztrd.wake();
  }, true);
  const resized = () => {
    bztrd.resized = true;
    if (bztrd.wake) bztrd.wake();
  };
  window.addEventListener('resize', resized);
  document.addEventListener('fullscreenchange', resized);

  // The buttons give the focus back, so that keys keep going to the game.
  const onClick = (id, action) => button(id).addEventListener('click', (event) => {
    event.currentTarget.blur();
    action();
  });
  onClick('download', () => {
    const bytes = keptSave();
    if (bytes) offer(new Blob([bytes], {type: 'application/octet-stream'}), kSaveName);
  });
  onClick('screenshot', () => canvas.toBlob((png) => offer(png, 'bztrd.png'), 'image/png'));
  onClick('fullscreen', toggleFullScreen);
  onClick('again', () => location.reload());
})();
