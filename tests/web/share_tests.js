// SPDX-License-Identifier: MIT
// A save that travels in a link: "Share save" copies the page's address with the save after
// "#save=", the same link `bztrd --save-link` prints; a fresh browser opened with it continues
// the same hero, asking first when it has a save of its own; a tampered link is refused with
// the sentence of `bztrd --continue --from`, and nothing changes. Registered by web_test.js.
'use strict';
const test = require('node:test');
const assert = require('node:assert');
const fs = require('fs');
const path = require('path');
const {spawnSync} = require('child_process');
const h = require('./harness');

const [nativeDir, sourceDir] = process.argv.slice(3).map((p) => path.resolve(p));

// The native program on a folder of the game files holding this save.
function bztrd(args, save) {
  const folder = fs.mkdtempSync(path.join(h.shared.work, 'native-'));
  for (const name of fs.readdirSync(path.join(sourceDir, 'data'))) fs.copyFileSync(path.join(sourceDir, 'data', name), path.join(folder, name));
  if (save) fs.writeFileSync(path.join(folder, 'save.bzs'), save);
  const run = spawnSync(path.join(nativeDir, 'bztrd'), ['--data', folder, ...args], {encoding: 'latin1', stdio: ['ignore', 'pipe', 'pipe']});
  fs.rmSync(folder, {recursive: true, force: true});
  return run;
}

const saveOf = (values) => Buffer.from(values.map((v) => `${v < 0 ? '-' : ' '}${Math.abs(v)} \r\n`).join(''), 'latin1');
const linkOf = (save) => h.shared.server.url + '#save=' + Buffer.from(save).toString('base64url');

// A save made on the map of a new game.
async function aSaveOnTheMap(page) {
  await page.goto(h.shared.server.url);
  await h.toMainMenu(page);
  await h.toMap(page);
  assert.strictEqual(await h.playOutEncounter(page, {}), 'map');
  return h.saveOnMap(page);
}

// Opens the link as a page of its own. (Where the tab shows the page already, the page starts
// anew itself, and the browser's fetch of its icon for the new address is cut short.)
async function openFresh(page, link) {
  await page.goto('about:blank');
  await page.goto(link);
}

// Opens the link in the page and waits for its offer, beside the game begun as usual.
async function openLink(page, link) {
  await openFresh(page, link);
  await h.until('"Continue this save" offered', () => page.isVisible('#offer-continue'));
  await h.untilCanvas(page, 'the first splash picture', [h.shared.frames.firstSplash]);
  return page.textContent('#offer-text');
}

test('a save shared from one browser continues in a fresh one with the same hero, health and ammunition, by the link --save-link prints too', async () => {
  const sharing = await h.shared.browser.newContext({acceptDownloads: true, permissions: ['clipboard-read', 'clipboard-write']});
  const from = await h.openPage(sharing);
  const saved = await aSaveOnTheMap(from);
  await from.click('#share');
  await h.until('the link copied', async () => /copied/.test(await from.textContent('#message')));
  const link = await from.evaluate(() => navigator.clipboard.readText());
  assert.strictEqual(link, linkOf(saved));
  const native = bztrd(['--save-link', '--page-address', h.shared.server.url], saved);
  assert.strictEqual(native.status, 0, native.stderr);
  assert.strictEqual(native.stdout, link + '\n');
  assert.deepStrictEqual(from.problems, []);
  await sharing.close();

  const fresh = await h.shared.browser.newContext({acceptDownloads: true});
  const page = await h.openPage(fresh);
  const fields = h.saveFields(saved);
  const offer = await openLink(page, link);
  assert.ok(offer.includes(`health ${fields[0]}, experience ${fields[1]}, at row ${fields[7]}, column ${fields[6]}`), offer);
  // No save of its own: nothing to ask.
  page.on('dialog', (d) => assert.fail(`asked "${d.message()}"`));
  await Promise.all([page.waitForEvent('load'), page.click('#offer-continue')]);
  await h.continuedToMap(page);
  await h.until('the hero at the saved cell', async () => {
    const cell = h.heroCell(await h.screenText(page));
    return {ok: cell && cell[0] === fields[7] && cell[1] === fields[6], note: `at ${cell}`};
  });
  // Saved at once, the same health, experience, ammunition and cell; and the browser's save.
  assert.deepStrictEqual(await h.saveOnMap(page), saved);
  assert.deepStrictEqual(await h.downloadedSave(page), saved);
  assert.deepStrictEqual(page.problems, []);
  await fresh.close();
});

test('a link opened where the browser has a save of its own asks before replacing it; a tampered one is refused as --continue refuses it, and nothing changes', async () => {
  const context = await h.shared.browser.newContext({acceptDownloads: true});
  const page = await h.openPage(context);
  const own = await aSaveOnTheMap(page);
  const other = saveOf([77, 40, 28, 36, 0, 0, 30, 12, 30, 12]);

  // The sign of the first line becomes "$": the game's sentence for it, as the program says it.
  const tampered = linkOf(own).replace('#save=I', '#save=J');
  const refused = bztrd(['--continue', '--from', tampered]);
  assert.strictEqual(refused.status, 2);
  assert.match(refused.stderr, /^bztrd: cannot continue the saved game in the link: line 1: /);
  await openFresh(page, tampered);
  await h.untilCanvas(page, 'the first splash picture', [h.shared.frames.firstSplash]);
  await h.until('the refusal shown', async () => `bztrd: ${await page.textContent('#message')}\n` === refused.stderr);
  assert.ok(!(await page.isVisible('#offer')));
  assert.deepStrictEqual(await h.downloadedSave(page), own);

  const offer = await openLink(page, linkOf(other));
  assert.match(offer, /health 77, experience 40, at row 12, column 30/);
  let asked = null;
  page.once('dialog', (d) => {
    asked = d.message();
    d.dismiss();
  });
  await page.click('#offer-continue');
  await h.until('asked first', async () => asked !== null);
  assert.match(asked, /replaces the save kept in this browser/);
  assert.deepStrictEqual(await h.downloadedSave(page), own, 'declined, and the save was replaced');
  page.once('dialog', (d) => d.accept());
  await Promise.all([page.waitForEvent('load'), page.click('#offer-continue')]);
  await h.continuedToMap(page);
  await h.until('the other save kept', async () => (await h.downloadedSave(page)).equals(other));
  assert.deepStrictEqual(h.heroCell(await h.screenText(page)), [12, 30]);
  assert.deepStrictEqual(page.problems, []);
  await context.close();
});

test('where the page may not copy, the link is shown selected to copy by hand', async () => {
  const context = await h.shared.browser.newContext({acceptDownloads: true});
  const page = await h.openPage(context);
  const saved = await aSaveOnTheMap(page);
  await page.evaluate(() => {
    navigator.clipboard.writeText = () => Promise.reject(new DOMException('refused', 'NotAllowedError'));
  });
  await page.click('#share');
  await h.until('the link shown', () => page.isVisible('#link'));
  const shown = await page.evaluate(() => {
    const field = document.getElementById('link');
    return {value: field.value, focused: document.activeElement === field,
            selected: field.selectionStart === 0 && field.selectionEnd === field.value.length};
  });
  assert.deepStrictEqual(shown, {value: linkOf(saved), focused: true, selected: true});
  assert.deepStrictEqual(page.problems, []);
  await context.close();
});
