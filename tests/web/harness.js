// SPDX-License-Identifier: MIT
// What the web page's test files share: the site served and Chromium started once for all of
// them, the reference frames the native tools draw, pages in fresh browser profiles, waits on
// what the screen shows, and two players: one at a keyboard and one with a phone's touch screen
// and on-screen keyboard.
'use strict';
const assert = require('node:assert');
const fs = require('fs');
const os = require('os');
const path = require('path');
const {execFileSync} = require('child_process');
const {readPng, readPpm} = require('./picture_files');
const {serve, launchChromium, readGlyphs, readScreen, matchCanvas} = require('./browser');

const [siteDir, nativeDir, sourceDir] = process.argv.slice(2).map((p) => path.resolve(p));
const dataDir = path.join(sourceDir, 'data');
const glyphs = readGlyphs(sourceDir);
const work = fs.mkdtempSync(path.join(os.tmpdir(), 'bztrd-web-'));

// Filled in by setUp: the server, the browser and the reference frames.
const shared = {server: null, browser: null, frames: null, work, siteDir};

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

async function setUp() {
  shared.frames = references();
  shared.server = await serve(siteDir);
  shared.browser = await launchChromium();
}

async function tearDown() {
  if (shared.browser) await shared.browser.close();
  if (shared.server) shared.server.stop();
  fs.rmSync(work, {recursive: true, force: true});
}

// The phone of the touch tests: its screen in CSS pixels, three device pixels to each.
const phone = (width, height) => ({viewport: {width, height}, deviceScaleFactor: 3, isMobile: true, hasTouch: true});

// A page in a fresh browser profile (its own IndexedDB), with everything that goes wrong on it
// collected: console errors, uncaught exceptions, failed requests.
async function openPage(context) {
  const page = await (context || await shared.browser.newContext({acceptDownloads: true})).newPage();
  page.problems = [];
  page.on('console', (m) => m.type() === 'error' && page.problems.push(`console: ${m.text()}`));
  page.on('pageerror', (e) => page.problems.push(`exception: ${e.message}`));
  page.on('requestfailed', (r) => page.problems.push(`request failed: ${r.url()}`));
  page.on('response', (r) => r.status() >= 400 && page.problems.push(`${r.status()}: ${r.url()}`));
  // The page asks nothing of any other site.
  page.on('request', (r) => new URL(r.url()).origin !== new URL(shared.server.url).origin &&
          !/^(data|blob):/.test(r.url()) && page.problems.push(`request elsewhere: ${r.url()}`));
  return page;
}

async function until(what, check, timeoutMs = 15000) {
  const end = Date.now() + timeoutMs;
  let last;
  while (Date.now() < end) {
    // A check that meets a page being replaced (a reload, a navigation) tries again.
    last = await check().catch((e) => ({ok: false, note: e.message.split('\n')[0]}));
    if (last && last.ok !== false) return last;
    await new Promise((r) => setTimeout(r, 50));
  }
  assert.fail(`${what}: not seen in ${timeoutMs} ms${last && last.note ? ` (${last.note})` : ''}`);
}

// Waits until the canvas shows one of the pictures.
function untilCanvas(page, what, pictures) {
  return until(what, async () => {
    const match = await matchCanvas(page, pictures);
    return {ok: match.index >= 0, note: match.note};
  });
}

const screenText = (page) => readScreen(page, glyphs);
async function untilText(page, text, timeoutMs) {
  return until(`"${text}" on the screen`, async () => {
    const lines = await screenText(page);
    return {ok: lines.join('\n').includes(text), note: lines.join('|').slice(0, 300)};
  }, timeoutMs);
}

// What the page offers for what the game asks: 'key' (a "Go on" button), 'line' (Keyboard and
// Enter) or 'polled' (the pad), as a player sees it.
async function offered(page) {
  if (await page.isVisible('#pad')) return 'polled';
  if (await page.isVisible('#line-keys')) return 'line';
  if (await page.isVisible('#next')) return 'key';
  return null;
}

// A player at a keyboard.
const keyboardPlayer = {
  anyKey: (page) => page.keyboard.press('Space'),
  enter: (page) => page.keyboard.press('Enter'),
  async line(page, text) {
    await page.keyboard.type(text);
    await page.keyboard.press('Enter');
  },
  // A keypad digit pressed with Num Lock on, so that it types its digit (the browser's own key
  // presses are those of a keyboard with Num Lock off).
  async step(page, digit) {
    page.devtools = page.devtools || await page.context().newCDPSession(page);
    const key = {code: `Numpad${digit}`, key: digit, windowsVirtualKeyCode: 96 + Number(digit), location: 3};
    await page.devtools.send('Input.dispatchKeyEvent', {type: 'keyDown', text: digit, ...key});
    await page.devtools.send('Input.dispatchKeyEvent', {type: 'keyUp', ...key});
  },
  save: (page) => page.keyboard.press('s'),
};

// A player with a phone: taps, and the phone's own keyboard, which types text into the focused
// field without key events of its own for letters, and has an Enter key. Where the game offers
// answers, the page's "Keyboard" brings the phone's keyboard up; elsewhere a tap on the screen.
const pads = {8: '#pad-up', 4: '#pad-left', 6: '#pad-right', 2: '#pad-down'};
const touchPlayer = {
  anyKey: (page) => page.tap('#screen'),
  async openKeyboard(page) {
    await until('the line offered', async () => (await offered(page)) === 'line');
    if (await page.evaluate(() => document.activeElement.id) !== 'typing') {
      await page.tap(await page.isVisible('#choices') ? '#keyboard' : '#screen');
    }
    await until('the phone\'s keyboard up (the typing field focused)',
                () => page.evaluate(() => document.activeElement.id === 'typing'));
  },
  async enter(page) {
    await touchPlayer.openKeyboard(page);
    await page.keyboard.press('Enter');
  },
  async line(page, text) {
    await touchPlayer.openKeyboard(page);
    await page.keyboard.insertText(text);
    await page.keyboard.press('Enter');
  },
  step: (page, digit) => page.tap(pads[digit]),
  save: (page) => page.tap('#pad-save'),
};

// Taps the button of one of the answers the game offers ("\r": Enter alone), once it is shown.
async function tapAnswer(page, answer) {
  const buttons = page.locator('#choices button');
  let index = -1;
  await until(`the answer ${JSON.stringify(answer)} shown`, async () => {
    index = await page.evaluate((a) => (document.getElementById('choices').hidden ? -1
        : Array.from(document.querySelectorAll('#choices button')).findIndex((b) => b.dataset.answer === a)), answer);
    return {ok: index >= 0, note: await page.textContent('#controls')};
  });
  await buttons.nth(index).tap();
}

// A player with a phone who only taps the page's buttons and the screen: the answers the game
// offers, the pad, and the screen for a key; never the phone's keyboard.
const tapPlayer = {
  anyKey: touchPlayer.anyKey,
  enter: (page) => tapAnswer(page, '\r'),
  line: tapAnswer,
  step: touchPlayer.step,
  save: touchPlayer.save,
};

// What keeps the page from fitting a viewport of width x height CSS pixels, as a list of
// sentences: a page that scrolls sideways or is scrolled, and any shown control of the page (the
// screen, the buttons for what the game asks, the page's own buttons) that reaches past the
// viewport or is smaller than a thumb's 44x44, and a pad's Esc that touches its walking keys.
// The how-to may be below.
function whatDoesNotFit(page, width, height) {
  return page.evaluate(([width, height]) => {
    const problems = [];
    const root = document.scrollingElement;
    if (root.scrollWidth > width) problems.push(`the page scrolls sideways to ${root.scrollWidth}`);
    if (root.scrollTop > 0) problems.push(`the page is scrolled by ${root.scrollTop}`);
    const shown = (e) => e.getClientRects().length > 0 && getComputedStyle(e).visibility !== 'hidden';
    const box = (e) => e.getBoundingClientRect();
    const named = (e) => e.id || e.textContent.trim();
    const controls = [document.getElementById('screen'), ...document.querySelectorAll('#controls button, #notes button, #bar button')].filter(shown);
    for (const control of controls) {
      const b = box(control);
      if (b.left < 0 || b.top < 0 || b.right > width + 0.5 || b.bottom > height + 0.5) {
        problems.push(`${named(control)} lies at ${Math.round(b.left)},${Math.round(b.top)}-${Math.round(b.right)},${Math.round(b.bottom)}`);
      }
      if (control.tagName === 'BUTTON' && (b.width < 44 || b.height < 44)) problems.push(`${named(control)} is ${b.width}x${b.height}`);
    }
    const escape = document.getElementById('pad-escape');
    if (shown(escape)) {
      const e = box(escape);
      for (const key of document.querySelectorAll('#pad button:not(#pad-escape)')) {
        const k = box(key);
        const apart = Math.max(k.left - e.right, e.left - k.right, k.top - e.bottom, e.top - k.bottom);
        if (apart < 16) problems.push(`Esc is ${apart.toFixed(1)} px from ${key.id}`);
      }
    }
    return problems;
  }, [width, height]);
}

// From the first picture to the main menu.
async function toMainMenu(page, player = keyboardPlayer) {
  await untilCanvas(page, 'the first splash picture', [shared.frames.firstSplash]);
  await player.anyKey(page);
  await untilCanvas(page, 'the second splash picture', [shared.frames.secondSplash]);
  await player.anyKey(page);
  await untilCanvas(page, 'the main menu', shared.frames.mainMenu);
}

// From the main menu to the map of a new game (whose first pass may already meet something).
async function toMap(page, player = keyboardPlayer) {
  await player.line(page, '1');
  await untilText(page, '1) Single player');
  await player.line(page, '1');
  await untilText(page, 'Push a key to continue.');
  await player.anyKey(page);
}

// A continued game: the start-up pictures, then the walk from the save.
async function continuedToMap(page, player = keyboardPlayer) {
  await untilCanvas(page, 'the first splash picture', [shared.frames.firstSplash]);
  await player.anyKey(page);
  await untilCanvas(page, 'the second splash picture', [shared.frames.secondSplash]);
  await player.anyKey(page);
  await untilText(page, 'LANDING');
}

// Plays out an encounter until the map is back, as a player would: Enter for a find or a
// fight's opening, the pistol (or the Uzi, or the club) at the prompt, a key after the end.
// Returns 'map', or 'died' when the hero was killed; notes whether a fight was fought.
async function playOutEncounter(page, seen, player = keyboardPlayer) {
  let screen = '';
  for (let i = 0; i < 600; ++i) {
    screen = (await screenText(page)).join('\n');
    if (screen.includes('You were killed!')) return 'died';
    if (screen.includes('LANDING') && !screen.includes('(?)')) return 'map';
    if (screen.includes('(?)')) {
      seen.fight = true;
      // The screen's rows come without their trailing blanks.
      const weapon = /\(P\)istol: +([4-9]|[1-9][0-9]+)\b/.test(screen) ? 'p'
          : /\(U\)zi: +([6-9]|[1-9][0-9]+)\b/.test(screen) ? 'u' : 'c';
      await player.line(page, weapon);
    } else if (screen.includes('Yippee!') || screen.includes('You ran away from the enemy.')) {
      await player.anyKey(page);
    } else if (screen.includes('You found') || screen.includes('Press a key to fight.')) {
      if (screen.includes('Press a key to fight.')) seen.fight = true;
      // The slave driver's opening takes any key, a find and the soldier's a line.
      if ((await offered(page)) === 'key') await player.anyKey(page);
      else await player.enter(page);
    }
    await new Promise((r) => setTimeout(r, 60));
  }
  assert.fail(`the map did not come back after an encounter; stuck on ${JSON.stringify(screen.trimEnd())}, ` +
              `with the page offering ${await whatThePageOffers(page)}`);
}

// What the page offers the player now, for a failure: what the game waits for and the answers it
// offered, the hint and the controls shown, and the page's address (a page started anew shows).
function whatThePageOffers(page) {
  return page.evaluate(() => JSON.stringify({
    expecting: Module.bztrd.expecting, offered: Module.bztrd.offered.map((o) => o.key),
    shown: Array.from(document.querySelectorAll('#hint, #controls button')).filter((e) => e.getClientRects().length > 0)
        .map((e) => e.textContent.trim()),
    focused: document.activeElement.id || document.activeElement.tagName, address: location.href,
  })).catch((e) => e.message.split('\n')[0]);
}

// One step on the map, taken as a player takes it: the next step only once the hero is seen to
// have moved, or what he met has taken the map away. A step typed ahead would be typed into what
// the one before met.
async function stepOnMap(page, digit, player = keyboardPlayer) {
  const before = JSON.stringify(heroCell(await screenText(page)));
  await player.step(page, digit);
  await until(`the step ${digit} taken`, async () => {
    const lines = await screenText(page);
    const cell = JSON.stringify(heroCell(lines));
    return {ok: !lines.join('').includes('LANDING') || cell !== before, note: `at ${cell}`};
  });
}

// Walks back and forth beside the start until a fight has been fought, over up to five games;
// the walk ends on the map.
async function walkUntilAFight(page, player = keyboardPlayer) {
  const seen = {fight: false};
  for (let game = 0; game < 5 && !seen.fight; ++game) {
    await toMap(page, player);
    // The first pass may already meet something.
    let outcome = await playOutEncounter(page, seen, player);
    for (let step = 0; step < 400 && !seen.fight && outcome === 'map'; ++step) {
      await stepOnMap(page, step % 2 ? '6' : '4', player);
      outcome = await playOutEncounter(page, seen, player);
    }
    if (outcome === 'died') {
      seen.fight = false;
      await player.anyKey(page);
      await untilText(page, '5) Exit');
    }
  }
  assert.ok(seen.fight, 'no fight came in five games');
}

// The hero's cell on the map: [row, column], counted from 1.
function heroCell(lines) {
  for (let row = 1; row < lines.length; ++row) {
    const col = lines[row].indexOf('0');
    if (col >= 0 && /LANDING|[-|+]/.test(lines.join(''))) return [row + 1, col + 1];
  }
  return null;
}

// The save the game wrote, as its ten fields, checked for the save's form.
function saveFields(bytes) {
  const fields = Buffer.from(bytes).toString('latin1').split('\r\n');
  assert.strictEqual(fields.length, 11, 'ten lines, each ended by CR LF');
  assert.strictEqual(fields[10], '');
  for (const field of fields.slice(0, 10)) assert.match(field, /^[ -]\d+ $/);
  return fields.slice(0, 10).map(Number);
}

const playedSave = async (page) => Buffer.from(await page.evaluate(() => Array.from(FS.readFile('/game/save.bzs'))));

// The save a click on "Download save" gives.
async function downloadedSave(page) {
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#download')]);
  assert.strictEqual(download.suggestedFilename(), 'save.bzs');
  return fs.readFileSync(await download.path());
}

// Saves on the map, as the player does: the save the game wrote is kept in the browser and holds
// the hero's cell. Resolves to its bytes.
async function saveOnMap(page, player = keyboardPlayer) {
  const [row, col] = heroCell(await screenText(page));
  const kept = await page.evaluate(() => Module.bztrd.savesKept);
  await player.save(page);
  await until('the save kept in the browser', () => page.evaluate((n) => Module.bztrd.savesKept > n, kept));
  const saved = await playedSave(page);
  const fields = saveFields(saved);
  assert.deepStrictEqual([fields[7], fields[6]], [row, col], 'the saved position is the hero\'s');
  return saved;
}

// After a reload, the browser still has the save.
async function reloadKeepsSave(page, saved) {
  await page.reload();
  await untilCanvas(page, 'the first splash picture after the reload', [shared.frames.firstSplash]);
  assert.deepStrictEqual(await downloadedSave(page), saved);
}

module.exports = {
  shared, setUp, tearDown, phone, openPage, until, untilCanvas, untilText, screenText, offered,
  keyboardPlayer, touchPlayer, tapPlayer, whatDoesNotFit, toMainMenu, toMap, continuedToMap, playOutEncounter, stepOnMap, walkUntilAFight, heroCell,
  saveFields, playedSave, downloadedSave, saveOnMap, reloadKeepsSave,
};
