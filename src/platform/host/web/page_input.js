// SPDX-License-Identifier: MIT
// The page's keys and taps (a pre-js script after page.js). Keys typed while the screen (or the
// page itself) has the focus go to the game, except those that belong to the browser; keys on
// a button are the button's. For touch, the page follows what the emulated PC says the game
// asks for: any key (a tap on the screen is a key), a typed line (a tap on the screen brings up
// the phone's own keyboard through a hidden text field), or polled keys on the map (a pad of
// the walking keys, "s" and Escape).
'use strict';

(function () {
  const bztrd = Module.bztrd;
  const element = bztrd.element;
  const screen = element('screen');
  const typing = element('typing');
  const kModifierBits = (e) => (e.shiftKey ? 1 : 0) | (e.ctrlKey ? 2 : 0) | (e.altKey ? 4 : 0);

  // ?keys=pc: the arrow keys give the PC's own codes on the map too, as bztrd --keys=pc; else
  // they walk there as the keypad's arrows do.
  if (new URLSearchParams(location.search).get('keys') === 'pc') {
    Module.arguments = (Module.arguments || []).concat('--keys=pc');
  }

  // Hands one key to the game, as the page's keydown events are handed.
  bztrd.press = (code, key, modifiers = 0) => {
    if (bztrd.ended) return;
    bztrd.keys.push({code, key, modifiers});
    if (bztrd.wake) bztrd.wake();
  };

  // The browser's own keys: reload, close, the address bar, full screen, the developer tools,
  // and every key with the system key.
  function browsersKey(e) {
    const k = e.key.length === 1 ? e.key.toLowerCase() : e.key;
    if (e.metaKey || k === 'F5' || k === 'F11' || k === 'F12' || k === 'BrowserRefresh') return true;
    if (e.ctrlKey && !e.altKey && (k === 'r' || k === 'w' || k === 'l' || k === 't' || k === 'n')) return true;
    if (e.ctrlKey && e.shiftKey && (k === 'i' || k === 'j' || k === 'c')) return true;
    return false;
  }

  // Keys reach the game while nothing else on the page has the focus.
  function forTheGame(target) {
    return target === document.body || target === document.documentElement || target === screen ||
           target === typing || target === element('stage');
  }

  // Tab is the line editor's while the screen has the focus; from anywhere else, and Shift+Tab
  // always, it moves the focus between the page's buttons.
  const movesFocus = (e) => e.key === 'Tab' && (e.shiftKey || (e.target !== screen && e.target !== typing));

  window.addEventListener('keydown', (e) => {
    if (e.isComposing || browsersKey(e) || movesFocus(e) || !forTheGame(e.target)) return;
    // Alt+Enter is the page's full-screen switch, after the end of a run too.
    if (e.key === 'Enter' && e.altKey) {
      e.preventDefault();
      if (!e.repeat) bztrd.toggleFullScreen();
      return;
    }
    if (bztrd.ended) return;
    bztrd.wakeSound();
    // In the hidden field, what a key types comes with the field's input event (a phone's
    // keyboard gives no key for it at all); keys that type nothing come here.
    if (e.target === typing && (e.key.length === 1 || e.key === 'Unidentified' || e.key === 'Process') &&
        !e.ctrlKey && !e.altKey) {
      return;
    }
    e.preventDefault();
    bztrd.press(e.code, e.key, kModifierBits(e));
  }, true);

  // The hidden field keeps one blank, so that a phone's Backspace always has something to delete.
  const kKeep = ' ';
  const resetField = () => {
    typing.value = kKeep;
    typing.setSelectionRange(1, 1);
  };
  typing.addEventListener('beforeinput', (e) => {
    if (e.inputType === 'deleteContentBackward') {
      bztrd.press('Backspace', 'Backspace');
    } else if (e.inputType === 'insertLineBreak' || e.inputType === 'insertParagraph') {
      bztrd.press('Enter', 'Enter');
    }
  });
  // What was typed is the field's text after the kept blank. A word a phone's keyboard is still
  // composing is taken when it is done.
  const takeTyped = () => {
    const text = typing.value.startsWith(kKeep) ? typing.value.slice(kKeep.length) : typing.value;
    for (const ch of text) bztrd.press('', ch);
    resetField();
  };
  typing.addEventListener('input', (e) => {
    if (!e.isComposing) takeTyped();
  });
  typing.addEventListener('compositionend', takeTyped);
  resetField();

  function openKeyboard() {
    resetField();
    typing.focus({preventScroll: true});
  }

  // A tap on the screen: a key where the game waits for any key, the phone's keyboard where it
  // reads a line.
  element('stage').addEventListener('click', (e) => {
    if (e.target !== screen && e.target !== element('stage')) return;
    bztrd.wakeSound();
    if (bztrd.expecting === 'key') bztrd.press('Space', ' ');
    else if (bztrd.expecting === 'line') openKeyboard();
    else bztrd.focusScreen();
  });

  // A finger or a mouse on the pad presses at once, without waiting for the click that follows
  // (which is then no second press); a click of the keyboard or a screen reader presses too.
  for (const pad of document.querySelectorAll('#pad button')) {
    let pressedByPointer = false;
    pad.addEventListener('pointerdown', (e) => {
      if (e.button !== 0) return;
      bztrd.wakeSound();
      pressedByPointer = true;
      bztrd.press(pad.dataset.code, pad.dataset.key);
    });
    bztrd.onClick(pad.id, () => {
      if (!pressedByPointer) bztrd.press(pad.dataset.code, pad.dataset.key);
      pressedByPointer = false;
    });
  }
  bztrd.onClick('next', () => bztrd.press('Space', ' '));
  bztrd.onClick('enter', () => bztrd.press('Enter', 'Enter'));
  element('keyboard').addEventListener('click', () => openKeyboard());
  element('enter').addEventListener('mousedown', (e) => e.preventDefault());  // keeps the keyboard up

  const hints = {
    key: 'Press any key, or tap the screen, to go on.',
    line: 'Type and press Enter. On a phone, tap the screen for its keyboard.',
    polled: 'Walk with 8 4 6 2 or the pad; s saves, Esc ends the game.',
  };
  let leaving = 0;
  bztrd.onExpect.push((kind) => {
    element('hint').textContent = hints[kind] || '';
    element('next').hidden = kind !== 'key';
    element('line-keys').hidden = kind !== 'line';
    element('pad').hidden = kind !== 'polled';
    // The phone's keyboard goes away when the game stops reading a line, unless it reads another
    // at once (a fight's next turn, "Redo from start").
    clearTimeout(leaving);
    if (kind !== 'line' && document.activeElement === typing) {
      leaving = setTimeout(() => {
        if (bztrd.expecting !== 'line' && document.activeElement === typing) bztrd.focusScreen();
      }, 400);
    }
  });
})();
