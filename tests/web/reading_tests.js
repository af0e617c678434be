// SPDX-License-Identifier: MIT
// The page for those who cannot see the canvas or use a mouse: the log a screen reader speaks
// (each line once, the map summed up, a fight's turn by its lines), the Text view on a phone,
// the canvas's label, every button by Tab with the screen last, and axe-core's audit at the
// menu, on the map, in a fight and with the how-to open. Registered by web_test.js.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const h = require('./harness');

// What the log holds: each line the screen reader was given, in order.
const said = (page) => page.$$eval('#said > *', (lines) => lines.map((l) => l.textContent));
const label = (page) => page.getAttribute('#screen', 'aria-label');
const mapLine = (row, col) => `The map: you are at row ${row}, column ${col}`;

// From the map of a new game to the first prompt of a fight, as a keyboard player walks; a find
// on the way is taken and the walk goes on. Resolves on a new map if the hero dies first.
async function toAFightsPrompt(page) {
  for (let look = 0, step = 0; look < 2000; ++look) {
    const screen = (await h.screenText(page)).join('\n');
    if (screen.includes('(?)')) return;
    if (screen.includes('You were killed!')) {
      await h.keyboardPlayer.anyKey(page);
      await h.untilText(page, '5) Exit');
      await h.toMap(page);
    } else if (screen.includes('LANDING')) {
      await h.stepOnMap(page, step++ % 2 ? '6' : '4');
    } else if (screen.includes('You found') || screen.includes('Press a key to fight.') ||
               screen.includes('Yippee!') || screen.includes('You ran away')) {
      if ((await h.offered(page)) === 'key') await h.keyboardPlayer.anyKey(page);
      else await h.keyboardPlayer.enter(page);
    }
    await new Promise((r) => setTimeout(r, 40));
  }
  assert.fail('no fight came');
}

// The serious and critical violations axe-core finds on the page as it is.
async function seriousViolations(page) {
  await page.addScriptTag({path: require.resolve('axe-core/axe.min.js')});
  const violations = await page.evaluate(async () => (await window.axe.run(document)).violations);
  return violations.filter((v) => v.impact === 'serious' || v.impact === 'critical')
      .map((v) => `${v.id} (${v.impact}): ${v.help} at ${v.nodes.map((n) => n.target.join(' ')).join(', ')}`);
}

test('the log speaks each line of the menu once, sums the map up in one line said again only when asked, and gives a fight\'s turn by its lines', async () => {
  const page = await h.openPage();
  await page.goto(h.shared.server.url);
  await h.untilCanvas(page, 'the first splash picture', [h.shared.frames.firstSplash]);
  await h.until('the picture labelled', async () => (await label(page)) === 'Picture');
  await h.toMainMenu(page);
  await h.until('the main menu labelled', async () => (await label(page)) === 'Main menu');
  const menu = ['1) New game', '2) Load game', '3) Options', '4) Help/ordering info', '5) Exit'];
  await h.until('the menu in the log', async () => (await said(page)).includes('5) Exit'));
  const atMenu = await said(page);
  for (const line of menu) assert.strictEqual(atMenu.filter((l) => l === line).length, 1, `"${line}" in ${JSON.stringify(atMenu)}`);
  assert.deepStrictEqual(atMenu.filter((l) => menu.includes(l)), menu, 'the menu out of order');

  await h.toMap(page);
  await h.untilText(page, 'LANDING');
  await h.until('the map labelled', async () => (await label(page)) === 'The map');
  // The start of a game may meet something at once: walk from a map without one.
  let [row, col] = h.heroCell(await h.screenText(page));
  await h.until('where the hero is, said', async () => (await said(page)).at(-1) === mapLine(row, col));
  const lines = (await said(page)).length;
  assert.ok(!(await said(page)).some((l) => l.includes('LANDING')), 'the map\'s rows were said');
  await h.keyboardPlayer.step(page, '6');
  await h.until('a step (or what it met)', async () => {
    const cell = h.heroCell(await h.screenText(page));
    return !cell || cell[1] !== col;
  });
  if ((await h.screenText(page)).join('').includes('LANDING') && (await label(page)) === 'The map') {
    [row, col] = h.heroCell(await h.screenText(page));
    await page.waitForTimeout(200);
    assert.strictEqual((await said(page)).length, lines, 'a step was said unasked');
    await page.keyboard.press('w');
    await h.until('"w" says where the hero is', async () => (await said(page)).at(-1) === mapLine(row, col));
    assert.strictEqual((await said(page)).length, lines + 1);
    await page.click('#where');
    await h.until('"Where am I?" says it again', async () => (await said(page)).length === lines + 2);
    assert.strictEqual((await said(page)).at(-1), mapLine(row, col));
    // "w" is the page's: the hero has not moved.
    assert.deepStrictEqual(h.heroCell(await h.screenText(page)), [row, col]);
  }

  await toAFightsPrompt(page);
  await h.until('a fight labelled', async () => (await label(page)) === 'A fight');
  // The turn's lines, as the screen shows them, are the last lines said.
  const turn = async () => (await h.screenText(page)).map((l) => l.trim()).filter((l) => l);
  await h.until('the turn in the log', async () => {
    const screen = await turn(), log = await said(page);
    return {ok: JSON.stringify(log.slice(-screen.length)) === JSON.stringify(screen), note: `${screen} / ${log.slice(-screen.length)}`};
  });
  assert.ok((await turn()).includes('-=- Brax -=-'));
  assert.deepStrictEqual(page.problems, []);
  await page.context().close();
});

test('on a phone the Text view is on, in view with the screen, its lines in the page\'s letters of 16 CSS pixels or more', async () => {
  const context = await h.shared.browser.newContext({...h.phone(390, 844), acceptDownloads: true});
  const page = await h.openPage(context);
  await page.goto(h.shared.server.url);
  await h.toMainMenu(page, h.touchPlayer);
  assert.strictEqual(await page.getAttribute('#text-toggle', 'aria-pressed'), 'true');
  await h.until('the menu in the Text view', async () => (await page.textContent('#text-lines')).includes('5) Exit'));
  const shown = await page.$$eval('#text-lines > *', (lines) => lines.map((l) => l.textContent));
  assert.ok(shown.every((l) => l.trim()), 'a blank line is shown');
  assert.ok(shown.includes('1) New game'));
  const fonts = await page.$$eval('#text-lines > *', (lines) => lines.map((l) => parseFloat(getComputedStyle(l).fontSize)));
  assert.ok(fonts.every((px) => px >= 16), `font sizes ${fonts}`);
  const inView = (box) => box.y >= 0 && box.y + box.height <= 844 && box.x >= 0 && box.x + box.width <= 390;
  assert.ok(inView(await page.locator('#screen').boundingBox()), 'the screen is out of view');
  const view = await page.locator('#text-view').boundingBox();
  assert.ok(inView(view) && view.height >= 3 * 16, `the Text view is at ${JSON.stringify(view)}`);
  // The toggle hides it and shows it again.
  await page.tap('#text-toggle');
  assert.ok(!(await page.isVisible('#text-view')));
  await page.tap('#text-toggle');
  assert.ok(await page.isVisible('#text-view'));
  assert.deepStrictEqual(page.problems, []);
  await context.close();
});

// What has the focus: its id, or its kind ("SUMMARY").
const focused = (page) => page.evaluate(() => document.activeElement.id || document.activeElement.tagName);

// Tab from the page's start, one press at a time, to the screen: the ids reached, each checked
// for a focus that is seen.
async function tabToTheScreen(page) {
  // A click on the title puts the place Tab starts from at the page's start, as a fresh page has it.
  await page.click('h1');
  const reached = [];
  for (let i = 0; i < 40 && reached.at(-1) !== 'screen'; ++i) {
    await page.keyboard.press('Tab');
    const now = await page.evaluate(() => {
      const e = document.activeElement;
      return {id: e.id || e.tagName, outline: getComputedStyle(e).outlineStyle};
    });
    assert.notStrictEqual(now.outline, 'none', `no focus seen on #${now.id} after ${reached}`);
    reached.push(now.id);
  }
  assert.strictEqual(reached.at(-1), 'screen', `Tab went ${reached}`);
  const buttons = await page.$$eval('button', (all) => all.filter((b) => b.offsetParent && !b.disabled).map((b) => b.id));
  for (const id of buttons) assert.ok(reached.includes(id), `Tab does not reach #${id}: ${reached}`);
  return reached;
}

test('Tab from the page\'s start reaches every button, with its focus seen, and comes to the screen, which Shift+Tab leaves as the page says', async () => {
  const page = await h.openPage();
  await page.goto(h.shared.server.url);
  await h.toMainMenu(page);
  const reached = await tabToTheScreen(page);
  // On the screen Tab is the game's: the focus stays and the line editor gets it.
  await page.keyboard.press('Tab');
  assert.strictEqual(await page.evaluate(() => document.activeElement.id), 'screen');
  await page.keyboard.type('x');
  await h.untilText(page, '        x');
  await page.keyboard.press('Escape');
  // Shift+Tab goes back the same way, button by button.
  for (const id of reached.slice(0, -1).reverse()) {
    await page.keyboard.press('Shift+Tab');
    assert.strictEqual(await focused(page), id);
  }
  // The page says so beside the screen, and the screen's description is that sentence.
  const note = await page.textContent('#focus-note');
  assert.match(note, /Shift\s*\+\s*Tab\s+leaves the screen/);
  assert.strictEqual(await page.getAttribute('#screen', 'aria-describedby'), 'focus-note');
  assert.ok(await page.isVisible('#focus-note'));
  // On the map, with the pad and "Where am I?", every button too.
  await page.focus('#screen');
  await h.toMap(page);
  assert.strictEqual(await h.playOutEncounter(page, {}), 'map');
  const onTheMap = await tabToTheScreen(page);
  for (const id of ['pad-up', 'pad-save', 'where']) assert.ok(onTheMap.includes(id), `${id} in ${onTheMap}`);
  assert.deepStrictEqual(page.problems, []);
  await page.context().close();
});

test('axe-core finds nothing serious or critical at the menu, on the map, in a fight and with the how-to open', async () => {
  const page = await h.openPage();
  await page.goto(h.shared.server.url);
  await h.toMainMenu(page);
  assert.deepStrictEqual(await seriousViolations(page), [], 'at the main menu');
  await h.toMap(page);
  await h.untilText(page, 'LANDING');
  assert.deepStrictEqual(await seriousViolations(page), [], 'on the map');
  await toAFightsPrompt(page);
  assert.deepStrictEqual(await seriousViolations(page), [], 'in a fight');
  assert.deepStrictEqual(page.problems, []);
  await page.context().close();
  // On a phone the how-to starts folded: opened, with the Text view beside.
  const context = await h.shared.browser.newContext(h.phone(390, 844));
  const phone = await h.openPage(context);
  await phone.goto(h.shared.server.url);
  await h.toMainMenu(phone, h.touchPlayer);
  await phone.tap('#help summary');
  await h.until('the how-to open', () => phone.evaluate(() => document.getElementById('help').open));
  assert.deepStrictEqual(await seriousViolations(phone), [], 'with the how-to open');
  assert.deepStrictEqual(phone.problems, []);
  await context.close();
});
