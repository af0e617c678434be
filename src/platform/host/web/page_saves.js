// SPDX-License-Identifier: MIT
// The save in the browser (a pre-js script after page.js). The game plays in /game, where the
// site's game files are; every save it writes there is copied to /saved, which the browser
// keeps (IndexedDB), so "Download save" still has it after a reload. The game does not wait for
// the browser's storage: it starts as soon as its files are here, the storage is opened
// meanwhile, and a save made before it is open is held and kept once it is.
'use strict';

(function () {
  const bztrd = Module.bztrd;
  const element = bztrd.element;
  const kSaveName = 'save.bzs';
  const kPlayed = '/game/' + kSaveName;
  const kKept = '/saved/' + kSaveName;
  let storageReady = false;
  let savedNode = null;
  let held = null;        // the newest save, until the browser's storage has it
  let syncing = false;
  let syncAgain = false;

  bztrd.savesKept = 0;    // writes of the save to the browser's storage that have finished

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

  function keep(bytes) {
    held = bytes;
    element('download').disabled = false;
    if (!storageReady) return;
    FS.writeFile(kKept, held);
    held = null;
    syncSaved();
  }

  // Called whenever the game polls: a save file written since is kept.
  bztrd.keepSave = () => {
    let node;
    try {
      node = FS.lookupPath(kPlayed).node;
    } catch (e) {
      return;
    }
    if (node === savedNode) return;
    savedNode = node;
    keep(FS.readFile(kPlayed));
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    FS.mkdir('/saved');
    FS.mount(IDBFS, {}, '/saved');
    FS.syncfs(true, (error) => {
      if (error) console.warn('bztrd: the browser keeps no saves here:', error);
      storageReady = true;
      bztrd.storageReady = true;
      const kept = keptSave();
      element('download').disabled = kept === null && held === null;
      if (held) keep(held);
    });
  });

  bztrd.onClick('download', () => {
    const bytes = held || keptSave();
    if (bytes) bztrd.offer(new Blob([bytes], {type: 'application/octet-stream'}), kSaveName);
  });

  // A new run, from the start.
  bztrd.startAfresh = () => {
    location.href = location.pathname;
  };
})();
