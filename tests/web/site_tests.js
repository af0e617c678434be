// SPDX-License-Identifier: MIT
// The site as a whole: played offline after one visit, loaded over a slow network, and started
// while the browser's storage is late. Registered by web_test.js, which sets up the site and
// the browser.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const h = require('./harness');

// The files the game starts from, as the page asks for them, and the game's pictures that the
// page fetches once the first picture is shown.
const kGameFiles = ['index.html', 'bztrd.js', 'bztrd.wasm', 'bztrd.data'];
const kLaterFiles = ['bztrd.bmp', 'end.bmp'];

// Notes in window.__pictureAt the time (Date.now()) at which the first picture is put on the
// canvas: the first image of the VGA's 640x480.
function notePictureTime() {
  window.__pictureAt = 0;
  const draw = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    draw.apply(this, args);
    if (!window.__pictureAt && this.canvas.width === 640 && this.canvas.height === 480) window.__pictureAt = Date.now();
  };
}

// Waits until the service worker is in charge and has kept every file the game starts from.
function untilKept(page) {
  return h.until('the site kept by the browser', () => page.evaluate(async (files) => {
    const names = (await caches.keys()).filter((n) => n.startsWith('bztrd-'));
    if (names.length !== 1 || !navigator.serviceWorker.controller) return false;
    const kept = (await (await caches.open(names[0])).keys()).map((r) => new URL(r.url).pathname.slice(1) || 'index.html');
    return files.every((name) => kept.includes(name));
  }, kGameFiles));
}

test('a first visit asks for each file once, the offline copy included, and the first picture needs at most 120 KB gzip and 100 KB brotli', async () => {
  // Each request with the time it came.
  const log = [];
  const asked = [];
  log.push = (name) => asked.push({name, at: Date.now()}) && Array.prototype.push.call(log, name);
  const {serve} = require('./browser');
  const server = await serve(h.shared.siteDir, log);
  const context = await h.shared.browser.newContext();
  const page = await h.openPage(context);
  await page.addInitScript(notePictureTime);
  await page.goto(server.url);
  await h.untilCanvas(page, 'the first splash picture', [h.shared.frames.firstSplash]);
  const pictureAt = await page.evaluate(() => window.__pictureAt);
  const beforePicture = asked.filter((request) => request.at <= pictureAt).map((request) => request.name);
  await untilKept(page);
  const times = {};
  for (const name of log) times[name] = (times[name] || 0) + 1;
  assert.deepStrictEqual(Object.entries(times).filter(([, n]) => n > 1), [], `asked for more than once: ${log.join(', ')}`);
  for (const name of [...kGameFiles, ...kLaterFiles]) assert.strictEqual(times[name], 1, `${name} was not asked for`);
  assert.deepStrictEqual(beforePicture.filter((name) => kLaterFiles.includes(name)), [],
                         'the later pictures came before the first picture');
  // The page's little icon is the browser's to ask for; the large ones wait until it does.
  assert.deepStrictEqual(beforePicture.filter((name) => /\.png$|manifest/.test(name)), [],
                         'the large icons or the manifest came before the first picture');
  // What the first picture needs on the wire, from the build's compressed copies.
  const size = (suffix) => beforePicture.reduce((sum, name) =>
    sum + fs.statSync(path.join(h.shared.siteDir, name + suffix)).size, 0);
  console.log(`before the first picture: ${beforePicture.join(', ')}; ` +
              `${(size('.gz') / 1000).toFixed(1)} KB gzip, ${(size('.br') / 1000).toFixed(1)} KB brotli`);
  assert.ok(size('.gz') <= 120000, `the first picture needs ${size('.gz')} bytes gzipped, more than 120 KB`);
  assert.ok(size('.br') <= 100000, `the first picture needs ${size('.br')} bytes in brotli, more than 100 KB`);
  // This server is not the one openPage expects.
  assert.deepStrictEqual(page.problems.filter((p) => !p.startsWith('request elsewhere')), []);
  await context.close();
  server.stop();
});

// The later pictures held back on the network while the player presses a key at once: the key
// waits for them, and the second picture then comes whole.
test('a key pressed at the first picture, while the later pictures are still on their way, waits for them', async () => {
  const context = await h.shared.browser.newContext();
  const page = await h.openPage(context);
  let release;
  const held = new Promise((resolve) => { release = resolve; });
  let heldBack = 0;
  await page.route(/\/(bztrd|end)\.bmp$/, async (route) => {
    ++heldBack;
    await held;
    await route.continue();
  });
  await page.goto(h.shared.server.url);
  await h.untilCanvas(page, 'the first splash picture', [h.shared.frames.firstSplash]);
  await page.keyboard.press('Space');
  await h.until('the later pictures asked for', async () => heldBack === kLaterFiles.length);
  // Once the page has drawn a frame since, the game has had its turn at the key: it still waits.
  await page.evaluate(() => new Promise((resolve) => requestAnimationFrame(() => setTimeout(resolve, 0))));
  await h.untilCanvas(page, 'the first splash picture while the key waits', [h.shared.frames.firstSplash]);
  release();
  await h.untilCanvas(page, 'the second splash picture', [h.shared.frames.secondSplash]);
  await page.keyboard.press('Space');
  await h.untilCanvas(page, 'the main menu', h.shared.frames.mainMenu);
  assert.deepStrictEqual(page.problems, []);
  await context.close();
});

test('after one visit the game starts and plays with no network', async () => {
  const context = await h.shared.browser.newContext();
  const page = await h.openPage(context);
  await page.goto(h.shared.server.url);
  await h.untilCanvas(page, 'the first splash picture', [h.shared.frames.firstSplash]);
  await untilKept(page);
  await context.setOffline(true);
  await page.reload();
  await h.toMainMenu(page);
  await h.walkUntilAFight(page);
  assert.deepStrictEqual(page.problems.filter((p) => !p.startsWith('request failed')), []);
  await context.close();
});

test('where service workers are not allowed the page plays as before', async () => {
  const context = await h.shared.browser.newContext({serviceWorkers: 'block'});
  const page = await h.openPage(context);
  await page.goto(h.shared.server.url);
  await h.toMainMenu(page);
  await h.toMap(page);
  await h.untilText(page, 'LANDING');
  assert.deepStrictEqual(page.problems, []);
  await context.close();
});

test('a new build replaces the kept site at the next visit', async () => {
  // A copy of the site, served on its own, whose page then changes as a new build's would.
  const copy = fs.mkdtempSync(path.join(h.shared.work, 'site-'));
  for (const name of fs.readdirSync(h.shared.siteDir)) fs.copyFileSync(path.join(h.shared.siteDir, name), path.join(copy, name));
  const {serve} = require('./browser');
  const server = await serve(copy);
  const context = await h.shared.browser.newContext();
  const page = await h.openPage(context);
  await page.goto(server.url);
  await h.until('the worker in charge', () => page.evaluate(() => navigator.serviceWorker.controller !== null));
  const worker = fs.readFileSync(path.join(copy, 'sw.js'), 'utf8');
  fs.writeFileSync(path.join(copy, 'index.html'),
                   fs.readFileSync(path.join(copy, 'index.html'), 'utf8').replace('<h1>', '<h1 data-build="new">'));
  fs.writeFileSync(path.join(copy, 'sw.js'), worker.replace(/bztrd-[0-9a-f]+/, 'bztrd-0123456789abcdef'));
  await page.reload();
  assert.strictEqual(await page.getAttribute('h1', 'data-build'), 'new', 'the next visit still has the old page');
  await h.until('the old copy dropped for the new', () => page.evaluate(async () =>
    (await caches.keys()).filter((n) => n.startsWith('bztrd-')).join() === 'bztrd-0123456789abcdef'));
  await context.setOffline(true);
  await page.reload();
  assert.strictEqual(await page.getAttribute('h1', 'data-build'), 'new', 'offline, the kept page is the old one');
  await context.close();
  server.stop();
});

// The time itself depends on how busy the machine is; the bytes that must arrive before the first
// picture do not: at 1.6 Mbit/s they must fit in 2 s less the round trips of the loading
// (bench/web_bench.js measures the time, on an idle machine).
test('on a slow network (1.6 Mbit/s, 150 ms round trip) the first picture needs only what 2 s bring, with progress meanwhile', async () => {
  const context = await h.shared.browser.newContext();
  const page = await h.openPage(context);
  await page.addInitScript(notePictureTime);
  await page.addInitScript(() => {
    window.__seen = {lines: []};
    new MutationObserver(() => {
      const line = document.getElementById('loading');
      if (line && !line.hidden) window.__seen.lines.push(line.textContent);
    }).observe(document, {subtree: true, childList: true, characterData: true});
  });
  const devtools = await context.newCDPSession(page);
  await devtools.send('Network.enable');
  await devtools.send('Network.emulateNetworkConditions', {
    offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8});
  let received = 0;
  devtools.on('Network.loadingFinished', (event) => { received += event.encodedDataLength; });
  await page.goto(h.shared.server.url);
  await h.untilCanvas(page, 'the first splash picture', [h.shared.frames.firstSplash]);
  const seen = await page.evaluate(() => ({...window.__seen, pictureAt: window.__pictureAt && window.__pictureAt - performance.timeOrigin}));
  console.log(`first picture on the slow network: ${seen.pictureAt.toFixed(0)} ms after navigation, ` +
              `${(received / 1024).toFixed(0)} KiB received`);
  assert.ok(seen.pictureAt > 0, 'the first picture was drawn');
  // Four round trips: the page, then its scripts, the game's code and its files side by side.
  const inTwoSeconds = (2 - 4 * 0.15) * 1.6e6 / 8;
  assert.ok(received <= inTwoSeconds,
            `${received} bytes came before the first picture; 2 s at 1.6 Mbit/s bring ${inTwoSeconds}`);
  assert.ok(seen.lines.some((line) => /\d+ of \d+ KiB/.test(line)), `no progress was shown: ${seen.lines.join(' | ')}`);
  assert.deepStrictEqual(page.problems, []);
  await context.close();
});

// Holds every opening of IndexedDB until the page's window.__releaseStorage() is called, once
// in a browser profile; the test says when.
function holdStorage() {
  if (sessionStorage.getItem('storage released')) return;
  const open = indexedDB.open.bind(indexedDB);
  const waiting = [];
  window.__storageOpened = false;
  window.__releaseStorage = () => {
    sessionStorage.setItem('storage released', '1');
    for (const run of waiting.splice(0)) run();
  };
  indexedDB.open = (...args) => {
    const held = {result: null, error: null, readyState: 'pending'};
    waiting.push(() => {
      const request = open(...args);
      for (const kind of ['success', 'error', 'upgradeneeded', 'blocked']) {
        request.addEventListener(kind, (event) => {
          held.result = request.result;
          if (kind === 'success') window.__storageOpened = true;
          const handler = held[`on${kind}`];
          if (handler) handler.call(held, Object.assign(event, {}));
        });
      }
      Object.defineProperty(held, 'result', {get: () => request.result});
      Object.defineProperty(held, 'error', {get: () => request.error});
      Object.defineProperty(held, 'transaction', {get: () => request.transaction});
    });
    return held;
  };
}

test('the game draws before the browser\'s storage is open, and a save made at once survives a reload', async () => {
  const context = await h.shared.browser.newContext({acceptDownloads: true});
  const page = await h.openPage(context);
  await page.addInitScript(holdStorage);
  await page.goto(h.shared.server.url);
  await h.toMainMenu(page);
  await h.toMap(page);
  await h.untilText(page, 'LANDING');
  assert.strictEqual(await page.evaluate(() => window.__storageOpened), false, 'the storage opened on its own');
  await page.keyboard.press('s');
  await h.until('the save offered for download', async () => !(await page.isDisabled('#download')));
  const saved = await h.playedSave(page);
  h.saveFields(saved);
  assert.deepStrictEqual(await h.downloadedSave(page), saved, 'the held save is not the one made');
  await page.evaluate(() => window.__releaseStorage());
  await h.until('the save kept in the browser', () => page.evaluate(() => Module.bztrd.savesKept > 0));
  await page.reload();
  await h.untilCanvas(page, 'the first splash picture after the reload', [h.shared.frames.firstSplash]);
  await h.until('"Continue" offered', () => page.isVisible('#continue'));
  assert.deepStrictEqual(await h.downloadedSave(page), saved);
  assert.deepStrictEqual(page.problems, []);
  await context.close();
});
