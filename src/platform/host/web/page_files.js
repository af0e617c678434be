// SPDX-License-Identifier: MIT
// The game files that the first picture does not need (Module.laterFiles, [name, path in the
// game's folder]): fetched once the game first waits for a key, so that they do not hold up the
// first picture. Until they are in, the game takes no key (web_host.js), and it opens them only
// after a key: so it never finds one missing, however soon the player presses it.
'use strict';

(function () {
  const bztrd = Module.bztrd;
  let asked = false;

  const fetchFile = ([name, where]) => fetch(name)
      .then((response) => (response.ok ? response.arrayBuffer() : Promise.reject(new Error(`${name}: ${response.status}`))))
      .then((bytes) => FS.writeFile(where, new Uint8Array(bytes)));

  // Called at each of the game's waits for a key; the first one fetches.
  bztrd.fetchLater = () => {
    if (asked) return;
    asked = true;
    Promise.all(Module.laterFiles.map(fetchFile))
        .catch((e) => bztrd.tell(`Some of the game's files could not be loaded (${e.message}).`))
        .then(() => {
          bztrd.laterIn = true;
          for (const f of bztrd.onLaterIn) f();
          if (bztrd.wake) bztrd.wake();
        });
  };
})();
