// SPDX-License-Identifier: MIT
// The page on a phone (touch only: with its keyboard, by taps alone, and every control in view at
// four sizes) and the screen's fill at desktop and phone sizes. Registered by web_test.js, which
// sets up the site and the browser.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const {readPng} = require('./picture_files');
const h = require('./harness');

for (const [width, height] of [[390, 844], [844, 390]]) {
  test(`a phone at ${width}x${height}, by taps and its keyboard only: the map, a walk, a fight, a save, and a reload that continues it`, async () => {
    const context = await h.shared.browser.newContext({...h.phone(width, height), acceptDownloads: true});
    const page = await h.openPage(context);
    await page.goto(h.shared.server.url);
    const box = await page.locator('#screen').boundingBox();
    if (height > width) {
      assert.ok(box.width / 80 >= 4, `text cells are ${(box.width / 80).toFixed(2)} CSS pixels wide`);
      assert.ok(box.width >= width - 1, 'the screen does not span the width');
    } else {
      assert.ok(box.height >= height - 1, 'the screen does not span the height');
    }
    // Every control a thumb needs is at least 44 CSS pixels both ways.
    await h.toMainMenu(page, h.touchPlayer);
    await h.walkUntilAFight(page, h.touchPlayer);
    for (const id of ['#pad-up', '#pad-left', '#pad-right', '#pad-down', '#pad-save', '#pad-escape']) {
      const button = await page.locator(id).boundingBox();
      assert.ok(button.width >= 44 && button.height >= 44, `${id} is ${button.width}x${button.height}`);
    }
    const beside = await page.locator('#pad').boundingBox();
    if (height > width) assert.ok(beside.y >= box.y + box.height - 1, 'the pad is not below the screen');
    else assert.ok(beside.x >= box.x + box.width - 1, 'the pad is not beside the screen');

    const [row, col] = h.heroCell(await h.screenText(page));
    const saved = await h.saveOnMap(page, h.touchPlayer);
    await h.reloadKeepsSave(page, saved);
    await h.until('"Continue" offered', () => page.isVisible('#continue'));
    await page.tap('#continue');
    await h.continuedToMap(page, h.touchPlayer);
    await h.until('the hero where he was saved', async () => {
      const cell = h.heroCell(await h.screenText(page));
      return {ok: cell && cell[0] === row && cell[1] === col, note: `at ${cell}`};
    });
    // Saved again at once, the continued game writes the very same bytes.
    assert.deepStrictEqual(await h.saveOnMap(page, h.touchPlayer), saved);
    assert.deepStrictEqual(page.problems, []);
    await context.close();
  });
}

// Fails the test at any use of the keyboard, the page's or the phone's: the keyboard's methods,
// the phone's keyboard coming up (the typing field focused), and the "Keyboard" button. Resolves
// to a check for the page's side, to call at the end and before the page is replaced.
async function forbidTheKeyboard(context, page) {
  for (const method of ['press', 'type', 'insertText', 'down', 'up']) {
    page.keyboard[method] = () => assert.fail(`the keyboard's ${method} was used`);
  }
  await context.addInitScript(() => {
    window.__keyboardUsed = [];
    document.addEventListener('focusin', (e) => e.target.id === 'typing' && window.__keyboardUsed.push('the phone\'s keyboard came up'), true);
    document.addEventListener('click', (e) => e.target.closest?.('#keyboard') && window.__keyboardUsed.push('"Keyboard" was tapped'), true);
  });
  return async () => assert.deepStrictEqual(await page.evaluate(() => window.__keyboardUsed), []);
}

test('a phone at 390x844 by taps alone: the menus, a walk, a fight to its end, a save, and a reload that continues it', async () => {
  const context = await h.shared.browser.newContext({...h.phone(390, 844), acceptDownloads: true});
  const page = await h.openPage(context);
  const noKeyboard = await forbidTheKeyboard(context, page);
  // The taps the page felt until the first step, which is taken on the map of the first game.
  await context.addInitScript(() => {
    window.__taps = 0;
    document.addEventListener('touchstart', () => ++window.__taps, true);
  });
  let tapsToMap = null;
  const checked = fitted(h.tapPlayer, page, 390, 844);
  const player = {...checked, step: async (...args) => {
    if (tapsToMap === null) tapsToMap = await page.evaluate(() => window.__taps);
    return checked.step(...args);
  }};
  await page.goto(h.shared.server.url);
  await h.toMainMenu(page, player);
  await h.walkUntilAFight(page, player);
  console.log(`taps from the first picture to the map: ${tapsToMap}`);
  const [row, col] = h.heroCell(await h.screenText(page));
  const saved = await h.saveOnMap(page, player);
  await noKeyboard();
  await h.reloadKeepsSave(page, saved);
  await h.until('"Continue" offered', () => page.isVisible('#continue'));
  await page.tap('#continue');
  await h.continuedToMap(page, player);
  await h.until('the hero where he was saved', async () => {
    const cell = h.heroCell(await h.screenText(page));
    return {ok: cell && cell[0] === row && cell[1] === col, note: `at ${cell}`};
  });
  assert.deepStrictEqual(await h.saveOnMap(page, player), saved);
  await noKeyboard();
  assert.deepStrictEqual(page.problems, []);
  await context.close();
});

// The player, who before each move sees the whole page fit the viewport.
function fitted(player, page, width, height) {
  const checked = {};
  for (const [name, move] of Object.entries(player)) {
    checked[name] = async (...args) => {
      assert.deepStrictEqual(await h.whatDoesNotFit(page, width, height), [], `before ${name} ${args.slice(1).join(' ')}`);
      return move(...args);
    };
  }
  return checked;
}

// At each size every control of what the game asks fits the viewport with nothing to scroll: the
// pictures, the menus, a notice, the map, a find or a fight, the pad's Esc asking to be tapped
// again. A tap on the screen gives the Enter of a find and the soldier's opening.
for (const [width, height] of [[844, 390], [640, 360], [360, 640], [1024, 768]]) {
  test(`a phone at ${width}x${height} fits every control in view; the pad's Esc asks before it ends the game`, async () => {
    const context = await h.shared.browser.newContext(h.phone(width, height));
    const page = await h.openPage(context);
    const player = fitted({...h.tapPlayer, enter: h.tapPlayer.anyKey}, page, width, height);
    await page.goto(h.shared.server.url);
    await h.toMainMenu(page, player);
    await player.line(page, '3');
    await h.untilText(page, 'This feature has not yet been implemented.');
    await player.anyKey(page);
    await h.untilCanvas(page, 'the main menu', h.shared.frames.mainMenu);
    await h.walkUntilAFight(page, player);
    await h.saveOnMap(page, player);
    const [row, col] = h.heroCell(await h.screenText(page));
    const escape = page.locator('#pad-escape');
    await escape.tap();
    await h.until('Esc asking', async () => (await escape.textContent()) === 'End the game? Tap again');
    assert.deepStrictEqual(await h.whatDoesNotFit(page, width, height), [], 'while Esc asks');
    // A step instead lets the question go, and the game goes on: the walk went back and forth
    // between the start's column 20 and the one left of it.
    const [way, to] = col === 20 ? ['4', col - 1] : ['6', col + 1];
    await player.step(page, way);
    await h.until('Esc no longer asking', async () => (await escape.textContent()) === 'Esc');
    await h.until('the hero a step on, or an encounter', async () => {
      const lines = await h.screenText(page);
      const cell = h.heroCell(lines);
      return !lines.join('').includes('LANDING') || (cell && cell[0] === row && cell[1] === to);
    });
    if (!(await h.screenText(page)).join('').includes('LANDING')) assert.strictEqual(await h.playOutEncounter(page, {}, player), 'map');
    await escape.tap();
    await escape.tap();
    await h.untilText(page, 'tester!');
    await h.until('the "Play again" button', () => page.isVisible('#again'));
    assert.deepStrictEqual(page.problems, []);
    await context.close();
  });
}

// The pad presses when the finger comes down. A step that meets something takes the pad away at
// once, and the tap's click, which follows, is no tap on what then lies under the finger: here
// "Continue" or "Download save", shown once a save is kept ("Continue" would start the page
// anew and lose the game).
test('a phone at 844x390: the click of a pad\'s tap whose step takes the pad away presses nothing under it', async () => {
  const context = await h.shared.browser.newContext(h.phone(844, 390));
  await context.addInitScript(() => {
    window.clicks = 0;
    window.addEventListener('click', () => ++window.clicks, true);
  });
  const page = await h.openPage(context);
  await page.goto(h.shared.server.url);
  await h.toMainMenu(page, h.touchPlayer);
  await h.toMap(page, h.touchPlayer);
  assert.strictEqual(await h.playOutEncounter(page, {}, h.touchPlayer), 'map');
  await h.saveOnMap(page, h.touchPlayer);
  const [row, col] = h.heroCell(await h.screenText(page));
  const [way, to] = col === 20 ? ['pad-left', col - 1] : ['pad-right', col + 1];
  // The pad goes away as the finger comes down, as when the step meets something.
  const under = await page.evaluate((way) => {
    window.stillThisPage = true;
    const pad = document.getElementById('pad');
    const key = document.getElementById(way).getBoundingClientRect();
    pad.hidden = true;
    const below = document.elementFromPoint(key.left + key.width / 2, key.top + key.height / 2).closest('button');
    pad.hidden = false;
    if (below) below.addEventListener('click', () => (window.pressedBelow = below.id));
    document.getElementById(way).addEventListener('pointerdown', () => (pad.hidden = true), {once: true});
    return below && below.id;
  }, way);
  assert.ok(['continue', 'download'].includes(under), `what lies under the pad's key once the pad is gone: ${under}`);
  await page.tap(`#${way}`);
  await h.until('the tap\'s click', () => page.evaluate(() => !window.stillThisPage || window.clicks > 0));
  await h.until('the hero a step on, or an encounter', async () => {
    const lines = await h.screenText(page);
    const cell = h.heroCell(lines);
    return !lines.join('').includes('LANDING') || (cell && cell[0] === row && cell[1] === to);
  });
  // The game goes on in this page: it plays out what the step met and saves again.
  await page.evaluate(() => (document.getElementById('pad').hidden = Module.bztrd.expecting !== 'polled'));
  assert.strictEqual(await h.playOutEncounter(page, {}, h.touchPlayer), 'map');
  await h.saveOnMap(page, h.touchPlayer);
  assert.deepStrictEqual(await page.evaluate(() => [window.stillThisPage, window.pressedBelow]), [true, undefined],
                         `the tap pressed ${under}`);
  assert.deepStrictEqual(page.problems, []);
  await context.close();
});

// Every VGA pixel's middle, as the screen shows it composited on the page, against the frame:
// the canvas pixel at the middle of each VGA pixel, shown one to one on the device's pixels
// from where the browser put the canvas's corner (its layout rounds that to a device pixel).
async function checkShownPixels(page, reference, ratio) {
  const box = await page.locator('#screen').boundingBox();
  const [width, height] = await page.evaluate(() => [document.getElementById('screen').width, document.getElementById('screen').height]);
  // Device pixels per canvas pixel: one when the canvas holds the filled screen, a whole
  // multiple when it holds the frame itself.
  const across = Math.round(box.width * ratio / width), down = Math.round(box.height * ratio / height);
  assert.ok(Math.abs(box.width * ratio - across * width) < 1 && Math.abs(box.height * ratio - down * height) < 1,
            `the canvas of ${width}x${height} is shown at ${box.width * ratio}x${box.height * ratio} device pixels`);
  const middles = (count, size, scale) => Array.from({length: size},
      (_, i) => Math.floor((Math.floor((i + 0.5) * count / size) + 0.5) * scale));
  const columns = middles(width, reference.width, across), rows = middles(height, reference.height, down);
  const differences = (shot, left, top) => {
    let differing = 0, first = '';
    rows.forEach((row, y) => columns.forEach((column, x) => {
      const got = ((top + row) * shot.width + left + column) * 3, want = (y * reference.width + x) * 3;
      if (shot.rgb[got] !== reference.rgb[want] || shot.rgb[got + 1] !== reference.rgb[want + 1] ||
          shot.rgb[got + 2] !== reference.rgb[want + 2]) {
        if (!differing++) first = `x ${x}, y ${y} of ${reference.width}x${reference.height} (${Array.from(shot.rgb.subarray(got, got + 3))} for ${Array.from(reference.rgb.subarray(want, want + 3))})`;
      }
    }));
    return {differing, first};
  };
  // What the canvas holds reaches the screen with one of the page's next frames.
  await h.until('every VGA pixel\'s middle its colour on the screen', async () => {
    const shot = readPng(await page.screenshot({scale: 'device'}));
    let best = null;
    for (const left of [Math.floor(box.x * ratio), Math.ceil(box.x * ratio)]) {
      for (const top of [Math.floor(box.y * ratio), Math.ceil(box.y * ratio)]) {
        const found = differences(shot, left, top);
        if (!best || found.differing < best.differing) best = found;
      }
    }
    return {ok: best.differing === 0, note: `${best.differing} differ, the first at ${best.first}`};
  }, 5000);
  return box;
}

const sizes = [
  {name: 'a desktop at 1280x800', options: {viewport: {width: 1280, height: 800}}, ratio: 1},
  {name: 'a phone at 390x844', options: h.phone(390, 844), ratio: 3},
];
for (const size of sizes) {
  test(`on ${size.name} the screen fills 90% of the side that limits it, and every VGA pixel's middle keeps its colour`, async () => {
    const context = await h.shared.browser.newContext(size.options);
    const page = await h.openPage(context);
    await page.goto(h.shared.server.url);
    const {width, height} = size.options.viewport;
    for (const [picture, key] of [[h.shared.frames.firstSplash, true], [h.shared.frames.secondSplash, false]]) {
      await h.untilCanvas(page, 'the picture', [picture]);
      const box = await checkShownPixels(page, picture, size.ratio);
      const widthLimits = width * 3 < height * 4;
      const filled = widthLimits ? box.width / width : box.height / height;
      assert.ok(filled >= 0.9, `the screen fills ${(filled * 100).toFixed(1)}% of the ${widthLimits ? 'width' : 'height'}`);
      if (key) await page.keyboard.press('Space');
    }
    assert.deepStrictEqual(page.problems, []);
    await context.close();
  });
}
