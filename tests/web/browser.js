// SPDX-License-Identifier: MIT
// What the web page's tests and benchmark share: the site served as a static web server does,
// Debian's Chromium started headless, and the page's screen read back from its canvas.
'use strict';
const fs = require('fs');
const http = require('http');
const path = require('path');
const zlib = require('zlib');
const {execFileSync} = require('child_process');
const {chromium} = require('playwright-core');

// Serves the folder on a free port of 127.0.0.1 as a static web server does: gzipped where the
// browser accepts it (the build's own .gz copy beside the file, else gzipped here), and
// revalidated on every load (so that a new build is seen at once). Each request's path goes to
// the log, when one is given. Resolves to {url, stop}.
function serve(folder, log) {
  const types = {'.html': 'text/html', '.js': 'text/javascript', '.wasm': 'application/wasm',
                 '.webmanifest': 'application/manifest+json', '.svg': 'image/svg+xml',
                 '.png': 'image/png', '.data': 'application/octet-stream'};
  // Each file gzipped once for as long as it stays the same, as a server's cache would.
  const cache = new Map();
  const gzipped = (file, bytes) => {
    const key = `${file}:${fs.statSync(file).mtimeMs}:${bytes.length}`;
    if (!cache.has(key)) {
      const copy = `${file}.gz`;
      const fresh = fs.existsSync(copy) && fs.statSync(copy).mtimeMs >= fs.statSync(file).mtimeMs;
      cache.set(key, fresh ? fs.readFileSync(copy) : zlib.gzipSync(bytes, {level: 9}));
    }
    return cache.get(key);
  };
  const server = http.createServer((request, response) => {
    const name = decodeURIComponent(new URL(request.url, 'http://localhost').pathname).replace(/^\/+/, '') || 'index.html';
    if (log) log.push(name);
    const file = path.join(folder, name);
    if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || !fs.statSync(file).isFile()) {
      response.writeHead(404).end();
      return;
    }
    const headers = {'Content-Type': types[path.extname(name)] || 'application/octet-stream',
                     'Cache-Control': 'no-cache'};
    let body = fs.readFileSync(file);
    if (/\bgzip\b/.test(request.headers['accept-encoding'] || '') && !name.endsWith('.png')) {
      body = gzipped(file, body);
      headers['Content-Encoding'] = 'gzip';
    }
    headers['Content-Length'] = body.length;
    response.writeHead(200, headers).end(body);
  });
  return new Promise((resolve) => server.listen(0, '127.0.0.1', () => resolve({
    url: `http://127.0.0.1:${server.address().port}/`,
    stop: () => server.close(),
  })));
}

// Chromium from PATH, headless. Its sandbox needs a user other than root.
async function launchChromium() {
  const executablePath = ['chromium', 'chromium-browser']
      .map((name) => {
        try {
          return execFileSync('sh', ['-c', `command -v ${name}`]).toString().trim();
        } catch (e) {
          return '';
        }
      })
      .find((found) => found);
  if (!executablePath) throw new Error('chromium is not installed (scripts/install_deps.sh web)');
  const args = ['--disable-gpu', '--disable-background-networking', '--disable-component-update',
                '--disable-sync', '--no-first-run'];
  if (process.getuid?.() === 0) args.push('--no-sandbox');
  return chromium.launch({executablePath, args, headless: true});
}

// The glyph rows of the PC's 256 characters (8x16), from the character set kept in the tree.
function readGlyphs(sourceDir) {
  const text = fs.readFileSync(path.join(sourceDir, 'src/platform/pc/vga_glyphs.cpp'), 'utf8');
  const block = text.slice(text.indexOf('kGlyphs8x16'), text.indexOf('kGlyphs8x8'));
  const rows = block.slice(block.indexOf('{')).match(/0x[0-9A-Fa-f]{2}/g).map((hex) => parseInt(hex, 16));
  if (rows.length !== 256 * 16) throw new Error('the character set is not 256 glyphs of 16 rows');
  return rows;
}

// Runs in the page: the emulated frame as the page shows it, one pixel for the middle of each
// VGA pixel (the canvas may hold the frame itself, or the frame filled to the page), with the
// cursor's element over it where it is seen.
function sampleFrameInPage() {
  const canvas = document.getElementById('screen');
  const [width, height] = (canvas.dataset.frame || `${canvas.width}x${canvas.height}`).split('x').map(Number);
  const shown = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
  const data = new Uint8ClampedArray(width * height * 4);
  const box = canvas.getBoundingClientRect();
  const cursor = document.getElementById('cursor');
  const seen = cursor && getComputedStyle(cursor);
  const over = seen && seen.visibility === 'visible' && Number(seen.opacity) > 0.5 && cursor.getBoundingClientRect();
  const colour = over && getComputedStyle(cursor).backgroundColor.match(/\d+/g).map(Number);
  for (let y = 0; y < height; ++y) {
    const sy = Math.floor((y + 0.5) * canvas.height / height);
    const cy = box.top + (y + 0.5) * box.height / height;
    for (let x = 0; x < width; ++x) {
      const sx = Math.floor((x + 0.5) * canvas.width / width);
      const cx = box.left + (x + 0.5) * box.width / width;
      const from = (sy * canvas.width + sx) * 4, to = (y * width + x) * 4;
      const covered = over && cx >= over.left && cx < over.right && cy >= over.top && cy < over.bottom;
      for (let c = 0; c < 4; ++c) data[to + c] = covered ? (c < 3 ? colour[c] : 255) : shown[from + c];
    }
  }
  return {width, height, data};
}

// Runs fn(frame, arg) in the page, with the frame its canvas shows.
function withFrame(page, fn, arg) {
  return page.evaluate(([sampler, body, given]) => {
    // eslint-disable-next-line no-eval
    const frame = eval(`(${sampler})`)();
    // eslint-disable-next-line no-eval
    return eval(`(${body})`)(frame, given);
  }, [sampleFrameInPage.toString(), fn.toString(), arg]);
}

// The screen as text rows, each cell read as the character whose glyph its lit pixels (any
// colour but black) form; '?' where none does. Code page 437's 154 reads 'Ü'. The cursor's
// underline is seen through: a cell matches on its upper 14 rows too.
function readScreen(page, glyphs) {
  return withFrame(page, readScreenOfFrame, glyphs);
}

function readScreenOfFrame(frame, glyphs) {
  const {width, height} = frame;
  if (width !== 640 || height !== 480) return [];
  const pixels = frame.data;
  const byMask = window.__bztrdGlyphs || (window.__bztrdGlyphs = (() => {
    const full = new Map();
    const upper = new Map();
    for (let ch = 255; ch >= 0; --ch) {
      const rows = glyphs.slice(ch * 16, ch * 16 + 16);
      full.set(rows.join(','), ch);
      upper.set(rows.slice(0, 14).join(','), ch);
    }
    return {full, upper};
  })());
  const lines = [];
  for (let row = 0; row < 30; ++row) {
    let line = '';
    for (let col = 0; col < 80; ++col) {
      const rows = [];
      for (let y = 0; y < 16; ++y) {
        let bits = 0;
        for (let x = 0; x < 8; ++x) {
          const i = ((row * 16 + y) * width + col * 8 + x) * 4;
          if (pixels[i] || pixels[i + 1] || pixels[i + 2]) bits |= 0x80 >> x;
        }
        rows.push(bits);
      }
      let ch = byMask.full.get(rows.join(','));
      if (ch === undefined) ch = byMask.upper.get(rows.slice(0, 14).join(','));
      if (ch === 0) ch = 32;
      line += ch === undefined ? '?' : ch === 154 ? 'Ü' : String.fromCharCode(ch);
    }
    lines.push(line.replace(/ +$/, ''));
  }
  return lines;
}

// Compares the frame the page shows with pictures ({width, height, rgb}); resolves to the index
// of the first it equals pixel for pixel, or to -1 with a note of how the first one differs.
async function matchCanvas(page, pictures) {
  const given = pictures.map((p) => ({width: p.width, height: p.height, rgb: p.rgb.toString('base64')}));
  return withFrame(page, matchFrame, given);
}

function matchFrame(frame, references) {
  const data = frame.data;
  let note = '';
  for (let k = 0; k < references.length; ++k) {
    const ref = references[k];
    if (ref.width !== frame.width || ref.height !== frame.height) {
      note = note || `the frame is ${frame.width}x${frame.height}, not ${ref.width}x${ref.height}`;
      continue;
    }
    const rgb = atob(ref.rgb);
    let differing = 0, first = -1;
    for (let i = 0; i < ref.width * ref.height; ++i) {
      if (data[i * 4] !== rgb.charCodeAt(i * 3) || data[i * 4 + 1] !== rgb.charCodeAt(i * 3 + 1) ||
          data[i * 4 + 2] !== rgb.charCodeAt(i * 3 + 2) || data[i * 4 + 3] !== 255) {
        if (first < 0) first = i;
        ++differing;
      }
    }
    if (differing === 0) return {index: k, note: ''};
    note = note || `${differing} pixels differ, the first at x ${first % ref.width}, y ${Math.floor(first / ref.width)}`;
  }
  return {index: -1, note};
}

// The main thread's busy share over five seconds of an idle page.
async function idleShare(page) {
  const devtools = await page.context().newCDPSession(page);
  await devtools.send('Performance.enable');
  const taskTime = async () => (await devtools.send('Performance.getMetrics')).metrics
      .find((m) => m.name === 'TaskDuration').value;
  const before = await taskTime();
  const start = Date.now();
  await page.waitForTimeout(5000);
  return (await taskTime() - before) / ((Date.now() - start) / 1000);
}

module.exports = {serve, launchChromium, readGlyphs, readScreen, matchCanvas, matchFrame, idleShare};
