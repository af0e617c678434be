// SPDX-License-Identifier: MIT
// The web page's figures: the site's size (and gzipped, as a web server sends it), the time
// from navigation to the first picture on the canvas, and from a key press to the changed
// canvas (median), in headless Chromium.
//
//   node bench/web_bench.js [site folder]     (default build-web/site; scripts/web.sh build)
'use strict';
const fs = require('fs');
const path = require('path');
const zlib = require('zlib');
const {serve, launchChromium} = require('../tests/web/browser');

const site = path.resolve(process.argv[2] || path.join(__dirname, '../build-web/site'));
const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  return sorted[Math.floor(sorted.length / 2)];
};

// Watches the canvas from the page's start: when it first becomes a 640x480 picture, and when
// each frame is drawn into it.
function watchCanvas() {
  window.__bench = {pictureAt: 0, drawnAt: []};
  const draw = CanvasRenderingContext2D.prototype.putImageData;
  CanvasRenderingContext2D.prototype.putImageData = function (...args) {
    draw.apply(this, args);
    const now = performance.now();
    if (!window.__bench.pictureAt && this.canvas.width === 640 && this.canvas.height === 480)
      window.__bench.pictureAt = now;
    window.__bench.drawnAt.push(now);
  };
  window.addEventListener('keydown', (e) => { window.__bench.keyAt = e.timeStamp; }, true);
}

async function main() {
  let total = 0, gzipped = 0;
  for (const name of fs.readdirSync(site)) {
    const bytes = fs.readFileSync(path.join(site, name));
    total += bytes.length;
    gzipped += zlib.gzipSync(bytes, {level: 9}).length;
  }
  console.log(`site: ${(total / 1024).toFixed(0)} KiB, gzipped ${(gzipped / 1024).toFixed(0)} KiB (goal: under 1 MB)`);

  const server = await serve(site);
  const browser = await launchChromium();
  const firstPicture = [];
  for (let run = 0; run < 5; ++run) {
    const context = await browser.newContext();
    const page = await context.newPage();
    await page.addInitScript(watchCanvas);
    await page.goto(server.url);
    await page.waitForFunction(() => window.__bench.pictureAt > 0);
    firstPicture.push(await page.evaluate(() => window.__bench.pictureAt));
    await context.close();
  }
  console.log(`navigation to the first picture: median ${median(firstPicture).toFixed(0)} ms of 5 loads ` +
              `(${firstPicture.map((t) => t.toFixed(0)).join(', ')}; goal: 500 ms)`);

  // At the main menu's prompt, each key typed is echoed: a letter, then Backspace.
  const page = await browser.newPage();
  await page.addInitScript(watchCanvas);
  await page.goto(server.url);
  await page.waitForFunction(() => window.__bench.pictureAt > 0);
  for (const key of ['Space', 'Space']) {
    await page.waitForTimeout(300);
    await page.keyboard.press(key);
  }
  await page.waitForTimeout(500);
  const latencies = [];
  for (let i = 0; i < 60; ++i) {
    await page.evaluate(() => { window.__bench.drawnAt = []; });
    await page.keyboard.press(i % 2 ? 'Backspace' : 'a');
    await page.waitForFunction(() => window.__bench.drawnAt.some((t) => t >= window.__bench.keyAt));
    latencies.push(await page.evaluate(() =>
        window.__bench.drawnAt.find((t) => t >= window.__bench.keyAt) - window.__bench.keyAt));
    await page.waitForTimeout(40);
  }
  console.log(`key press to changed canvas: median ${median(latencies).toFixed(1)} ms of ${latencies.length}, ` +
              `slowest ${Math.max(...latencies).toFixed(1)} ms (goal: within one frame, 16.7 ms)`);
  await browser.close();
  server.stop();
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
