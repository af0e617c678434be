// SPDX-License-Identifier: MIT
// The game's web page played in headless Chromium as a player plays it: what the canvas shows,
// pixel for pixel against the native program's frames, a game with a fight and a save, the
// save kept across a reload, the idle page, and the end of a run; the phone's touch and sizes
// (phone_tests.js); the site offline, on a slow network and with late storage (site_tests.js);
// a save continued and refused (continue_tests.js); the screen as text, the keyboard's way
// through the page and axe-core's audit (reading_tests.js); a save in a link (share_tests.js);
// a gamepad (gamepad_tests.js).
//
//   node web_test.js <site folder> <native build folder> <source folder>
// The native build's tools make the reference frames now, from the game files of data/.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const {readPng} = require('./picture_files');
const {idleShare} = require('./browser');
const h = require('./harness');

test.before(h.setUp);
test.after(h.tearDown);

test('the page shows the splash pictures and the main menu exactly as the native program draws them, and hears its choices', async () => {
  const page = await h.openPage();
  await page.goto(h.shared.server.url);
  await h.toMainMenu(page);
  // The game tells the page the menu's choices, for its buttons.
  await h.until('the main menu\'s choices offered', () => page.evaluate(() => Module.bztrd.offered.length > 0));
  assert.deepStrictEqual(await page.evaluate(() => Module.bztrd.offered), [
    {key: '1', label: 'New game'}, {key: '2', label: 'Load game'}, {key: '3', label: 'Options'},
    {key: '4', label: 'Help/ordering info'}, {key: '5', label: 'Exit'}]);
  // "Screenshot" gives the frame itself.
  const [download] = await Promise.all([page.waitForEvent('download'), page.click('#screenshot')]);
  assert.strictEqual(download.suggestedFilename(), 'bztrd.png');
  const shot = readPng(fs.readFileSync(await download.path()));
  assert.ok(h.shared.frames.mainMenu.some((f) => f.width === shot.width && f.rgb.equals(shot.rgb)),
            'the screenshot is not the main menu frame');
  assert.deepStrictEqual(page.problems, []);
  await page.context().close();
});

test('a game played from the page: a walk, a fight and a save that a reload keeps', async () => {
  const context = await h.shared.browser.newContext({acceptDownloads: true});
  const page = await h.openPage(context);
  await page.goto(h.shared.server.url);
  await h.toMainMenu(page);
  await h.walkUntilAFight(page);
  const saved = await h.saveOnMap(page);
  await h.reloadKeepsSave(page, saved);
  assert.deepStrictEqual(page.problems, []);
  await context.close();
});

// The arrow keys: on the map they walk as the keypad's 8 4 6 2, which the save that an "s" after
// the arrow writes shows (or an encounter breaks in, which only a step brings); in a typed line
// they are the line editor's keys; with ?keys=pc they are the PC's own codes, which the walk has
// no use for.
for (const pcCodes of [false, true]) {
  test(pcCodes ? 'with ?keys=pc the arrow keys give the PC\'s codes, and the hero stays'
               : 'the arrow keys walk on the map and edit a typed line', async () => {
    const page = await h.openPage();
    await page.goto(h.shared.server.url + (pcCodes ? '?keys=pc' : ''));
    await h.toMainMenu(page);
    // "1", Left, Insert, "2": the editor starts in overwrite mode, and Insert makes room.
    await page.keyboard.type('1');
    await page.keyboard.press('ArrowLeft');
    await page.keyboard.press('Insert');
    await page.keyboard.type('2');
    await h.until('the typed line reads "21"', async () => (await h.screenText(page))[8].trim() === '21');
    await page.keyboard.press('Escape');  // wipes the line
    await h.until('the line wiped', async () => (await h.screenText(page))[8].trim() === '');
    await h.toMap(page);
    await h.until('the hero on his start cell', async () =>
      JSON.stringify(h.heroCell(await h.screenText(page))) === '[10,20]');
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('s');
    const outcome = await h.until('the save, or an encounter', async () => {
      if (await page.evaluate(() => FS.analyzePath('/game/save.bzs').exists)) return 'saved';
      return /You found|You encountered/.test((await h.screenText(page)).join('\n')) ? 'encounter' : false;
    });
    if (pcCodes) assert.strictEqual(outcome, 'saved', 'the arrow took a step');
    if (outcome === 'saved') {
      const column = h.saveFields(await h.playedSave(page))[6];
      assert.strictEqual(column, pcCodes ? 20 : 21, 'the hero\'s saved column');
      await h.until('the hero where he was saved', async () =>
        JSON.stringify(h.heroCell(await h.screenText(page))) === JSON.stringify([10, column]));
    }
    if (pcCodes) {
      // A new run from "Play again" keeps the PC's codes.
      await page.keyboard.press('Escape');
      await page.click('#again');
      await h.untilCanvas(page, 'the first splash picture of the new run', [h.shared.frames.firstSplash]);
      assert.strictEqual(new URL(page.url()).searchParams.get('keys'), 'pc');
    }
    assert.deepStrictEqual(page.problems, []);
    await page.context().close();
  });
}

test('full screen toggles by the button and by Alt+Enter, which is not a key of the game', async () => {
  const page = await h.openPage();
  await page.goto(h.shared.server.url);
  await h.untilCanvas(page, 'the first splash picture', [h.shared.frames.firstSplash]);
  await page.keyboard.press('Space');
  await h.untilCanvas(page, 'the second splash picture', [h.shared.frames.secondSplash]);
  const fullScreen = () => page.evaluate(() => document.fullscreenElement !== null);
  await page.click('#fullscreen');
  await h.until('full screen after the button', fullScreen);
  await h.until('the page says where Escape goes', async () =>
    /Escape/.test(await page.textContent('#message')));
  await page.keyboard.press('Alt+Enter');
  await h.until('a window again after Alt+Enter', async () => !(await fullScreen()));
  // Alt+Enter is the page's, not a key of the game: the picture still waits for its key.
  await h.untilCanvas(page, 'the second splash picture, still', [h.shared.frames.secondSplash]);
  assert.deepStrictEqual(page.problems, []);
  await page.context().close();
});

test('the browser keeps its own keys, and Tab moves between the buttons off the screen', async () => {
  const page = await h.openPage();
  await page.goto(h.shared.server.url);
  await h.toMainMenu(page);
  // Whether the page kept each key from the browser, seen after the page's own handler.
  // (Headless Chromium acts on none of them itself: no reload, no closed tab.)
  await page.evaluate(() => {
    window.__kept = [];
    window.addEventListener('keydown', (e) => window.__kept.push(`${e.key}:${e.defaultPrevented}`));
  });
  const browsers = ['F5', 'Control+r', 'Control+w', 'Control+l', 'F11', 'F12', 'Control+Shift+I', 'Control+Shift+J'];
  for (const key of browsers) await page.keyboard.press(key);
  const kept = await page.evaluate(() => window.__kept.filter((k) => !/^(Control|Shift):/.test(k)));
  assert.deepStrictEqual(kept, ['F5', 'r', 'w', 'l', 'F11', 'F12', 'I', 'J'].map((k) => `${k}:false`));
  // The game saw none of them.
  await h.untilCanvas(page, 'the main menu, untouched by the browser\'s keys', h.shared.frames.mainMenu);
  await page.reload();
  await h.toMainMenu(page);
  await page.focus('#screenshot');
  await page.keyboard.press('Tab');
  assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'fullscreen',
                     'Tab from "Screenshot" does not reach the next button');
  await page.keyboard.press('Shift+Tab');
  assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'screenshot');
  // The game saw none of it: the menu's line is still empty.
  await h.untilCanvas(page, 'the main menu, untouched', h.shared.frames.mainMenu);
  assert.deepStrictEqual(page.problems, []);
  await page.context().close();
});

test('the pad\'s buttons are reached and pressed by the keyboard too, one press each', async () => {
  const page = await h.openPage();
  await page.goto(h.shared.server.url);
  await h.toMainMenu(page);
  await h.toMap(page);
  await h.untilText(page, 'LANDING');
  const [row, col] = h.heroCell(await h.screenText(page));
  await page.focus('#pad-right');
  await page.keyboard.press('Enter');
  // One step right; a step may bring an encounter at once, which takes the map away.
  await h.until('one step to the right', async () => {
    const lines = await h.screenText(page);
    const cell = h.heroCell(lines);
    return {ok: !lines.join('').includes('LANDING') || (cell && cell[0] === row && cell[1] === col + 1), note: `at ${cell}`};
  });
  // Still there a poll later: the press was not taken twice.
  await page.evaluate(() => new Promise((r) => setTimeout(r, 100)));
  const lines = await h.screenText(page);
  const cell = h.heroCell(lines);
  assert.ok(!lines.join('').includes('LANDING') || (cell[0] === row && cell[1] === col + 1), `the hero is at ${cell}`);
  assert.deepStrictEqual(page.problems, []);
  await page.context().close();
});

test('the flashing screen, which polls without pause, keeps drawing, is said in one line and hears Escape', async () => {
  const page = await h.openPage();
  await page.goto(h.shared.server.url);
  await h.toMainMenu(page);
  await h.keyboardPlayer.line(page, 'qZK');
  await h.untilText(page, 'qZK');
  const frames0 = await page.evaluate(() => Module.bztrd.framesShown);
  await page.waitForTimeout(1000);
  const drawn = await page.evaluate(() => Module.bztrd.framesShown) - frames0;
  assert.ok(drawn >= 10, `only ${drawn} frames of the flashing screen were drawn in a second`);
  // A screen reader hears it in one line, not the code written without end.
  const said = await page.$$eval('#said > *', (lines) => lines.map((l) => l.textContent));
  assert.match(said.at(-1), /flashes qZK/, 'the flashing screen said line by line');
  await page.keyboard.press('Escape');
  await h.untilCanvas(page, 'the main menu after Escape', h.shared.frames.mainMenu);
  assert.deepStrictEqual(page.problems, []);
  await page.context().close();
});

// Each way out of the game leaves its last frame on the canvas and a "Play again" button in
// view, out of full screen.
const endings = [
  {name: 'the farewell screen', play: (page) => h.keyboardPlayer.line(page, '5')},
  {name: 'a break', play: async (page) => {
    await page.keyboard.press('Control+C');
    await h.untilText(page, 'Hit any key to return to system');
    // Keys typed during the stop's short pause are dropped: a player presses again.
    await h.until('the end after a key', async () => {
      await page.keyboard.press('Space');
      return page.waitForSelector('#again', {state: 'visible', timeout: 300}).catch(() => false);
    });
  }},
  {name: 'Escape on the map, in full screen', play: async (page) => {
    await page.click('#fullscreen');
    await h.until('full screen', () => page.evaluate(() => document.fullscreenElement !== null));
    await h.toMap(page);
    await page.keyboard.press('Escape');
  }},
];
for (const ending of endings) {
  test(`the end of a run by ${ending.name} leaves the last frame, and "Play again" starts anew`, async () => {
    const page = await h.openPage();
    await page.goto(h.shared.server.url);
    await h.toMainMenu(page);
    await ending.play(page);
    await h.until('the "Play again" button', () => page.isVisible('#again'));
    await h.until('out of full screen', () => page.evaluate(() => document.fullscreenElement === null));
    const inView = await page.evaluate(() => {
      const box = document.getElementById('again').getBoundingClientRect();
      return box.top >= 0 && box.bottom <= window.innerHeight && box.left >= 0 && box.right <= window.innerWidth;
    });
    assert.ok(inView, '"Play again" is out of view');
    // Alt+Enter still switches full screen after the end.
    await page.focus('#screen');
    await page.keyboard.press('Alt+Enter');
    await h.until('full screen by Alt+Enter after the end', () => page.evaluate(() => document.fullscreenElement !== null));
    await page.keyboard.press('Alt+Enter');
    await h.until('out of full screen again', () => page.evaluate(() => document.fullscreenElement === null));
    const last = (await h.screenText(page)).join('\n');
    assert.ok(last.trim().length > 0, 'the last frame is gone');
    await page.waitForTimeout(300);
    assert.strictEqual((await h.screenText(page)).join('\n'), last, 'the last frame changed after the end');
    await page.click('#again');
    await h.untilCanvas(page, 'the first splash picture of the new run', [h.shared.frames.firstSplash]);
    assert.deepStrictEqual(page.problems, []);
    await page.context().close();
  });
}

test('an idle page at the main menu costs under 2% of the main thread, draws no frame, and blinks the cursor as the VGA does', async () => {
  const page = await h.openPage();
  await page.goto(h.shared.server.url);
  await h.toMainMenu(page);
  // Every image put on a canvas from now on.
  await page.evaluate(() => {
    window.__idle = {drawn: 0};
    for (const name of ['putImageData', 'drawImage']) {
      const real = CanvasRenderingContext2D.prototype[name];
      CanvasRenderingContext2D.prototype[name] = function (...args) {
        ++window.__idle.drawn;
        return real.apply(this, args);
      };
    }
  });
  const share = await idleShare(page);
  console.log(`idle main-thread share: ${(share * 100).toFixed(2)}%`);
  assert.ok(share < 0.02, `the idle page keeps the main thread busy ${(share * 100).toFixed(1)}% of the time`);
  const drawn = await page.evaluate(() => window.__idle.drawn);
  assert.strictEqual(drawn, 0, `the idle page drew ${drawn} images on its canvases`);
  // Then the cursor's element, as the player sees it, for two seconds. The VGA turns the cursor
  // every 8 frames of 70 Hz: 8.75 turns a second.
  const turns = await page.evaluate(() => new Promise((resolve) => {
    const cursor = document.getElementById('cursor');
    const shown = () => getComputedStyle(cursor).visibility === 'visible' && Number(getComputedStyle(cursor).opacity) > 0.5;
    const seen = [shown()];
    const start = performance.now();
    const look = setInterval(() => {
      if (shown() !== seen[seen.length - 1]) seen.push(shown());
      if (performance.now() - start < 2000) return;
      clearInterval(look);
      resolve({seen, seconds: (performance.now() - start) / 1000});
    }, 5);
  }));
  assert.ok(turns.seen.includes(true) && turns.seen.includes(false), 'the cursor was not seen both shown and hidden');
  const perSecond = (turns.seen.length - 1) / turns.seconds;
  assert.ok(perSecond >= 4 && perSecond <= 8.75 * 1.1, `the cursor turned ${perSecond.toFixed(1)} times a second`);
  await h.untilCanvas(page, 'the main menu, still', h.shared.frames.mainMenu);
  assert.deepStrictEqual(page.problems, []);
  await page.context().close();
});

require('./phone_tests');
require('./site_tests');
require('./continue_tests');
require('./storage_tests');
require('./gamepad_tests');
require('./reading_tests');
require('./share_tests');
