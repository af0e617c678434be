// SPDX-License-Identifier: MIT
// The game's web page played in headless Chromium as a player plays it: what the canvas shows,
// pixel for pixel against the native program's frames, a game with a fight and a save, the
// save kept across a reload, the idle page, and the end of a run.
//
//   node web_test.js <site folder> <native build folder> <source folder>
// The native build's tools make the reference frames now, from the game files of data/.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');
const {readPng, readPpm} = require('./picture_files');
const {serve, launchChromium, readGlyphs, readScreenInPage, matchCanvas} = require('./browser');

const [siteDir, nativeDir, sourceDir] = process.argv.slice(2).map((p) => path.resolve(p));
const dataDir = path.join(sourceDir, 'data');
const glyphs = readGlyphs(sourceDir);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'bztrd-web-'));

// The reference frames, as the native program draws them.
function references() {
  const out = (name) => path.join(work, name);
  execFileSync(path.join(nativeDir, 'tools/render_picture'), [path.join(dataDir, 'qvr.bmp'), out('qvr')]);
  const screen = (prefix, keys) =>
    execFileSync(path.join(nativeDir, 'tools/render_screen'), [out(prefix), keys], {cwd: dataDir});
  screen('splash2', ' ');
  screen('menu', '  ');
  const read = (name) => (name.endsWith('.png') ? readPng : readPpm)(fs.readFileSync(out(name)));
  return {
    firstSplash: read('qvr.png'),
    secondSplash: read('splash2.ppm'),
    mainMenu: [read('menu.ppm'), read('menu-dark.ppm')],
  };
}

let server;
let browser;
let frames;

test.before(async () => {
  frames = references();
  server = await serve(siteDir);
  browser = await launchChromium();
});

test.after(async () => {
  if (browser) await browser.close();
  if (server) server.stop();
  fs.rmSync(work, {recursive: true, force: true});
});

// A page in a fresh browser profile (its own IndexedDB), with everything that goes wrong on it
// collected: console errors, uncaught exceptions, failed requests.
async function openPage(context) {
  const page = await (context || await browser.newContext({acceptDownloads: true})).newPage();
  page.problems = [];
  page.on('console', (m) => m.type() === 'error' && page.problems.push(`console: ${m.text()}`));
  page.on('pageerror', (e) => page.problems.push(`exception: ${e.message}`));
  page.on('requestfailed', (r) => page.problems.push(`request failed: ${r.url()}`));
  page.on('response', (r) => r.status() >= 400 && page.problems.push(`${r.status()}: ${r.url()}`));
  return page;
}

async function until(what, check, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  let last;
  while (Date.now() < end) {
    last = await check();
    if (last && last.ok !== false) return last;
    await new Promise((r) => setTimeout(r, 50));
  }
  assert.fail(`${what}: not seen in ${timeoutMs} ms${last && last.note ? ` (${last.note})` : ''}`);
}

// Waits until the canvas equals one of the pictures.
function untilCanvas(page, what, pictures) {
  return until(what, async () => {
    const match = await matchCanvas(page, pictures);
    return {ok: match.index >= 0, note: match.note};
  });
}

const screenText = (page) => page.evaluate(readScreenInPage, glyphs);
async function untilText(page, text, timeoutMs) {
  return until(`"${text}" on the screen`, async () => {
    const lines = await screenText(page);
    return {ok: lines.join('\n').includes(text), note: lines.join('|').slice(0, 300)};
  }, timeoutMs);
}

async function toMainMenu(page) {
  await page.goto(server.url);
  await untilCanvas(page, 'the first splash picture', [frames.firstSplash]);
  await page.keyboard.press('Space');
  await untilCanvas(page, 'the second splash picture', [frames.secondSplash]);
  await page.keyboard.press('Space');
  await untilCanvas(page, 'the main menu', frames.mainMenu);
}

// A keypad digit pressed with Num Lock on, so that it types its digit (the browser's own key
// presses are those of a keyboard with Num Lock off).
async function pressKeypadDigit(page, digit) {
  page.devtools = page.devtools || await page.context().newCDPSession(page);
  const key = {code: `Numpad${digit}`, key: digit, windowsVirtualKeyCode: 96 + Number(digit), location: 3};
  await page.devtools.send('Input.dispatchKeyEvent', {type: 'keyDown', text: digit, ...key});
  await page.devtools.send('Input.dispatchKeyEvent', {type: 'keyUp', ...key});
}

async function typeLine(page, text) {
  await page.keyboard.type(text);
  await page.keyboard.press('Enter');
}

test('the page shows the splash pictures and the main menu exactly as the native program draws them', async () => {
  const page = await openPage();
  await toMainMenu(page);
  // "Screenshot" gives the frame itself.
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#screenshot')]);
  assert.strictEqual(download.suggestedFilename(), 'bztrd.png');
  const shot = readPng(fs.readFileSync(await download.path()));
  assert.ok(frames.mainMenu.some((f) => f.width === shot.width && f.rgb.equals(shot.rgb)),
            'the screenshot is not the main menu frame');
  assert.deepStrictEqual(page.problems, []);
  await page.context().close();
});

// Plays out an encounter until the map is back, as a player would: Enter for a find or a
// fight's opening, the pistol (or the Uzi, or the fists) at the prompt, a key after the end.
// Returns 'map', or 'died' when the hero was killed; notes whether a fight was fought.
async function playOutEncounter(page, seen) {
  for (let i = 0; i < 600; ++i) {
    const screen = (await screenText(page)).join('\n');
    if (screen.includes('You were killed!')) return 'died';
    if (screen.includes('LANDING') && !screen.includes('(?)')) return 'map';
    if (screen.includes('(?)')) {
      seen.fight = true;
      const weapon = /\(P\)istol: +([4-9]|[1-9][0-9]+) /.test(screen) ? 'p'
          : /\(U\)zi: +([6-9]|[1-9][0-9]+) /.test(screen) ? 'u' : 'c';
      await typeLine(page, weapon);
    } else if (screen.includes('Yippee!') || screen.includes('You ran away from the enemy.')) {
      await page.keyboard.press('Space');
    } else if (screen.includes('You found') || screen.includes('Press a key to fight.')) {
      if (screen.includes('Press a key to fight.')) seen.fight = true;
      await page.keyboard.press('Enter');
    }
    await new Promise((r) => setTimeout(r, 60));
  }
  assert.fail('the map did not come back after an encounter');
}

// The hero's cell on the map: [row, column], counted from 1.
function heroCell(lines) {
  for (let row = 1; row < lines.length; ++row) {
    const col = lines[row].indexOf('0');
    if (col >= 0 && /LANDING|[-|+]/.test(lines.join(''))) return [row + 1, col + 1];
  }
  return null;
}

test('a game played from the page: a walk, a fight and a save that a reload keeps', async () => {
  const context = await browser.newContext({acceptDownloads: true});
  const page = await openPage(context);
  await toMainMenu(page);
  const seen = {fight: false};
  for (let game = 0; game < 5 && !seen.fight; ++game) {
    await typeLine(page, '1');
    await untilText(page, '1) Single player');
    await typeLine(page, '1');
    await untilText(page, 'Push a key to continue.');
    await page.keyboard.press('Space');
    // The first pass may already meet something.
    let outcome = await playOutEncounter(page, seen);
    // Back and forth beside the start, on the keypad, until a fight has been fought.
    for (let step = 0; step < 400 && !seen.fight && outcome === 'map'; ++step) {
      await pressKeypadDigit(page, step % 2 ? '6' : '4');
      await new Promise((r) => setTimeout(r, 30));
      outcome = await playOutEncounter(page, seen);
    }
    if (outcome === 'died') {
      seen.fight = false;
      await page.keyboard.press('Space');
      await untilText(page, '5) Exit');
    }
  }
  assert.ok(seen.fight, 'no fight came in five games');
  const lines = await screenText(page);
  const [row, col] = heroCell(lines);

  await page.keyboard.press('s');
  await until('the save kept in the browser', () => page.evaluate(() => Module.bztrd.savesKept > 0));
  const saved = Buffer.from(await page.evaluate(() => Array.from(FS.readFile('/game/save.bzs'))));
  const fields = saved.toString('latin1').split('\r\n');
  assert.strictEqual(fields.length, 11, 'ten lines, each ended by CR LF');
  assert.strictEqual(fields[10], '');
  for (const field of fields.slice(0, 10)) assert.match(field, /^[ -]\d+ $/);
  assert.deepStrictEqual([Number(fields[7]), Number(fields[6])], [row, col], 'the saved position is the hero\'s');

  await page.reload();
  await untilCanvas(page, 'the first splash picture after the reload', [frames.firstSplash]);
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
  assert.strictEqual(download.suggestedFilename(), 'save.bzs');
  assert.deepStrictEqual(fs.readFileSync(await download.path()), saved);
  assert.deepStrictEqual(page.problems, []);
  await context.close();
});

test('the canvas is scaled by whole multiples at 4:3, and full screen toggles', async () => {
  const page = await openPage();
  await page.setViewportSize({width: 1400, height: 1100});
  const shownSize = () => page.evaluate(() => {
    const box = document.getElementById('screen').getBoundingClientRect();
    return `${box.width}x${box.height}`;
  });
  await page.goto(server.url);
  await untilCanvas(page, 'the first splash picture', [frames.firstSplash]);
  // 640x480 twice over; 320x200 four times across and five times down, the shape of 4:3.
  await until('640x480 shown at 1280x960', async () => (await shownSize()) === '1280x960');
  await page.keyboard.press('Space');
  await untilCanvas(page, 'the second splash picture', [frames.secondSplash]);
  await until('320x200 shown at 1280x1000', async () => (await shownSize()) === '1280x1000');
  const fullScreen = () => page.evaluate(() => document.fullscreenElement !== null);
  await page.click('#fullscreen');
  await until('full screen after the button', fullScreen);
  await page.keyboard.press('Alt+Enter');
  await until('a window again after Alt+Enter', async () => !(await fullScreen()));
  // Alt+Enter is the page's, not a key of the game: the picture still waits for its key.
  await untilCanvas(page, 'the second splash picture, still', [frames.secondSplash]);
  assert.deepStrictEqual(page.problems, []);
  await page.context().close();
});

test('the flashing screen, which polls without pause, keeps drawing and hears Escape', async () => {
  const page = await openPage();
  await toMainMenu(page);
  await typeLine(page, 'qZK');
  await untilText(page, 'qZK');
  const frames0 = await page.evaluate(() => Module.bztrd.framesShown);
  await page.waitForTimeout(1000);
  const drawn = await page.evaluate(() => Module.bztrd.framesShown) - frames0;
  assert.ok(drawn >= 10, `only ${drawn} frames of the flashing screen were drawn in a second`);
  await page.keyboard.press('Escape');
  await untilCanvas(page, 'the main menu after Escape', frames.mainMenu);
  assert.deepStrictEqual(page.problems, []);
  await page.context().close();
});

// Each way out of the game leaves its last frame on the canvas and a "Play again" button.
const endings = [
  {name: 'the farewell screen', play: (page) => typeLine(page, '5')},
  {name: 'a break', play: async (page) => {
    await page.keyboard.press('Control+C');
    await untilText(page, 'Hit any key to return to system');
    // Keys typed during the stop's short pause are dropped: a player presses again.
    await until('the end after a key', async () => {
      await page.keyboard.press('Space');
      return page.waitForSelector('#again', {state: 'visible', timeout: 300}).catch(() => false);
    });
  }},
];
for (const ending of endings) {
  test(`the end of a run by ${ending.name} leaves the last frame, and "Play again" starts anew`, async () => {
    const page = await openPage();
    await toMainMenu(page);
    await ending.play(page);
    await until('the "Play again" button', () => page.isVisible('#again'));
    const last = (await screenText(page)).join('\n');
    assert.ok(last.trim().length > 0, 'the last frame is gone');
    await page.waitForTimeout(300);
    assert.strictEqual((await screenText(page)).join('\n'), last, 'the last frame changed after the end');
    await page.click('#again');
    await untilCanvas(page, 'the first splash picture of the new run', [frames.firstSplash]);
    assert.deepStrictEqual(page.problems, []);
    await page.context().close();
  });
}

test('an idle page at the main menu costs under 2% of the main thread', async () => {
  const page = await openPage();
  await toMainMenu(page);
  const devtools = await page.context().newCDPSession(page);
  await devtools.send('Performance.enable');
  const taskTime = async () => (await devtools.send('Performance.getMetrics')).metrics
      .find((m) => m.name === 'TaskDuration').value;
  const before = await taskTime();
  const start = Date.now();
  await page.waitForTimeout(5000);
  const share = (await taskTime() - before) / ((Date.now() - start) / 1000);
  console.log(`idle main-thread share: ${(share * 100).toFixed(2)}%`);
  assert.ok(share < 0.02, `the idle page keeps the main thread busy ${(share * 100).toFixed(1)}% of the time`);
  await untilCanvas(page, 'the main menu, still', frames.mainMenu);
  assert.deepStrictEqual(page.problems, []);
  await page.context().close();
});
