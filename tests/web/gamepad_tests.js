// SPDX-License-Identifier: MIT
// The page played with a gamepad, a stand-in for the browser's Gamepad API that the test holds
// the buttons of: A through the pictures and the menus, the d-pad's highlight among the answers,
// the d-pad and the stick walking (on and on while held), Start saving, B asking before it ends
// the game, and the pad plugged out and in while playing. Registered by web_test.js.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const h = require('./harness');

// The standard layout's buttons.
const A = 0, B = 1, START = 9, UP = 12, DOWN = 13, LEFT = 14, RIGHT = 15;

// Runs in the page before its scripts: navigator.getGamepads gives one standard pad while it is
// plugged in (window.__gamepad.plugged), none otherwise.
function standInGamepad() {
  const pad = {id: 'Test pad (STANDARD GAMEPAD)', index: 0, connected: true, mapping: 'standard', timestamp: 0,
               axes: [0, 0, 0, 0], buttons: Array.from({length: 17}, () => ({pressed: false, touched: false, value: 0}))};
  window.__gamepad = {pad, plugged: false};
  Object.defineProperty(Navigator.prototype, 'getGamepads', {
    configurable: true,
    value: () => [window.__gamepad.plugged ? pad : null, null, null, null],
  });
}

// Plugs the pad in or out, as the browser tells a page.
const plug = (page, plugged) => page.evaluate((on) => {
  window.__gamepad.plugged = on;
  window.dispatchEvent(new Event(on ? 'gamepadconnected' : 'gamepaddisconnected'));
}, plugged);

// Holds a button (or leans the stick, axis and value) for a few of the page's frames, then lets
// go for a few more, so that the page sees one press.
const frames = 'new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(() => requestAnimationFrame(r))))';
const press = (page, button) => page.evaluate(async ([i, wait]) => {
  const b = window.__gamepad.pad.buttons[i];
  [b.pressed, b.value] = [true, 1];
  await eval(wait);
  [b.pressed, b.value] = [false, 0];
  await eval(wait);
}, [button, frames]);
const lean = (page, axis, value) => page.evaluate(async ([a, v, wait]) => {
  window.__gamepad.pad.axes[a] = v;
  await eval(wait);
  window.__gamepad.pad.axes[a] = 0;
  await eval(wait);
}, [axis, value, frames]);

// Holds a button for as long as `going` holds (up to the wait's limit), then lets go.
async function holdWhile(page, button, going) {
  await page.evaluate((i) => Object.assign(window.__gamepad.pad.buttons[i], {pressed: true, value: 1}), button);
  await h.until('the held button\'s work done', async () => !(await going()));
  await page.evaluate((i) => Object.assign(window.__gamepad.pad.buttons[i], {pressed: false, value: 0}), button);
}

// The answer the highlight is on, or null.
const lit = (page) => page.evaluate(() => {
  const on = document.querySelector('#choices:not([hidden]) button.lit');
  return on ? on.dataset.answer : null;
});

// A player with a gamepad: A for a key and for Enter, the d-pad to light an answer and A to pick
// it, the d-pad to walk, Start to save.
const gamepadPlayer = {
  anyKey: (page) => press(page, A),
  enter: (page) => press(page, A),
  async line(page, answer) {
    await h.until(`the answer ${JSON.stringify(answer)} offered`, () => page.evaluate((a) =>
      Array.from(document.querySelectorAll('#choices:not([hidden]) button')).some((b) => b.dataset.answer === a), answer));
    for (let i = 0; i < 10 && (await lit(page)) !== answer; ++i) await press(page, DOWN);
    assert.strictEqual(await lit(page), answer, 'the d-pad does not light the answer');
    await press(page, A);
  },
  step: (page, digit) => press(page, {8: UP, 2: DOWN, 4: LEFT, 6: RIGHT}[digit]),
  save: (page) => press(page, START),
};

// One step on the map the way `move` takes it: the hero one cell further, also when the step
// brings an encounter, which is played out with the pad first.
async function stepSeen(page, move, [dRow, dCol]) {
  await h.untilText(page, 'LANDING');
  const [row, col] = h.heroCell(await h.screenText(page));
  await move();
  await h.until('a step, or an encounter', async () => {
    const lines = await h.screenText(page);
    const cell = h.heroCell(lines);
    return !lines.join('').includes('LANDING') || (cell && cell[0] === row + dRow && cell[1] === col + dCol);
  });
  if (!(await h.screenText(page)).join('').includes('LANDING')) {
    assert.strictEqual(await h.playOutEncounter(page, {}, gamepadPlayer), 'map');
  }
  assert.deepStrictEqual(h.heroCell(await h.screenText(page)), [row + dRow, col + dCol]);
}

test('a gamepad plays the page: A and the d-pad\'s highlight in the menus, the d-pad and the stick walk, Start saves, B asks before it ends the game', async () => {
  const context = await h.shared.browser.newContext({viewport: {width: 1280, height: 800}});
  await context.addInitScript(standInGamepad);
  const page = await h.openPage(context);
  await page.goto(h.shared.server.url);
  await h.untilCanvas(page, 'the first splash picture', [h.shared.frames.firstSplash]);
  await plug(page, true);
  await h.toMainMenu(page, gamepadPlayer);
  // The answers are shown for the pad, lit from the first; the d-pad goes round them.
  await h.until('the first answer lit', async () => (await lit(page)) === '1');
  await press(page, UP);
  assert.strictEqual(await lit(page), '5');
  await press(page, DOWN);
  assert.strictEqual(await lit(page), '1');
  await gamepadPlayer.line(page, '2');
  await h.untilText(page, 'This feature has not yet been implemented.');
  await press(page, A);
  await h.untilCanvas(page, 'the main menu again', h.shared.frames.mainMenu);

  // Plugged out, the pad is let go and the page is as a keyboard has it; plugged in, taken again.
  await plug(page, false);
  await h.until('the answers gone with the pad', async () => !(await page.isVisible('#choices')));
  await plug(page, true);
  await h.toMap(page, gamepadPlayer);
  // The walk goes between the start and the cell left of it, as the other tests walk.
  await stepSeen(page, () => press(page, LEFT), [0, -1]);
  await stepSeen(page, () => lean(page, 0, 1), [0, 1]);
  await h.saveOnMap(page, gamepadPlayer);

  // B asks; a step lets the question go; B twice ends the game.
  await press(page, B);
  await h.until('Esc asking', async () => (await page.textContent('#pad-escape')) === 'End the game? Press B again');
  await stepSeen(page, () => press(page, LEFT), [0, -1]);
  assert.strictEqual(await page.textContent('#pad-escape'), 'Esc');
  // Held, the d-pad walks on: two cells further left, along the open row beside the ship.
  for (let tries = 0; ; ++tries) {
    assert.ok(tries < 5, 'every held walk met an encounter');
    const [row, col] = h.heroCell(await h.screenText(page));
    await holdWhile(page, LEFT, async () => {
      const lines = await h.screenText(page);
      const cell = h.heroCell(lines);
      return lines.join('').includes('LANDING') && cell && cell[0] === row && cell[1] > col - 2;
    });
    if ((await h.screenText(page)).join('').includes('LANDING')) break;
    assert.strictEqual(await h.playOutEncounter(page, {}, gamepadPlayer), 'map');
  }
  await press(page, B);
  await press(page, B);
  await h.untilText(page, 'tester!');
  await h.until('the "Play again" button', () => page.isVisible('#again'));
  assert.deepStrictEqual(page.problems, []);
  await context.close();
});
