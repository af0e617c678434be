// SPDX-License-Identifier: MIT
// The page's gamepad (a pre-js script after page_input.js), by the browser's standard layout of
// its buttons. On the map the d-pad and the left stick walk (8 4 6 2, again and again while
// held), Start saves (s) and B asks to end the game as the pad's Esc does; where the game
// offers answers the d-pad moves a highlight among their buttons and A picks one; A is also the
// key a picture or a notice waits for and the Enter of a line; elsewhere B is Escape. A pad
// plugged in or out while playing is taken or let go at once. The page reads the pads once a
// frame only while one is plugged in.
'use strict';

(function () {
  const bztrd = Module.bztrd;
  const kA = 0, kB = 1, kStart = 9, kUp = 12, kDown = 13, kLeft = 14, kRight = 15;
  // How far the stick leans before it walks, and a held step's pace, as a keyboard repeats.
  const kLean = 0.5;
  const kRepeatAfter = 400, kRepeatEvery = 120;
  const steps = {up: ['Digit8', '8'], down: ['Digit2', '2'], left: ['Digit4', '4'], right: ['Digit6', '6']};
  const held = new Map();  // for each pad by its index: the buttons held and the direction
  let reading = false;

  const plugged = () => Array.from(navigator.getGamepads ? navigator.getGamepads() : []).filter((p) => p && p.connected);
  const isDown = (pad, i) => Boolean(pad.buttons[i] && pad.buttons[i].pressed);

  // The one direction the d-pad, or else the stick, points to, or null.
  function direction(pad) {
    if (isDown(pad, kUp)) return 'up';
    if (isDown(pad, kDown)) return 'down';
    if (isDown(pad, kLeft)) return 'left';
    if (isDown(pad, kRight)) return 'right';
    const [x = 0, y = 0] = pad.axes;
    if (Math.max(Math.abs(x), Math.abs(y)) < kLean) return null;
    if (Math.abs(x) > Math.abs(y)) return x > 0 ? 'right' : 'left';
    return y > 0 ? 'down' : 'up';
  }

  // The highlight among the offered answers' buttons: on the first when they change.
  const buttons = () => Array.from(document.querySelectorAll('#choices button'));
  let lit = 0;
  function light() {
    buttons().forEach((b, i) => b.classList.toggle('lit', i === lit));
  }
  bztrd.onOffer.push(() => {
    lit = 0;
    light();
  });
  function moveLight(way) {
    const count = buttons().length;
    if (!count) return;
    lit = (lit + (way === 'up' || way === 'left' ? count - 1 : 1)) % count;
    light();
  }

  function pressDirection(way) {
    bztrd.settleEscape();
    if (bztrd.expecting === 'polled') bztrd.press(...steps[way]);
    else if (bztrd.expecting === 'line' && bztrd.choicesShown()) moveLight(way);
  }

  function pressA() {
    bztrd.settleEscape();
    if (bztrd.expecting === 'key') {
      bztrd.press('Space', ' ');
    } else if (bztrd.expecting === 'line') {
      const chosen = bztrd.choicesShown() && buttons()[lit];
      if (chosen) bztrd.answer(chosen.dataset.answer);
      else bztrd.press('Enter', 'Enter');
    }
  }

  function pressB() {
    if (bztrd.expecting === 'polled') bztrd.askToEnd('gamepad');
    else if (bztrd.expecting) bztrd.press('Escape', 'Escape');
  }

  function pressStart() {
    bztrd.settleEscape();
    if (bztrd.expecting === 'polled') bztrd.press('KeyS', 's');
  }

  // One pad's changes since the last frame.
  function readPad(pad, now) {
    const was = held.get(pad.index) || {buttons: [], way: null, next: 0};
    const is = {buttons: [kA, kB, kStart].map((i) => isDown(pad, i)), way: direction(pad), next: was.next};
    const [a, b, start] = is.buttons;
    held.set(pad.index, is);
    if (a && !was.buttons[0]) pressA();
    if (b && !was.buttons[1]) pressB();
    if (start && !was.buttons[2]) pressStart();
    if (!is.way) return;
    if (is.way !== was.way) {
      is.next = now + kRepeatAfter;
      pressDirection(is.way);
    } else if (bztrd.expecting === 'polled' && now >= was.next) {
      is.next = now + kRepeatEvery;
      pressDirection(is.way);
    }
  }

  function read(now) {
    const pads = plugged();
    if (!pads.length || bztrd.ended) {
      reading = false;
      held.clear();
      bztrd.useGamepad(false);
      return;
    }
    for (const index of held.keys()) if (!pads.some((p) => p.index === index)) held.delete(index);
    for (const pad of pads) readPad(pad, now);
    requestAnimationFrame(read);
  }

  function take() {
    if (reading || bztrd.ended || !plugged().length) return;
    reading = true;
    bztrd.useGamepad(true);
    light();
    requestAnimationFrame(read);
  }
  window.addEventListener('gamepadconnected', take);
  // A pad plugged in before the page came is reported at its first press, by the same event.
  take();
})();
