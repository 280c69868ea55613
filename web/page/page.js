// The calculator's browser front end: the window built from form.js, events carried to the core
// (uc3842-core.js: the field's rules, the recalculation cycle) and its answers shown. The page
// decides nothing about numbers or field texts: it only does what a browser must, the DOM, the
// events, the clipboard, the timers and the sound.
//
// Undo is the browser's own: it keeps the field's history and decides how many edits one undo
// step takes (Chromium takes a run of typed or pasted texts as one step, where the desktop's edit
// box takes each paste and each word apart). The page keeps the desktop's limits over it: an edit
// of more than undoLimit characters, and a step or a text set by the recalculation, is made as a
// text set anew, which empties the history; once the edits since the history was last empty have
// changed more than undoBudget characters, the history is dropped.
'use strict';

(function () {
  const FORM = window.UC3842_FORM;
  // The window is made now, and its refresh timer starts with it: the first recalculation comes
  // 500 ms from here, or as soon as the core has loaded if that takes longer.
  const created = performance.now();
  const REFRESH_INTERVAL = 500; // ms between recalculations
  const REFUSAL_SHOW_TIME = 4000; // ms a refusal's reason stays under its field

  // What tests and the benchmark look at; `openUrl` and `sound` may be replaced.
  const api = {
    core: {}, // the core's API once it has loaded; until then the fields take no entry
    ready: null,
    refusals: 0,
    cycles: 0,
    lastCycleMs: 0,
    createdAt: created, // when the window was made (ms from the start of the page's load)
    firstResultsAt: 0,
    reportsShown: 0,
    openUrl: (url) => window.open(url, '_blank', 'noopener'),
    sound: null, // a function to play in place of the tone; null plays the tone
    reportText: null,
    settings: null,
  };
  window.uc3842Page = api;

  // ---- The report's text: the core's (a full stop after a message whose last character sorts
  // after ".", a long message by its first and last 150 characters). A failed load of the core is
  // reported as its message is.

  function reportText(message) {
    return api.core.reportText ? api.core.reportText(message) : message;
  }
  api.reportText = reportText;

  // ---- The number settings from the browser's locale.

  function numberSettings() {
    const parts = new Intl.NumberFormat(navigator.language).formatToParts(1234567.5);
    const part = (type) => (parts.find((p) => p.type === type) || { value: '' }).value;
    return { decimal: part('decimal') || '.', thousands: part('group') };
  }

  // ---- The refusal signal: a short tone, or a flash of the field's frame where no sound plays.

  let audio = null;
  function tone() {
    try {
      if (!audio) audio = new (window.AudioContext || window.webkitAudioContext)();
      if (audio.state === 'suspended') audio.resume();
      if (audio.state !== 'running') return false;
      const t = audio.currentTime;
      const osc = audio.createOscillator();
      const gain = audio.createGain();
      osc.type = 'triangle';
      osc.frequency.value = 880;
      gain.gain.setValueAtTime(0.0001, t);
      gain.gain.exponentialRampToValueAtTime(0.2, t + 0.005);
      gain.gain.exponentialRampToValueAtTime(0.0001, t + 0.09);
      osc.connect(gain).connect(audio.destination);
      osc.start(t);
      osc.stop(t + 0.1);
      return true;
    } catch (e) {
      return false;
    }
  }

  // ---- The window.

  const windowEl = document.getElementById('window');
  const reportEl = document.getElementById('report');
  const reportTextEl = document.getElementById('report-text');
  const fields = new Map(); // name -> Field
  const tabs = [];
  const pages = [];
  const pageFields = []; // each page's fields in their tab order
  let current = 0;

  function px(el, rect) {
    el.style.left = rect[0] + 'px';
    el.style.top = rect[1] + 'px';
    if (rect.length > 2) {
      el.style.width = rect[2] + 'px';
      el.style.height = rect[3] + 'px';
    }
  }

  function el(tag, className, attrs) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    for (const [k, v] of Object.entries(attrs || {})) e.setAttribute(k, v);
    return e;
  }

  function showPage(index, focusTab) {
    current = (index + pages.length) % pages.length;
    pages.forEach((p, i) => { p.hidden = i !== current; });
    tabs.forEach((t, i) => {
      t.setAttribute('aria-selected', String(i === current));
      t.tabIndex = i === current ? 0 : -1;
    });
    if (focusTab) tabs[current].focus();
  }

  function buildWindow() {
    windowEl.style.width = FORM.size[0] + 'px';
    windowEl.style.height = FORM.size[1] + 'px';
    windowEl.style.background = FORM.background;
    document.getElementById('caption').textContent = FORM.title;

    const tabList = el('div', 'tabs', { role: 'tablist', 'aria-label': FORM.title });
    windowEl.appendChild(tabList);
    // Every page stands where the first one does: the hidden ones are never laid out.
    const pageRect = FORM.pages[0].rect;
    FORM.pages.forEach((page, index) => {
      const tab = el('button', 'tab', { role: 'tab', id: 'tab-' + page.name, 'aria-controls': page.name, type: 'button' });
      tab.textContent = FORM.tabs[index].caption;
      // Drawn a pixel inside its place, as the desktop's style draws a push button.
      const r = FORM.tabs[index].rect;
      px(tab, [r[0] + 1, r[1] + 1, r[2] - 2, r[3] - 2]);
      tab.addEventListener('click', () => showPage(index, true));
      tabList.appendChild(tab);
      tabs.push(tab);

      const pageEl = el('div', 'page', { role: 'tabpanel', id: page.name, 'aria-labelledby': tab.id });
      px(pageEl, pageRect);
      windowEl.appendChild(pageEl);
      pages.push(pageEl);

      // The fields first, in their tab order, so that Tab walks them as on the desktop.
      const byName = new Map(page.controls.map((c) => [c.name, c]));
      for (const name of page.tabOrder) pageEl.appendChild(buildField(byName.get(name)));
      pageFields.push(page.tabOrder.map((name) => fields.get(name).input));
      for (const c of page.controls) {
        if (c.kind === 'label') pageEl.appendChild(buildLabel(c, page));
        else if (c.kind === 'picture') pageEl.appendChild(buildPicture(c));
      }
    });
    showPage(0, false);
    // Arrow keys move between the tab buttons, as on the desktop's tab bar.
    tabList.addEventListener('keydown', (e) => {
      if (e.ctrlKey || e.altKey || e.metaKey) return;
      if (e.key === 'ArrowRight' || e.key === 'ArrowLeft') {
        e.preventDefault();
        showPage(current + (e.key === 'ArrowRight' ? 1 : -1), true);
      }
    });
  }

  function buildLabel(c, page) {
    const forField = page.controls.find((f) => f.label === c.name);
    let label;
    if (c.background) {
      // A link label: the home page's address, an invitation while the pointer is over it.
      label = el('a', 'label link bold', { id: c.name, href: FORM.linkAddress, target: '_blank', rel: 'noopener' });
      label.textContent = FORM.linkCaption;
      label.tabIndex = -1; // not in the Tab order, which goes from the tab buttons to the fields
      label.addEventListener('mouseenter', () => { label.textContent = FORM.hoverCaption; });
      label.addEventListener('mouseleave', () => { label.textContent = FORM.linkCaption; });
      label.addEventListener('click', (e) => {
        e.preventDefault();
        api.openUrl(FORM.linkAddress);
      });
    } else {
      label = el(forField ? 'label' : 'div', 'label' + (c.bold ? ' bold' : ''), { id: c.name });
      if (forField) label.htmlFor = forField.name;
      label.textContent = c.text;
      label.style.color = c.color;
    }
    px(label, [c.rect[0], c.rect[1]]);
    label.style.minWidth = c.rect[2] + 'px';
    return label;
  }

  function buildPicture(c) {
    const img = el('img', 'picture', {
      id: c.name, src: 'core.png', srcset: 'core.png 1x, core@2x.png 2x', width: c.rect[2], height: c.rect[3],
      alt: 'Jádro E ve dvou pohledech s rozměry A, B, C, D a F', draggable: 'false',
    });
    px(img, c.rect);
    return img;
  }

  function buildField(c) {
    const input = el('input', 'field ' + c.kind, {
      id: c.name, name: c.name, type: 'text', autocomplete: 'off', spellcheck: 'false',
    });
    px(input, c.rect);
    input.value = c.text;
    input.style.background = c.background;
    let holder = input;
    if (c.kind === 'result') {
      input.readOnly = true;
      fields.set(c.name, { name: c.name, input, kind: 'result' });
    } else {
      holder = document.createDocumentFragment();
      holder.appendChild(input);
      const field = new InputField(c, input);
      fields.set(c.name, field);
      holder.appendChild(field.arrows);
      holder.appendChild(field.tip);
    }
    return holder;
  }

  // ---- An input field: the desktop field's behaviour, every decision taken by the core's rules.

  class InputField {
    constructor(c, input) {
      this.name = c.name;
      this.kind = 'input';
      this.input = input;
      input.setAttribute('inputmode', 'decimal');
      input.maxLength = api.core ? api.core.textLimit : 16384;
      this.keypadDecimal = false;
      this.tipTimer = 0;
      this.flashTimer = 0;
      this.undoCharge = 0;
      this.lastText = input.value;

      this.tip = el('div', 'refusal', { id: c.name + '-refusal', role: 'status', hidden: '' });
      this.tip.style.left = c.rect[0] + 'px';
      this.tip.style.top = c.rect[1] + c.rect[3] + 'px';
      input.setAttribute('aria-describedby', this.tip.id);

      // The arrow pair, placed in the field as the desktop places it.
      this.arrows = el('div', 'arrows');
      const a = c.arrows;
      px(this.arrows, [c.rect[0] + a[0], c.rect[1] + a[1], a[2], a[3]]);
      const upHeight = Math.floor(a[3] / 2);
      this.up = new Arrow(this, 'up', 'Nahoru', 1, 0, upHeight);
      this.down = new Arrow(this, 'dn', 'Dolů', -1, upHeight - 1, a[3] - upHeight + 1);
      this.arrows.append(this.up.el, this.down.el);

      input.addEventListener('keydown', (e) => this.keydown(e));
      input.addEventListener('beforeinput', (e) => this.beforeinput(e));
      input.addEventListener('input', () => this.changed());
      input.addEventListener('paste', (e) => this.paste(e));
      input.addEventListener('compositionend', (e) => this.composed(e.data || ''));
      input.addEventListener('drop', (e) => e.preventDefault());
      input.addEventListener('dragover', (e) => { e.dataTransfer.dropEffect = 'none'; e.preventDefault(); });
      input.addEventListener('blur', () => this.hideRefusal());
    }

    get text() { return this.input.value; }

    // The code units outside the selection: what an entry adds to.
    kept() {
      const i = this.input;
      return i.value.length - (i.selectionEnd - i.selectionStart);
    }

    keydown(e) {
      if (!api.core.typed) return;
      this.keypadDecimal = e.code === 'NumpadDecimal';
      if (e.altKey || e.metaKey) return;
      if (e.key === 'ArrowUp' || e.key === 'ArrowDown') {
        e.preventDefault();
        this.step(e.key === 'ArrowUp' ? 1 : -1);
      } else if (e.key === 'Enter') {
        e.preventDefault();
        this.refuse(api.core.enterRefusalText());
      }
    }

    // Everything that types: a key, a composed text, the keypad. Paste comes by its own event.
    beforeinput(e) {
      if (this.inserting) return;
      this.sync();
      if (!api.core.typed) {
        e.preventDefault(); // the rules have yet to load
        return;
      }
      switch (e.inputType) {
        case 'insertText':
        case 'insertReplacementText': {
          const typed = e.data !== null ? e.data : (e.dataTransfer ? e.dataTransfer.getData('text/plain') : '');
          const entry = api.core.typed(this.name, typed, this.kept(), this.keypadDecimal);
          this.keypadDecimal = false;
          if (entry.text !== typed || this.longSelection()) {
            e.preventDefault();
            if (entry.text !== '') this.enter(entry.text);
          }
          if (entry.refusals > 0) this.refuse(entry.refusalText, entry.refusals);
          return;
        }
        case 'insertCompositionText':
        case 'insertFromComposition':
          return; // a composed text is judged when it is committed (compositionend)
        case 'insertLineBreak':
        case 'insertParagraph':
          e.preventDefault();
          this.refuse(api.core.enterRefusalText());
          return;
        case 'insertFromDrop':
          e.preventDefault();
          return;
        case 'insertFromPaste':
        case 'insertFromPasteAsQuotation':
        case 'insertFromYank':
          // A paste that came without a paste event carries its text here.
          if (!this.pasting) {
            e.preventDefault();
            this.pasteText(e.dataTransfer ? e.dataTransfer.getData('text/plain') : '');
          }
          return;
        case 'deleteContentBackward':
        case 'deleteContentForward':
        case 'deleteByCut':
        case 'deleteWordBackward':
        case 'deleteWordForward':
        case 'deleteSoftLineBackward':
        case 'deleteSoftLineForward':
        case 'deleteHardLineBackward':
        case 'deleteHardLineForward':
          if (this.longSelection()) {
            // Removing a long selection: without an undo step for every character of it.
            e.preventDefault(); // a cut has copied the selection already
            this.enter('');
          }
          return;
        default:
          return;
      }
    }

    // A composed text (an input method's) is in the field already, before the caret: what the
    // rules do not take comes out again, without an undo step.
    composed(text) {
      if (!api.core.typed || text === '') return;
      const i = this.input;
      const end = i.selectionStart;
      const start = end - text.length;
      if (start < 0 || i.value.slice(start, end) !== text) return;
      const entry = api.core.typed(this.name, text, i.value.length - text.length, false);
      if (entry.text !== text) {
        i.setRangeText(entry.text, start, end, 'end');
        this.lastText = i.value;
      }
      if (entry.refusals > 0) this.refuse(entry.refusalText, entry.refusals);
    }

    longSelection() {
      const i = this.input;
      return i.selectionEnd - i.selectionStart > api.core.undoLimit;
    }

    // Puts `text` in place of the selection: an undo step of its own, or, for too long an edit,
    // a text set anew, which empties the undo history.
    enter(text) {
      const i = this.input;
      const start = i.selectionStart;
      const end = i.selectionEnd;
      if (text.length + (end - start) > api.core.undoLimit) {
        i.value = i.value.slice(0, start) + text + i.value.slice(end);
        i.setSelectionRange(start + text.length, start + text.length);
        this.undoCharge = 0;
        this.lastText = i.value;
        return;
      }
      if (text === '' && start === end) return;
      this.inserting = true;
      try {
        if (text === '') document.execCommand('delete', false);
        else document.execCommand('insertText', false, text);
      } finally {
        this.inserting = false;
      }
    }

    // The undo budget: once the edits since the history was last empty have changed more than
    // the budget's characters, the history is dropped (the text, caret and selection stay).
    changed() {
      const text = this.input.value;
      this.undoCharge += api.core.changedLength(this.lastText, text);
      this.lastText = text;
      if (this.undoCharge > api.core.undoBudget) this.dropUndoHistory();
    }

    // A text set from outside the field's own edits has emptied the browser's history of it: the
    // budget starts again from there.
    sync() {
      if (this.input.value === this.lastText) return;
      this.lastText = this.input.value;
      this.undoCharge = 0;
    }

    dropUndoHistory() {
      const i = this.input;
      const start = i.selectionStart;
      const end = i.selectionEnd;
      const dir = i.selectionDirection;
      const text = i.value;
      i.value = ''; // a text set anew (and a different one): the browser forgets the history
      i.value = text;
      i.setSelectionRange(start, end, dir);
      this.undoCharge = 0;
    }

    // A text set by the page (a step, the cycle's "0"): no undo step, as on the desktop.
    setText(text) {
      if (this.input.value === text) return;
      this.input.value = text;
      this.lastText = text;
      this.undoCharge = 0;
    }

    paste(e) {
      e.preventDefault();
      if (!api.core.typed) return;
      this.sync();
      const data = e.clipboardData ? e.clipboardData.getData('text/plain') : '';
      this.pasteText(data);
    }

    pasteText(pasted) {
      const i = this.input;
      const selected = i.selectionEnd - i.selectionStart;
      const plan = api.core.paste(this.name, pasted, this.kept(), selected);
      if (plan.refusalText) {
        this.refuse(plan.refusalText);
        return;
      }
      if (plan.text === '' && selected === 0) return;
      this.pasting = true;
      try {
        this.enter(plan.text);
      } finally {
        this.pasting = false;
      }
    }

    step(steps) {
      if (this.input.readOnly) {
        this.refuse('');
        return;
      }
      const result = api.core.step(this.name, this.input.value, steps);
      if (result.refusalText) {
        this.refuse(result.refusalText);
        return;
      }
      this.setText(result.text);
    }

    // The refusal signal, `count` times, and the reason under the field for a few seconds. A
    // refusal while it shows changes its text; none shows while an error report is open.
    refuse(reason, count) {
      count = count === undefined ? 1 : count;
      for (let k = 0; k < count; ++k) {
        api.refusals++;
        const heard = api.sound ? api.sound() : tone();
        if (!heard) this.flash();
      }
      if (!reason || reportEl.open) return;
      this.tip.textContent = reason;
      this.tip.hidden = false;
      clearTimeout(this.tipTimer);
      this.tipTimer = setTimeout(() => this.hideRefusal(), REFUSAL_SHOW_TIME);
    }

    hideRefusal() {
      clearTimeout(this.tipTimer);
      this.tip.hidden = true;
    }

    flash() {
      this.input.classList.add('flash');
      clearTimeout(this.flashTimer);
      this.flashTimer = setTimeout(() => this.input.classList.remove('flash'), FORM.flashTime);
    }

    // Ends a held arrow, as when a modal report takes the mouse.
    endPress() {
      this.up.end();
      this.down.end();
    }
  }

  // One arrow: a click steps once at the release over it; held, it steps after 400 ms and then
  // every 100 ms while the pointer is over it.
  class Arrow {
    constructor(field, cls, name, steps, top, height) {
      this.field = field;
      this.steps = steps;
      // Named for a screen reader, which may press it; never in the Tab order, as on the desktop.
      this.el = el('div', 'arrow ' + cls, { role: 'button', 'aria-label': name });
      this.el.style.top = top + 'px';
      this.el.style.height = height + 'px';
      this.held = false;
      this.over = false;
      this.timer = 0;
      this.el.addEventListener('pointerdown', (e) => this.press(e));
      this.el.addEventListener('pointermove', (e) => this.move(e));
      this.el.addEventListener('pointerup', (e) => this.release(e));
      this.el.addEventListener('pointercancel', () => this.end());
      this.el.addEventListener('lostpointercapture', () => this.end());
      this.el.addEventListener('contextmenu', (e) => e.preventDefault());
      // An activation that is no mouse click (a screen reader's press) steps once.
      this.el.addEventListener('click', (e) => {
        if (e.detail === 0 && api.core.step) this.field.step(this.steps);
      });
      this.el.addEventListener('mousedown', (e) => e.preventDefault()); // keep the focus where it goes
    }

    contains(e) {
      const r = this.el.getBoundingClientRect();
      return e.clientX >= r.left && e.clientX < r.right && e.clientY >= r.top && e.clientY < r.bottom;
    }

    setDown(down) {
      this.over = down;
      this.el.classList.toggle('down', down);
    }

    press(e) {
      e.preventDefault();
      if (e.button !== 0 || this.held || !api.core.step) return;
      const input = this.field.input;
      if (document.activeElement !== input) {
        input.focus();
        input.select(); // entered by an arrow: the whole text, as by Tab
      }
      this.held = true;
      this.setDown(true);
      try { this.el.setPointerCapture(e.pointerId); } catch (err) { /* a synthetic pointer */ }
      this.interval = FORM.repeatDelay;
      this.schedule();
    }

    schedule() {
      this.timer = setTimeout(() => this.expired(), this.interval);
    }

    expired() {
      this.interval = FORM.repeatInterval;
      this.schedule();
      if (this.held && this.over) this.field.step(this.steps);
    }

    move(e) {
      if (this.held) this.setDown(this.contains(e));
    }

    release(e) {
      if (e.button !== 0 || !this.held) return;
      const over = this.contains(e);
      this.end();
      if (over) this.field.step(this.steps);
    }

    end() {
      clearTimeout(this.timer);
      this.timer = 0;
      this.held = false;
      this.setDown(false);
    }
  }

  // ---- The recalculation and the error report.

  function fieldTexts() {
    const texts = {};
    for (const [name, f] of fields) texts[name] = f.input.value;
    return texts;
  }

  function setText(name, text) {
    const f = fields.get(name);
    if (!f) return;
    if (f.kind === 'input') {
      f.setText(text);
      return;
    }
    if (f.input.value === text) return;
    const i = f.input;
    i.value = text;
    // A result reads from its first character; one that does not fit gives its whole text as a
    // tooltip.
    i.scrollLeft = 0;
    if (document.activeElement === i) i.setSelectionRange(0, 0);
    i.title = i.scrollWidth > i.clientWidth ? text : '';
  }

  // One recalculation: every field's text to the core, the changed texts back into the fields.
  function tick() {
    const started = performance.now();
    let result;
    try {
      result = api.core.runCycle(fieldTexts());
    } catch (e) {
      // The core itself failed (out of memory): reported like an error of the cycle.
      result = { changed: {}, error: String(e && e.message ? e.message : e) };
    }
    for (const [name, text] of Object.entries(result.changed)) setText(name, text);
    api.cycles++;
    api.lastCycleMs = performance.now() - started;
    if (api.cycles === 1) api.firstResultsAt = performance.now();
    if (result.error !== null && result.error !== undefined) showReport(result.error);
  }

  api.tick = tick;

  let reportFocus = null;
  function showReport(message) {
    if (reportEl.open) return; // one report at a time; the next tick reports again
    for (const f of fields.values()) {
      if (f.kind === 'input') {
        f.endPress();
        f.hideRefusal();
      }
    }
    reportFocus = document.activeElement;
    reportTextEl.textContent = reportText(message);
    api.reportsShown++;
    reportEl.showModal();
    document.getElementById('report-ok').focus();
  }

  reportEl.addEventListener('close', () => {
    if (reportFocus && reportFocus !== document.body && document.contains(reportFocus)) {
      reportFocus.focus({ preventScroll: true });
    }
    reportFocus = null;
  });

  // Ctrl+Tab and Ctrl+Shift+Tab change the page from anywhere on it, when the browser hands
  // them to the page. Tab goes round the window: from the last field back to the tab buttons.
  document.addEventListener('keydown', (e) => {
    if (e.key !== 'Tab' || e.altKey || e.metaKey || reportEl.open) return;
    if (e.ctrlKey) {
      e.preventDefault();
      showPage(current + (e.shiftKey ? -1 : 1), true);
      return;
    }
    const order = pageFields[current];
    const last = order[order.length - 1];
    if (!e.shiftKey && document.activeElement === last) {
      e.preventDefault();
      tabs[current].focus();
    } else if (e.shiftKey && document.activeElement === tabs[current]) {
      e.preventDefault();
      last.focus();
      last.select();
    }
  }, true);

  buildWindow();
  tabs[0].focus();

  // The core's scripts load while the window shows: downloaded side by side, run in order.
  function loadScripts(sources) {
    return Promise.all(sources.map((src) => new Promise((resolve, reject) => {
      const script = document.createElement('script');
      script.src = src;
      script.async = false;
      script.onload = resolve;
      script.onerror = () => reject(new Error('Cannot load ' + src));
      document.head.appendChild(script);
    })));
  }

  api.ready = loadScripts(['gmp-wasm.umd.min.js', 'uc3842-core.js']).then(() => {
    api.scriptsAt = performance.now();
    return loadUC3842Core();
  }).then((core) => {
    api.core = core;
    api.readyAt = performance.now();
    api.settings = numberSettings();
    core.setNumberSettings(api.settings.decimal, api.settings.thousands);
    for (const f of fields.values()) if (f.kind === 'input') f.input.maxLength = core.textLimit;
    // A change of the browser's language changes the separators, as a change of the regional
    // settings does on the desktop.
    window.addEventListener('languagechange', () => {
      api.settings = numberSettings();
      core.setNumberSettings(api.settings.decimal, api.settings.thousands);
    });
    // A hidden browser tab slows its timers down: back in sight, the results are brought up to
    // date at once.
    document.addEventListener('visibilitychange', () => {
      if (document.visibilityState === 'visible' && api.cycles > 0) tick();
    });
    const due = Math.max(0, REFRESH_INTERVAL - (performance.now() - created));
    api.timer = setTimeout(function first() {
      api.timer = setInterval(tick, REFRESH_INTERVAL);
      tick();
    }, due);
    return core;
  }, (error) => {
    showReport(String(error && error.message ? error.message : error));
    throw error;
  });
})();
