// SPDX-License-Identifier: MIT
// Continuing a saved game in the page: "Load save…" with the player's own file, continued at
// once and then kept as the browser's save, and each save the game refuses, whose sentence the
// page shows while the browser's save stays as it was. Registered by web_test.js.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const h = require('./harness');

// A save's ten lines, as the game writes them, from its values.
const saveOf = (values) => Buffer.from(values.map((v) => `${v < 0 ? '-' : ' '}${Math.abs(v)} \r\n`).join(''), 'latin1');
// The hero at row 12, column 30 of the map, with 77 health and 40 experience.
const aSave = saveOf([77, 40, 28, 36, 0, 0, 30, 12, 30, 12]);

// Gives the page's file picker a file of these bytes; the page starts anew to continue it.
async function loadSave(page, bytes, name = 'my.bzs') {
  const file = path.join(h.shared.work, name);
  fs.writeFileSync(file, bytes);
  await Promise.all([page.waitForEvent('load'), page.setInputFiles('#load-file', file)]);
}

test('"Load save…" continues the player\'s save at once, and the browser keeps it', async () => {
  const context = await h.shared.browser.newContext({acceptDownloads: true});
  const page = await h.openPage(context);
  await page.goto(h.shared.server.url);
  await h.untilCanvas(page, 'the first splash picture', [h.shared.frames.firstSplash]);
  await loadSave(page, aSave);
  await h.continuedToMap(page);
  await h.until('the hero at the saved cell', async () => {
    const cell = h.heroCell(await h.screenText(page));
    return {ok: cell && cell[0] === 12 && cell[1] === 30, note: `at ${cell}`};
  });
  await h.until('the loaded save kept', () => page.evaluate(() => Module.bztrd.savesKept > 0));
  assert.match(await page.textContent('#message'), /my\.bzs/);
  assert.deepStrictEqual(await h.downloadedSave(page), aSave);
  // Saved at once, the continued game writes the very same bytes.
  assert.deepStrictEqual(await h.saveOnMap(page), aSave);
  assert.deepStrictEqual(page.problems, []);
  await context.close();
});

// Each refusal names what is wrong, by the line it is on.
const refused = [
  {name: 'a short file', bytes: aSave.subarray(0, 30), says: /line \d+/},
  {name: 'a bad number', bytes: Buffer.from(aSave.toString('latin1').replace(' 28 ', ' 2x8 '), 'latin1'), says: /line 3/},
  {name: 'a wall', bytes: saveOf([77, 40, 28, 36, 0, 0, 1, 2, 1, 2]), says: /wall/},
  {name: 'a cell outside the map', bytes: saveOf([77, 40, 28, 36, 0, 0, 95, 12, 95, 12]), says: /outside the map/},
  {name: 'an empty file', bytes: Buffer.alloc(0), says: /empty/},
];
test('a save the game cannot continue is refused with its sentence in the page, and the browser\'s save stays', async () => {
  const context = await h.shared.browser.newContext({acceptDownloads: true});
  const page = await h.openPage(context);
  await page.goto(h.shared.server.url);
  await h.untilCanvas(page, 'the first splash picture', [h.shared.frames.firstSplash]);
  await loadSave(page, aSave);
  await h.until('the loaded save kept', () => page.evaluate(() => Module.bztrd.savesKept > 0));
  for (const save of refused) {
    const name = `${save.name.replace(/ /g, '-')}.bzs`;
    await loadSave(page, save.bytes, name);
    await h.until(`the refusal of ${save.name} shown`, async () => {
      const message = await page.textContent('#message');
      return {ok: message.startsWith(`${name} was not loaded: cannot continue the saved game`) &&
                  save.says.test(message) && await page.isVisible('#again'), note: message};
    });
    assert.deepStrictEqual(await h.downloadedSave(page), aSave, `after ${save.name}`);
  }
  assert.deepStrictEqual(page.problems, []);
  await context.close();
});
