// SPDX-License-Identifier: MIT
// A save that travels in a link (a pre-js script after page_saves.js): "Share save" gives the
// page's own address with the save's bytes in base64url after "#save=" (a fragment, which no
// server is sent), copied to the clipboard or shown to copy. A page opened with such a link has
// the game check its save as one it continues (web_main.cpp's --look-at); it then offers
// "Continue this save", saying what the save holds, and asks before the browser's own save is
// replaced; a save the game refuses is refused with its sentence, and nothing changes.
'use strict';

(function () {
  const bztrd = Module.bztrd;
  const element = bztrd.element;
  const kFragment = '#save=';
  const linked = location.hash.startsWith(kFragment) ? location.href : null;

  const toBase64url = (bytes) =>
    btoa(String.fromCharCode(...bytes)).replace(/\+/g, '-').replace(/\//g, '_').replace(/=+$/, '');
  const fromBase64url = (text) =>
    Uint8Array.from(atob(text.replace(/-/g, '+').replace(/_/g, '/')), (c) => c.charCodeAt(0));

  // The page's own address, without what a visit added to it.
  bztrd.saveLink = (bytes) => location.origin + location.pathname + kFragment + toBase64url(bytes);

  bztrd.onClick('share', () => {
    const bytes = bztrd.saveBytes();
    if (!bytes) return;
    const link = bztrd.saveLink(bytes);
    const box = element('link-box');
    const field = element('link');
    const show = (why) => {
      field.value = link;
      box.hidden = false;
      bztrd.tell(why);
      field.focus();
      field.select();
    };
    if (!navigator.clipboard || !navigator.clipboard.writeText) {
      show('The browser gives the page no clipboard: copy the link below.');
      return;
    }
    navigator.clipboard.writeText(link).then(() => {
      box.hidden = true;
      bztrd.tell('The link to your save is copied: open it in any browser to play on from it.');
    }, () => show('The browser did not let the page copy the link: copy it below.'));
  });

  // A link opened in a tab that shows the page already changes only the fragment: the page
  // starts anew to look at its save.
  window.addEventListener('hashchange', () => {
    if (location.hash.startsWith(kFragment)) location.reload();
  });

  if (!linked) return;
  if (!bztrd.continuing) Module.arguments = (Module.arguments || []).concat('--look-at', linked);

  // What the game found in the link's save.
  bztrd.linkHolds = (save) => {
    element('offer-text').textContent =
        `The link holds a save: health ${save.health}, experience ${save.experience}, ` +
        `at row ${save.row}, column ${save.column} of the map.`;
    element('offer').hidden = false;
  };
  bztrd.linkRefused = (refusal) => bztrd.tell(refusal);

  bztrd.onClick('offer-continue', () => {
    const bytes = fromBase64url(location.hash.slice(kFragment.length));
    const own = bztrd.saveBytes();
    const same = own && own.length === bytes.length && own.every((b, i) => b === bytes[i]);
    if (own && !same &&
        !window.confirm('Continuing this save replaces the save kept in this browser. Continue?')) {
      return;
    }
    bztrd.continueLoaded('The link\'s save', bytes);
  });
})();
