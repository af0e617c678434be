// SPDX-License-Identifier: MIT
// The save in the browser (a pre-js script after page.js). The game plays in /game, where the
// site's game files are; every save it writes there is copied to /saved, which the browser
// keeps (IndexedDB), so "Download save" and "Continue" still have it after a reload. The game
// does not wait for the browser's storage: it starts as soon as its files are here, the storage
// is opened meanwhile, and a save made before it is open is held and kept once it is.
// "Continue" starts a run that continues the kept save (the program's --continue); "Load save…"
// starts one that continues a file of the player's, which the game checks as it checks every
// save it continues, and which becomes the browser's save once the game has taken it.
'use strict';

(function () {
  const bztrd = Module.bztrd;
  const element = bztrd.element;
  const kSaveName = 'save.bzs';
  const kPlayed = '/game/' + kSaveName;
  const kKept = '/saved/' + kSaveName;
  // A loaded save waits here across the page's new start, until the game has taken or refused it.
  const kLoaded = 'bztrd loaded save';
  let storageReady = false;
  let savedNode = null;
  let held = null;        // the newest save, until the browser's storage has it
  let syncing = false;
  let syncAgain = false;

  bztrd.savesKept = 0;    // writes of the save to the browser's storage that have finished
  const asked = new URLSearchParams(location.search).get('continue');
  bztrd.continuing = asked !== null;
  // Why the browser's storage refused something, for the line that says so.
  const refusal = (error) => (error && error.name === 'QuotaExceededError' ? 'its storage is full'
                                                                            : 'it keeps nothing for this page');
  let loaded = null;
  try {
    if (asked === 'loaded') loaded = JSON.parse(sessionStorage.getItem(kLoaded) || 'null');
    sessionStorage.removeItem(kLoaded);
  } catch (e) {
    // Without the session's storage nothing can have been loaded.
  }
  if (bztrd.continuing) Module.arguments = (Module.arguments || []).concat('--continue');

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
    FS.syncfs(false, synced);
  }

  function synced(error) {
    if (!syncing) return;
    syncing = false;
    if (error) bztrd.tell(`The save could not be kept in this browser: ${refusal(error)}.`);
    else bztrd.savesKept++;
    if (syncAgain) {
      syncAgain = false;
      syncSaved();
    }
  }

  // "Download save" and "Share save" are there while there is a save to give.
  const offerSave = (have) => {
    element('download').disabled = !have;
    element('share').disabled = !have;
  };

  function keep(bytes) {
    held = bytes;
    offerSave(true);
    if (!storageReady) return;
    FS.writeFile(kKept, held);
    held = null;
    element('continue').hidden = false;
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

  // The save a continued game starts from goes where the game reads it.
  function putToContinue(bytes) {
    if (!bytes) return;
    FS.writeFile(kPlayed, bytes);
    savedNode = FS.lookupPath(kPlayed).node;
  }

  // A loaded save the game refuses is named in the game's sentence, which says "save.bzs".
  if (loaded) bztrd.reportPrefix = `${loaded.name} was not loaded: `;

  // The game has taken the save it continues: a loaded one is now the browser's save.
  bztrd.continued = () => {
    bztrd.reportPrefix = '';
    if (!loaded) return;
    keep(new Uint8Array(loaded.bytes));
    bztrd.tell(`${loaded.name} is now the save kept in this browser.`);
  };

  Module.preRun = Module.preRun || [];
  Module.preRun.push(() => {
    FS.mkdir('/saved');
    FS.mount(IDBFS, {}, '/saved');
    // Continuing the kept save needs the storage first; a loaded save does not, and goes to
    // /game once the game files are there, just before the game starts.
    if (loaded) Module.onRuntimeInitialized = () => putToContinue(new Uint8Array(loaded.bytes));
    else if (bztrd.continuing) addRunDependency('saved');
    FS.syncfs(true, (error) => {
      if (error) console.warn('bztrd: the browser keeps no saves here:', error);
      storageReady = true;
      const kept = keptSave();
      offerSave(kept !== null || held !== null);
      element('continue').hidden = kept === null && held === null;
      if (held) keep(held);
      if (bztrd.continuing && !loaded) {
        putToContinue(kept);
        removeRunDependency('saved');
      }
    });
  });

  // The browser's save: the newest, kept or still held; null when there is none.
  bztrd.saveBytes = () => held || keptSave();

  bztrd.onClick('download', () => {
    const bytes = bztrd.saveBytes();
    if (bytes) bztrd.giveFile(new Blob([bytes], {type: 'application/octet-stream'}), kSaveName);
  });

  // A new run of the page, continuing a save when `continuing` is given ('' the kept one,
  // 'loaded' the player's file); the address's ?keys stays.
  const newRun = (continuing) => {
    const asks = new URLSearchParams();
    if (continuing !== undefined) asks.set('continue', continuing);
    const keys = new URLSearchParams(location.search).get('keys');
    if (keys !== null) asks.set('keys', keys);
    const search = asks.toString();
    location.href = location.pathname + (search ? `?${search}` : '');
  };
  bztrd.onClick('continue', () => newRun(''));
  bztrd.startAfresh = () => newRun();

  // Starts the page anew to continue these bytes of a save, named so in what the page says.
  bztrd.continueLoaded = (name, bytes) => {
    try {
      sessionStorage.setItem(kLoaded, JSON.stringify({name, bytes: Array.from(bytes)}));
    } catch (e) {
      bztrd.tell(`${name} could not be loaded: ${refusal(e)}.`);
      return;
    }
    newRun('loaded');
  };

  // "Load save…": the player's file, continued at once.
  const picker = element('load-file');
  bztrd.onClick('load', () => picker.click());
  picker.addEventListener('change', () => {
    const file = picker.files[0];
    picker.value = '';
    if (!file) return;
    // A save is ten short lines; what is far longer is refused by the game all the same.
    const kLongest = 4096;
    file.slice(0, kLongest + 1).arrayBuffer().then(
        (buffer) => bztrd.continueLoaded(file.name, new Uint8Array(buffer)),
        (e) => bztrd.tell(`${file.name} could not be read: ${e.message}`));
  });
})();
