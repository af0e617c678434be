// SPDX-License-Identifier: MIT
// What the web page's tests and benchmark share: the site served by Python's http.server,
// Debian's Chromium started headless, and the page's screen read back from its canvas.
'use strict';
const {spawn} = require('child_process');
const fs = require('fs');
const path = require('path');
const {execFileSync} = require('child_process');
const {chromium} = require('playwright-core');

// Serves the folder on a free port of 127.0.0.1, as scripts/web.sh does. Resolves to
// {url, stop}.
function serve(folder) {
  return new Promise((resolve, reject) => {
    const server = spawn('python3', ['-u', '-m', 'http.server', '0', '--bind', '127.0.0.1'],
                         {cwd: folder, stdio: ['ignore', 'pipe', 'pipe']});
    let said = '';
    server.stdout.on('data', (chunk) => {
      said += chunk;
      const port = /port (\d+)/.exec(said);
      if (port) resolve({url: `http://127.0.0.1:${port[1]}/`, stop: () => server.kill()});
    });
    server.stderr.resume();
    server.on('exit', (code) => reject(new Error(`http.server ended (${code}) before serving`)));
  });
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
  const text = fs.readFileSync(path.join(sourceDir, 'src/platform/vga_glyphs.cpp'), 'utf8');
  const block = text.slice(text.indexOf('kGlyphs8x16'), text.indexOf('kGlyphs8x8'));
  const rows = block.slice(block.indexOf('{')).match(/0x[0-9A-Fa-f]{2}/g).map((hex) => parseInt(hex, 16));
  if (rows.length !== 256 * 16) throw new Error('the character set is not 256 glyphs of 16 rows');
  return rows;
}

// Runs in the page: the canvas as text rows, each cell read as the character whose glyph its
// lit pixels (any colour but black) form; '?' where none does. Code page 437's 154 reads 'Ü'.
// The cursor's underline is seen through: a cell matches on its upper 14 rows too.
function readScreenInPage(glyphs) {
  const canvas = document.getElementById('screen');
  const {width, height} = canvas;
  if (width !== 640 || height !== 480) return [];
  const pixels = canvas.getContext('2d').getImageData(0, 0, width, height).data;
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

// Compares the page's canvas with pictures ({width, height, rgb}); resolves to the index of
// the first it equals pixel for pixel, or to -1 with a note of how the first one differs.
async function matchCanvas(page, pictures) {
  const given = pictures.map((p) => ({width: p.width, height: p.height, rgb: p.rgb.toString('base64')}));
  return page.evaluate((references) => {
    const canvas = document.getElementById('screen');
    const data = canvas.getContext('2d').getImageData(0, 0, canvas.width, canvas.height).data;
    let note = '';
    for (let k = 0; k < references.length; ++k) {
      const ref = references[k];
      if (ref.width !== canvas.width || ref.height !== canvas.height) {
        note = note || `the canvas is ${canvas.width}x${canvas.height}, not ${ref.width}x${ref.height}`;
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
  }, given);
}

module.exports = {serve, launchChromium, readGlyphs, readScreenInPage, matchCanvas};
