// SPDX-License-Identifier: MIT
// The web page's figures, in headless Chromium: the site's size (and gzipped, as a web server
// sends it); a first visit's requests and the bytes on the wire before the first picture; the
// time from navigation to the first frame and to the first picture, on this machine and on an
// emulated slow network (1.6 Mbit/s, 150 ms round trip); the idle page's share of the main thread
// at the main menu and on the map, and its canvas frames a second at rest; and the time from a
// key press (the menu's echo) or a tap on the pad (a step on the map) to the changed canvas.
// Medians.
//
//   node bench/web_bench.js [site folder]     (default build-web/site; scripts/web.sh build)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {serve, launchChromium, idleShare} = require('../tests/web/browser');

const site = path.resolve(process.argv[2] || path.join(__dirname, '../build-web/site'));
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};
const list = (values) => values.map((t) => t.toFixed(0)).join(', ');

// Watches the canvas from the page's start: when the first frame and the first 640x480 picture
// are drawn, and when each frame is drawn; and when the last key or tap came.
function watchCanvas() {
  window.__bench = {frameAt: 0, pictureAt: 0, drawnAt: [], inputAt: 0};
  const noteDrawn = (canvas) => {
    const now = performance.now();
    if (!window.__bench.frameAt) window.__bench.frameAt = now;
    if (!window.__bench.pictureAt && canvas.width === 640 && canvas.height === 480) window.__bench.pictureAt = now;
    window.__bench.drawnAt.push(now);
  };
  const draw = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    draw.apply(this, args);
    noteDrawn(this.canvas);
  };
  for (const kind of ['keydown', 'pointerdown']) {
    window.addEventListener(kind, (e) => { window.__bench.inputAt = e.timeStamp; window.__bench.handledAt = performance.now(); }, true);
  }
}

async function newPage(browser, options = {}) {
  const context = await browser.newContext(options);
  const page = await context.newPage();
  await page.addInitScript(watchCanvas);
  return page;
}

async function startUp(browser, url, slow) {
  const page = await newPage(browser);
  if (slow) {
    const devtools = await page.context().newCDPSession(page);
    await devtools.send('Network.enable');
    await devtools.send('Network.emulateNetworkConditions', {
      offline: false, latency: 150, downloadThroughput: 1.6e6 / 8, uploadThroughput: 1.6e6 / 8});
  }
  await page.goto(url);
  await page.waitForFunction(() => window.__bench.pictureAt > 0, null, {timeout: 30000});
  const times = await page.evaluate(() => [window.__bench.frameAt, window.__bench.pictureAt]);
  await page.context().close();
  return times;
}

// The time from each input to the next frame drawn after it: from the event's own time stamp
// (what the player waits), and from when the page's handlers got the event (the page's share;
// the rest is the browser's own delivery).
async function inputToCanvas(page, count, give) {
  const fromEvent = [], fromHandler = [];
  for (let i = 0; i < count; ++i) {
    await page.evaluate(() => { window.__bench.drawnAt = []; window.__bench.inputAt = Infinity; });
    await give(i);
    await page.waitForFunction(() => window.__bench.drawnAt.some((t) => t >= window.__bench.inputAt));
    const [event, handled, drawn] = await page.evaluate(() => [window.__bench.inputAt, window.__bench.handledAt,
      window.__bench.drawnAt.find((t) => t >= window.__bench.inputAt)]);
    fromEvent.push(drawn - event);
    fromHandler.push(drawn - handled);
    await page.waitForTimeout(40);
  }
  return {fromEvent, fromHandler};
}

const latencyLine = (what, {fromEvent, fromHandler}) =>
  `${what} to changed canvas: median ${median(fromEvent).toFixed(1)} ms of ${fromEvent.length}, ` +
  `slowest ${Math.max(...fromEvent).toFixed(1)} ms; from the page's handler ${median(fromHandler).toFixed(1)} ms`;

// A first visit through a logging server, until the offline copy is kept: the requests, and the
// bytes on the wire of those made before the first picture, from the build's .gz and .br copies
// (what a server that sends them gives; else compressed here as gzip -9 and brotli -q 11).
async function firstVisit(browser) {
  // Each request with the time it came.
  const log = [];
  const asked = [];
  log.push = (name) => asked.push({name, at: Date.now()}) && Array.prototype.push.call(log, name);
  const server = await serve(site, log);
  const page = await newPage(browser);
  await page.goto(server.url);
  await page.waitForFunction(() => window.__bench.pictureAt > 0, null, {timeout: 30000});
  const pictureAt = await page.evaluate(() => performance.timeOrigin + window.__bench.pictureAt);
  const before = asked.filter((request) => request.at <= pictureAt).map((request) => request.name);
  await page.waitForFunction(async () => navigator.serviceWorker.controller !== null &&
                             (await caches.keys()).some((n) => n.startsWith('bztrd-')), null, {timeout: 30000});
  await page.waitForTimeout(500);
  const requests = log.length;
  await page.context().close();
  server.stop();
  const wire = (suffix, squeeze) => before.reduce((sum, name) => {
    const file = path.join(site, name);
    return sum + (fs.existsSync(file + suffix) ? fs.statSync(file + suffix).size : squeeze(fs.readFileSync(file)).length);
  }, 0);
  const gzip = wire('.gz', (b) => zlib.gzipSync(b, {level: 9}));
  const brotli = wire('.br', (b) => zlib.brotliCompressSync(b, {params: {[zlib.constants.BROTLI_PARAM_QUALITY]: 11}}));
  console.log(`first visit: ${requests} requests (${log.join(', ')}); before the first picture (${before.join(', ')}) ` +
              `${(gzip / 1000).toFixed(1)} KB gzip, ${(brotli / 1000).toFixed(1)} KB brotli (goal: 120 and 100)`);
}

// The images put on the page's canvases a second, over five seconds at rest.
async function canvasFramesAtRest(page) {
  await page.evaluate(() => {
    window.__rest = 0;
    for (const name of ['putImageData', 'drawImage']) {
      const real = CanvasRenderingContext2D.prototype[name];
      CanvasRenderingContext2D.prototype[name] = function (...args) {
        if (this.canvas.id === 'screen') ++window.__rest;
        return real.apply(this, args);
      };
    }
  });
  await page.waitForTimeout(5000);
  return (await page.evaluate(() => window.__rest)) / 5;
}

async function main() {
  let total = 0, gzipped = 0;
  for (const name of fs.readdirSync(site).filter((n) => !/\.(gz|br)$/.test(n))) {
    const bytes = fs.readFileSync(path.join(site, name));
    total += bytes.length;
    gzipped += zlib.gzipSync(bytes, {level: 9}).length;
  }
  console.log(`site: ${(total / 1024).toFixed(0)} KiB, gzipped ${(gzipped / 1024).toFixed(0)} KiB (goal: under 1 MB)`);

  const browser = await launchChromium();
  await firstVisit(browser);
  const server = await serve(site);
  for (const slow of [false, true]) {
    const frames = [], pictures = [];
    for (let run = 0; run < 5; ++run) {
      const [frame, picture] = await startUp(browser, server.url, slow);
      frames.push(frame);
      pictures.push(picture);
    }
    const where = slow ? 'on the slow network' : 'here';
    console.log(`navigation to the first frame ${where}: median ${median(frames).toFixed(0)} ms of 5 (${list(frames)})` +
                (slow ? '' : '; goal: 70 ms on an idle machine'));
    console.log(`navigation to the first picture ${where}: median ${median(pictures).toFixed(0)} ms of 5 (${list(pictures)})` +
                (slow ? '; goal: 2000 ms' : ''));
  }

  // At the main menu's prompt, each key typed is echoed: a letter, then Backspace.
  const page = await newPage(browser);
  await page.goto(server.url);
  await page.waitForFunction(() => window.__bench.pictureAt > 0);
  for (const key of ['Space', 'Space']) {
    await page.waitForTimeout(300);
    await page.keyboard.press(key);
  }
  await page.waitForTimeout(500);
  console.log(`idle main-thread share at the main menu: ${(await idleShare(page) * 100).toFixed(2)}%`);
  console.log(`canvas frames at rest at the main menu: ${(await canvasFramesAtRest(page)).toFixed(1)} a second`);
  const keys = await inputToCanvas(page, 60, (i) => page.keyboard.press(i % 2 ? 'Backspace' : 'a'));
  console.log(latencyLine('key press', keys) + ' (goal: within one frame, 16.7 ms)');
  await page.context().close();

  // On a phone, on the map: the pad's left and right, tapped in turn.
  const phone = await newPage(browser, {viewport: {width: 390, height: 844}, deviceScaleFactor: 3, isMobile: true, hasTouch: true});
  await phone.goto(server.url);
  await phone.waitForFunction(() => window.__bench.pictureAt > 0);
  for (let i = 0; i < 2; ++i) {
    await phone.waitForTimeout(300);
    await phone.tap('#screen');
  }
  // The menus' answers, tapped as their buttons.
  for (const answer of ['1', '1']) {
    await phone.waitForFunction(() => Module.bztrd.expecting === 'line');
    await phone.waitForTimeout(300);
    await phone.tap(`#choices button[data-answer="${answer}"]`);
  }
  await phone.waitForFunction(() => Module.bztrd.expecting === 'key');
  await phone.tap('#screen');
  await phone.waitForFunction(() => Module.bztrd.expecting === 'polled');
  await phone.waitForTimeout(500);
  console.log(`idle main-thread share on the map: ${(await idleShare(phone) * 100).toFixed(2)}%`);
  // A step may meet an encounter, which takes the map away; the steps stop there.
  const taps = {fromEvent: [], fromHandler: []};
  for (let i = 0; i < 40 && (await phone.evaluate(() => Module.bztrd.expecting)) === 'polled'; ++i) {
    const one = await inputToCanvas(phone, 1, () => phone.tap(i % 2 ? '#pad-left' : '#pad-right'));
    taps.fromEvent.push(...one.fromEvent);
    taps.fromHandler.push(...one.fromHandler);
  }
  console.log(latencyLine('tap on the pad (a step)', taps));
  await browser.close();
  server.stop();
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
