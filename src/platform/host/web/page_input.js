// SPDX-License-Identifier: MIT
// The page's keys and taps (a pre-js script after page.js). Keys typed while the screen (or the
// page itself) has the focus go to the game, except those that belong to the browser; keys on
// a button are the button's. For touch, the page follows what the emulated PC says the game
// asks for: any key (a tap on the screen is a key), a typed line (the answers the game offers,
// as buttons that type them, and the phone's own keyboard through a hidden text field for
// anything else), or polled keys on the map (a pad of the walking keys and "s", and apart from
// it an Esc that asks before it ends the game).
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
  typing.addEventListener('focus', () => showControls());
  typing.addEventListener('blur', () => showControls());
  resetField();

  function openKeyboard() {
    resetField();
    typing.focus({preventScroll: true});
  }

  // What the player plays with: touch once the device says its pointer is a finger or a finger
  // has touched the page, a gamepad while one is plugged in (page_gamepad.js). The answers the
  // game offers are shown as buttons for either; a keyboard and a mouse get the page as it was.
  const root = document.documentElement;
  const coarse = window.matchMedia('(pointer: coarse)');
  const useTouch = (on) => {
    if (root.classList.contains('touch') === on) return;
    root.classList.toggle('touch', on);
    showControls();
  };
  coarse.addEventListener('change', () => coarse.matches && useTouch(true));
  window.addEventListener('pointerdown', (e) => e.pointerType === 'touch' && useTouch(true), true);
  bztrd.useGamepad = (on) => {
    root.classList.toggle('gamepad', on);
    showControls();
  };

  // The answers the game offers, each a button that types its answer and Enter over whatever
  // the line holds (the line editor's Escape empties it first). Enter alone is the answer "\r".
  const choices = element('choices');
  const kEnter = '\r';
  bztrd.answer = (answer) => {
    settleEscape();
    bztrd.press('Escape', 'Escape');
    if (answer !== kEnter) for (const ch of answer) bztrd.press('', ch);
    bztrd.press('Enter', 'Enter');
  };
  const onlyEnter = () => bztrd.offered.length === 1 && bztrd.offered[0].key === kEnter;
  bztrd.choicesShown = () => !choices.hidden;
  bztrd.onOffer.push((list) => {
    choices.replaceChildren(...list.map(({key, label}) => {
      const button = document.createElement('button');
      button.dataset.answer = key;
      if (key !== kEnter) {
        const shown = document.createElement('span');
        shown.className = 'answer';
        shown.textContent = key;
        button.append(shown, ' ');
      }
      button.append(label);
      button.addEventListener('click', () => {
        bztrd.wakeSound();
        bztrd.answer(key);
        if (!bztrd.ended && document.activeElement === button) bztrd.focusScreen();
      });
      return button;
    }));
    showControls();
  });

  // A tap on the screen: a key where the game waits for any key; where it reads a line, Enter
  // when that is the one answer offered, nothing when others are (their buttons are below), and
  // else the phone's keyboard.
  element('stage').addEventListener('click', (e) => {
    if (e.target !== screen && e.target !== element('stage')) return;
    bztrd.wakeSound();
    if (bztrd.expecting === 'key') bztrd.press('Space', ' ');
    else if (bztrd.expecting === 'line' && bztrd.choicesShown() && onlyEnter()) bztrd.answer(kEnter);
    else if (bztrd.expecting === 'line' && !bztrd.choicesShown()) openKeyboard();
    else bztrd.focusScreen();
  });

  // A finger or a mouse on the pad presses at once, without waiting for the click that follows.
  // That click is then no press of anything, wherever it lands: a step that meets something
  // takes the pad away, and the click would go to what lies under the finger now ("Continue",
  // an answer). A click of the keyboard or a screen reader presses.
  let pressedByPointer = null;
  const forget = () => (pressedByPointer = null);
  for (const kind of ['pointerdown', 'pointercancel', 'keydown']) document.addEventListener(kind, forget, true);
  window.addEventListener('click', (e) => {
    if (!pressedByPointer) return;
    e.preventDefault();
    e.stopImmediatePropagation();
    if (!bztrd.ended && document.activeElement === pressedByPointer) bztrd.focusScreen();
    forget();
  }, true);
  for (const pad of document.querySelectorAll('#pad button:not(#pad-escape)')) {
    pad.addEventListener('pointerdown', (e) => {
      if (e.button !== 0) return;
      bztrd.wakeSound();
      settleEscape();
      pressedByPointer = pad;
      bztrd.press(pad.dataset.code, pad.dataset.key);
    });
    bztrd.onClick(pad.id, () => {
      settleEscape();
      bztrd.press(pad.dataset.code, pad.dataset.key);
    });
  }

  // The pad's Esc ends the game only when pressed again while it asks so, within a few seconds;
  // it says how, by what pressed it. A key Escape from a keyboard ends the game at once.
  const escape = element('pad-escape');
  const kAsksFor = 5000;
  const again = {touch: 'Tap again', pen: 'Tap again', mouse: 'Click again', gamepad: 'Press B again'};
  let asking = 0;
  bztrd.settleEscape = settleEscape;
  function settleEscape() {
    if (!asking) return;
    clearTimeout(asking);
    asking = 0;
    escape.classList.remove('asking');
    escape.textContent = 'Esc';
    escape.setAttribute('aria-label', 'End the game (Escape)');
  }
  bztrd.askToEnd = (how) => {
    if (asking) {
      settleEscape();
      bztrd.press('Escape', 'Escape');
      return;
    }
    const question = `End the game? ${again[how] || 'Press again'}`;
    escape.classList.add('asking');
    escape.textContent = question;
    escape.setAttribute('aria-label', question);
    asking = setTimeout(settleEscape, kAsksFor);
  };
  bztrd.onClick('pad-escape', (e) => bztrd.askToEnd(e.pointerType));

  bztrd.onClick('next', () => bztrd.press('Space', ' '));
  bztrd.onClick('enter', () => bztrd.press('Enter', 'Enter'));
  element('keyboard').addEventListener('click', () => openKeyboard());
  element('enter').addEventListener('mousedown', (e) => e.preventDefault());  // keeps the keyboard up

  const hints = {
    key: 'Press any key, or tap the screen, to go on.',
    line: 'Type and press Enter. On a phone, tap the screen for its keyboard.',
    polled: 'Walk with arrows or the pad; s saves, Esc ends the game.',
  };
  const choiceHints = {
    touch: 'Tap an answer, or Keyboard to type anything else.',
    gamepad: 'Pick an answer with the d-pad and A.',
  };
  const gamepadHints = {
    key: 'Press A, any key, or tap the screen, to go on.',
    polled: 'Walk with the d-pad or the stick; Start saves, B ends the game.',
  };

  // Shows the controls for what the game asks now and what the player plays with.
  function showControls() {
    const kind = bztrd.expecting;
    const gamepad = root.classList.contains('gamepad');
    const withChoices = kind === 'line' && bztrd.offered.length > 0 && (gamepad || root.classList.contains('touch'));
    let hint = hints[kind] || '';
    if (withChoices) hint = gamepad ? choiceHints.gamepad : choiceHints.touch;
    else if (gamepad && gamepadHints[kind]) hint = gamepadHints[kind];
    element('hint').textContent = hint;
    element('next').hidden = kind !== 'key';
    choices.hidden = !withChoices;
    element('line-keys').hidden = kind !== 'line';
    // Beside the answers, Enter is for a line typed on the phone's own keyboard.
    element('enter').hidden = withChoices && document.activeElement !== typing;
    element('pad').hidden = kind !== 'polled';
  }

  let leaving = 0;
  bztrd.onExpect.push((kind) => {
    settleEscape();
    showControls();
    // The phone's keyboard goes away when the game stops reading a line, unless it reads another
    // at once (a fight's next turn, "Redo from start").
    clearTimeout(leaving);
    if (kind !== 'line' && document.activeElement === typing) {
      leaving = setTimeout(() => {
        if (bztrd.expecting !== 'line' && document.activeElement === typing) bztrd.focusScreen();
      }, 400);
    }
  });
  useTouch(coarse.matches);
})();
