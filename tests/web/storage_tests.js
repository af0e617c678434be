// SPDX-License-Identifier: MIT
// The browser's storage refusing the page's saves, full or denied: a save made on the map, and
// "Load save…", each say so in one line on the page, and the game goes on as it was. Registered
// by web_test.js.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const h = require('./harness');

// Each way the browser refuses: how the page is made to meet it, and what the line says of it.
const refusals = [
  {name: 'full', why: 'its storage is full',
    // IndexedDB refuses to store anything more, as it does past the origin's quota; the session's
    // storage is filled to the last character.
    keeping: (page) => page.addInitScript(() => {
      IDBObjectStore.prototype.put = () => { throw new DOMException('The quota has been exceeded.', 'QuotaExceededError'); };
    }),
    loading: (page) => page.evaluate(() => {
      for (let size = 1 << 22, i = 0; size >= 1; size >>= 1) {
        try {
          for (;; ++i) sessionStorage.setItem(`filler ${i}`, 'x'.repeat(size));
        } catch (e) {
          // Full at this size: a smaller piece may still fit.
        }
      }
    })},
  {name: 'denied', why: 'it keeps nothing for this page',
    keeping: (page) => page.addInitScript(() => {
      indexedDB.open = () => { throw new DOMException('Access denied.', 'SecurityError'); };
    }),
    loading: (page) => page.evaluate(() => {
      Object.defineProperty(window, 'sessionStorage', {get() { throw new DOMException('Access denied.', 'SecurityError'); }});
    })},
];

for (const refusal of refusals) {
  test(`storage ${refusal.name}: a save on the map says it was not kept, and the game goes on`, async () => {
    const context = await h.shared.browser.newContext({serviceWorkers: 'block'});
    const page = await h.openPage(context);
    await refusal.keeping(page);
    await page.goto(h.shared.server.url);
    await h.toMainMenu(page);
    await h.toMap(page);
    await h.untilText(page, 'LANDING');
    await page.keyboard.press('s');
    await h.until('the refusal said', async () =>
      (await page.textContent('#message')) === `The save could not be kept in this browser: ${refusal.why}.`);
    h.saveFields(await h.playedSave(page));
    assert.strictEqual(await page.evaluate(() => Module.bztrd.savesKept), 0);
    // The game still plays: Escape on the map ends the run as it does.
    await page.keyboard.press('Escape');
    await h.until('the end of the run', () => page.isVisible('#again'));
    assert.deepStrictEqual(page.problems, []);
    await context.close();
  });

  test(`storage ${refusal.name}: "Load save…" says the file was not loaded, and the run goes on`, async () => {
    const context = await h.shared.browser.newContext({serviceWorkers: 'block'});
    const page = await h.openPage(context);
    await page.goto(h.shared.server.url);
    await h.untilCanvas(page, 'the first splash picture', [h.shared.frames.firstSplash]);
    await refusal.loading(page);
    const file = path.join(h.shared.work, 'mine.bzs');
    fs.writeFileSync(file, 'a save of ten lines\r\n');
    await page.setInputFiles('#load-file', file);
    await h.until('the refusal said', async () =>
      (await page.textContent('#message')) === `mine.bzs could not be loaded: ${refusal.why}.`);
    assert.strictEqual(new URL(page.url()).search, '', 'the page started anew');
    await h.toMainMenu(page);
    assert.deepStrictEqual(page.problems, []);
    await context.close();
  });
}

// Holds the end of each write of the saves to IndexedDB (the write itself is done) until the
// page's window.__releaseWrites() is called, so that the player can save again meanwhile.
function holdWriteEnds() {
  window.__heldEnds = [];
  window.__releaseWrites = () => {
    const held = window.__heldEnds.splice(0);
    window.__heldEnds = null;
    for (const end of held) end();
  };
  const watch = setInterval(() => {
    if (!window.FS || !FS.syncfs) return;
    clearInterval(watch);
    const sync = FS.syncfs;
    FS.syncfs = (populate, done) => sync.call(FS, populate, (error) => {
      if (populate || !window.__heldEnds) done(error);
      else window.__heldEnds.push(() => done(error));
    });
  }, 0);
}

test('a save made while the last one is still being written is kept after it', async () => {
  const context = await h.shared.browser.newContext({acceptDownloads: true, serviceWorkers: 'block'});
  const page = await h.openPage(context);
  await page.addInitScript(holdWriteEnds);
  await page.goto(h.shared.server.url);
  await h.toMainMenu(page);
  await h.toMap(page);
  assert.strictEqual(await h.playOutEncounter(page, {}), 'map');
  await page.keyboard.press('s');
  await h.until('the first save being written', () => page.evaluate(() => window.__heldEnds.length === 1));
  const first = await h.playedSave(page);
  // A step away, and the second save, while the first is still being written.
  const [row, col] = h.heroCell(await h.screenText(page));
  await h.stepOnMap(page, '6');
  // The step may meet something: it is played out first, and the map comes back.
  assert.strictEqual(await h.playOutEncounter(page, {}), 'map');
  await h.until('the hero a step away', async () => {
    const cell = h.heroCell(await h.screenText(page));
    return cell && (cell[0] !== row || cell[1] !== col);
  });
  await page.keyboard.press('s');
  await h.until('the second save made', async () => !(await h.playedSave(page)).equals(first));
  const second = await h.playedSave(page);
  await page.evaluate(() => window.__releaseWrites());
  await h.until('both saves written', () => page.evaluate(() => Module.bztrd.savesKept >= 2));
  await page.reload();
  await h.untilCanvas(page, 'the first splash picture after the reload', [h.shared.frames.firstSplash]);
  await h.until('"Continue" offered', () => page.isVisible('#continue'));
  assert.deepStrictEqual(await h.downloadedSave(page), second, 'the browser kept the first save, not the second');
  assert.deepStrictEqual(page.problems, []);
  await context.close();
});
