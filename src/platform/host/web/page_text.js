// SPDX-License-Identifier: MIT
// The text screen as text (a pre-js script after page.js, before page_input.js): a log that a
// screen reader speaks, each line the game writes once; the "Text" view with the screen's lines
// in the page's own font; the canvas labelled with the screen the game says it shows. All of it
// comes from the emulated PC's cells and the game's names for its screens (web_host.cpp), never
// from the picture. On the map only where the hero stands is said, when it is first drawn and
// when the player asks ("w" or "Where am I?"), so that walking says nothing.
'use strict';

(function () {
  const bztrd = Module.bztrd;
  const element = bztrd.element;
  const canvas = element('screen');
  const said = element('said');
  const view = element('text-view');
  const lines = element('text-lines');
  const toggle = element('text-toggle');
  const where = element('where');
  // The log keeps the latest lines only: a long game would otherwise grow the page without end.
  const kMostSaid = 400;
  const kUnnamed = 'The game\'s screen';
  let screen = {label: '', summary: ''};
  let shown = [];

  function say(text) {
    const line = document.createElement('p');
    line.textContent = text;
    said.append(line);
    while (said.childElementCount > kMostSaid) said.firstElementChild.remove();
  }

  function showLines() {
    const all = screen.summary ? [screen.summary, ...shown] : shown;
    lines.replaceChildren(...all.map((text) => {
      const line = document.createElement('div');
      line.textContent = text;
      return line;
    }));
    // The newest line (where the cursor is) stays in view.
    view.scrollTop = view.scrollHeight;
  }

  // The lines new since the last frame ('\n' between them), and the screen's lines when they
  // changed (null when not). A screen summed up in one line says that line instead.
  bztrd.text = (newLines, screenLines) => {
    if (newLines && !screen.summary) for (const text of newLines.split('\n')) say(text);
    if (screenLines === null) return;
    shown = screenLines ? screenLines.split('\n') : [];
    if (!view.hidden) showLines();
  };

  bztrd.screen = (label, summary) => {
    const before = screen.label;
    screen = {label, summary};
    canvas.setAttribute('aria-label', label || kUnnamed);
    where.hidden = !summary;
    if (summary && label !== before) say(summary);
    if (!view.hidden) showLines();
  };

  const sayWhere = () => {
    if (screen.summary) say(screen.summary);
  };
  bztrd.onClick('where', sayWhere);
  // "w" asks where the hero is, on the map only (the walk takes no "w"); it does not reach the
  // game. Registered before the game's own keys (page_input.js), which then never see it.
  window.addEventListener('keydown', (e) => {
    if (e.key !== 'w' || e.ctrlKey || e.altKey || e.metaKey || !screen.summary) return;
    const t = e.target;
    if (t !== canvas && t !== document.body && t !== document.documentElement) return;
    e.preventDefault();
    e.stopImmediatePropagation();
    if (!e.repeat) sayWhere();
  }, true);

  // The Text view: on at first on a narrow page, where the canvas's letters are too small.
  function showView(on) {
    view.hidden = !on;
    toggle.setAttribute('aria-pressed', String(on));
    if (on) showLines();
    // The screen's room changes with it.
    bztrd.resized = true;
    if (bztrd.wake) bztrd.wake();
  }
  showView(window.matchMedia('(max-width: 599.98px)').matches);
  bztrd.onClick('text-toggle', () => showView(view.hidden));
})();
