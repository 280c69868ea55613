// The calculator's browser front end: the window built from form.js, events carried to the core
// (uc3842-core.js: each input field's control with its text, selection and undo history, the
// recalculation cycle) and its answers shown. The page decides nothing about numbers, field texts
// or their history, and keeps no limit or timing of its own (those come from form.js): it only
// does what a browser must, the DOM, the events, the clipboard, the timers and the sound.
'use strict';

(function () {
  const FORM = window.UC3842_FORM;
  // The window is made now, and its refresh timer starts with it: the first recalculation comes
  // one refresh interval from here, or as soon as the core has loaded if that takes longer.
  const created = performance.now();

  // What tests and the benchmark look at; `openUrl` and `sound` may be replaced.
  const api = {
    core: null, // the core's API once it has loaded; until then the fields refuse every entry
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
    // Hooks of the page's other scripts: after an input field's text changed, after each tick;
    // the controls of a panel that Tab reaches after the window's last field, in their order.
    changed: null,
    ticked: null,
    tabAfterWindow: null,
  };
  window.uc3842Page = api;

  // The program's texts (src/texts/Texts.h), which come with the form: `text(id, ...arguments)`
  // puts each argument in place of "%1", "%2"… in turn.
  const T = FORM.texts;
  api.text = (id, ...args) => T[id].replace(/%([1-9])/g, (m, n) => (n <= args.length ? args[n - 1] : m));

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
      for (const name of page.tabOrder) {
        const c = byName.get(name);
        pageEl.appendChild(c.kind === 'picker' ? buildPicker(c, index) : buildField(c));
      }
      pageFields.push(page.tabOrder.map((name) => fields.get(name).input));
      for (const c of page.controls) {
        if (c.kind === 'label') pageEl.appendChild(buildLabel(c, page));
        else if (c.kind === 'picture') pageEl.appendChild(buildPicture(c));
        else if (c.kind === 'sign') pageEl.appendChild(buildSign(c));
      }
    });
    showPage(0, false);
    // Arrow keys move between the tab buttons, as on the desktop's tab bar: to the next one, none
    // past either end (only Ctrl+Tab wraps).
    tabList.addEventListener('keydown', (e) => {
      if (e.ctrlKey || e.altKey || e.metaKey) return;
      if (e.key === 'ArrowRight' || e.key === 'ArrowLeft') {
        e.preventDefault();
        const next = current + (e.key === 'ArrowRight' ? 1 : -1);
        if (next >= 0 && next < pages.length) showPage(next, true);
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
      alt: T.CoreDrawingName, draggable: 'false',
    });
    px(img, c.rect);
    return img;
  }

  function buildField(c) {
    const { input, field } = makeField(c);
    input.value = c.text;
    input.style.background = c.background;
    if (c.kind === 'result') return input;
    const holder = document.createDocumentFragment();
    holder.append(input, field.arrows, field.tip);
    return holder;
  }

  // A field of the form by its control's name, `kind` 'input' or 'result', placed at `rect` in its
  // parent (an input's arrows at `arrows` in it, as form.js gives them): the element, and for an
  // input its InputField, with its arrows and refusal tip to place beside it. The recalculation
  // and the error report reach it by its name as they reach the pages' fields.
  function makeField(c) {
    const input = el('input', 'field ' + c.kind, {
      id: c.name, name: c.name, type: 'text', autocomplete: 'off', spellcheck: 'false',
    });
    px(input, c.rect);
    if (c.kind === 'result') {
      input.readOnly = true;
      const result = { name: c.name, input, kind: 'result' };
      fields.set(c.name, result);
      return { input, field: result };
    }
    const field = new InputField(c, input);
    fields.set(c.name, field);
    if (api.core) field.attach(api.core.inputField(c.name));
    return { input, field };
  }
  // For the page's other scripts (the transformer design panel).
  api.makeField = makeField;

  // ---- An input field: every event that could change its text goes to the field's control in
  // the core (its text, selection and undo history), and the page shows the answer. The browser
  // never edits the field by itself: each beforeinput is prevented and translated.

  // The browser's deletions, as the control's kinds.
  const DELETIONS = {
    deleteContent: 'charForward',
    deleteContentBackward: 'charBackward',
    deleteContentForward: 'charForward',
    deleteWordBackward: 'wordBackward',
    deleteWordForward: 'wordForward',
    deleteSoftLineBackward: 'toStart',
    deleteHardLineBackward: 'toStart',
    deleteSoftLineForward: 'toEnd',
    deleteHardLineForward: 'toEnd',
  };
  // The keys that move the caret, as the control's kinds: by a character, and by a word with Ctrl.
  const MOVES = {
    ArrowLeft: { char: 'charBackward', word: 'wordBackward' },
    ArrowRight: { char: 'charForward', word: 'wordForward' },
    Home: { char: 'toStart' },
    End: { char: 'toEnd' },
  };

  // The kinds in the tables above are the names of the core's vocabulary of field commands:
  // checked once the core has loaded, so that a name it does not know fails at start, not at the
  // key that uses it.
  function checkFieldNames(core) {
    const known = core.fieldNames().extents;
    const kinds = Object.values(DELETIONS).concat(...Object.values(MOVES).map(Object.values));
    for (const kind of kinds) {
      if (!known.includes(kind)) throw new Error('The core has no extent ' + kind);
    }
  }

  // The letter of a shortcut's key in the keyboard's layout, or by its place where the layout
  // has no Latin letters.
  function shortcutLetter(e) {
    if (/^[a-z]$/i.test(e.key)) return e.key.toLowerCase();
    return /^Key[A-Z]$/.test(e.code) ? e.code.slice(3).toLowerCase() : '';
  }
  api.shortcutLetter = shortcutLetter;

  class InputField {
    constructor(c, input) {
      this.name = c.name;
      this.kind = 'input';
      this.input = input;
      this.control = null; // the core's control of the field, once the core has loaded
      this.composing = null; // where a composition started: the selection, and the text before load
      input.setAttribute('inputmode', 'decimal');
      this.tipTimer = 0;
      this.flashTimer = 0;

      this.tip = el('div', 'refusal', { id: c.name + '-refusal', role: 'status', hidden: '' });
      this.tip.style.left = c.rect[0] + 'px';
      this.tip.style.top = c.rect[1] + c.rect[3] + 'px';
      input.setAttribute('aria-describedby', this.tip.id);

      // The arrow pair, placed in the field as the desktop places it.
      this.arrows = el('div', 'arrows');
      const a = c.arrows;
      px(this.arrows, [c.rect[0] + a[0], c.rect[1] + a[1], a[2], a[3]]);
      const upHeight = Math.floor(a[3] / 2);
      this.up = new Arrow(this, 'up', T.ArrowUpName, 1, 0, upHeight);
      this.down = new Arrow(this, 'dn', T.ArrowDownName, -1, upHeight - 1, a[3] - upHeight + 1);
      this.arrows.append(this.up.el, this.down.el);

      input.addEventListener('keydown', (e) => this.keydown(e));
      input.addEventListener('beforeinput', (e) => this.beforeinput(e));
      input.addEventListener('paste', (e) => this.paste(e));
      input.addEventListener('cut', (e) => this.cut(e));
      input.addEventListener('copy', (e) => this.copy(e));
      input.addEventListener('compositionstart', () => this.compositionStart());
      input.addEventListener('compositionend', (e) => this.compositionEnd(e.data || ''));
      // A drop is refused: the pointer shows it, and a drop that comes all the same sounds.
      input.addEventListener('dragover', (e) => { e.dataTransfer.dropEffect = 'none'; e.preventDefault(); });
      input.addEventListener('drop', (e) => { e.preventDefault(); this.refuse(''); });
      input.addEventListener('blur', () => {
        this.hideRefusal();
        // Left, the field keeps its caret and no selection, as the control then has it: what an
        // edit from outside (a design opened, a core picked) records for its undo.
        const caret = this.selection()[1];
        if (this.control) this.control.select(caret, caret);
      });
    }

    // The core has loaded: the field shows its control's text.
    attach(control) {
      if (!control) throw new Error('The core has no input field ' + this.name);
      this.control = control;
      this.show(control.select(...this.selection()));
    }

    // The browser's selection as the control has it: from the anchor to the caret. The field
    // shows the control's text mark for character (the core's `shown`), so its positions are the
    // control's.
    selection() {
      const i = this.input;
      return i.selectionDirection === 'backward' ? [i.selectionEnd, i.selectionStart] : [i.selectionStart, i.selectionEnd];
    }

    // Carries one event to the control and shows its answer. The caret moves and the selections
    // that the browser made since the last event go first: they come as no event of their own.
    // Before the core has loaded, every entry is refused.
    send(operation) {
      if (!this.control) {
        this.refuse('');
        return null;
      }
      this.control.select(...this.selection());
      const answer = operation(this.control);
      this.show(answer);
      if (answer.changed) showPickedCores();
      return answer;
    }

    // The control's text as it shows (every character visible, none that the <input> would
    // strip) and its selection in the field, and its refusals.
    show(answer) {
      const i = this.input;
      if (i.value !== answer.shown) i.value = answer.shown;
      const start = Math.min(answer.anchor, answer.caret);
      const end = Math.max(answer.anchor, answer.caret);
      const direction = answer.caret < answer.anchor ? 'backward' : 'forward';
      if (i.selectionStart !== start || i.selectionEnd !== end || (start !== end && i.selectionDirection !== direction)) {
        i.setSelectionRange(start, end, direction);
      }
      if (answer.refusals > 0) this.refuse(answer.refusalText, answer.refusals);
      if (answer.changed && api.changed) api.changed();
    }

    keydown(e) {
      if (e.isComposing || e.altKey) return; // an input method's keys are its own
      const letter = e.ctrlKey || e.metaKey ? shortcutLetter(e) : '';
      let operation;
      if (letter === 'z' && !e.shiftKey) {
        operation = (c) => c.undo();
      } else if ((letter === 'y' && !e.shiftKey) || (letter === 'z' && e.shiftKey)) {
        operation = (c) => c.redo();
      } else if (e.metaKey) {
        return;
      } else if (e.key === 'ArrowUp' || e.key === 'ArrowDown') {
        const steps = e.key === 'ArrowUp' ? 1 : -1;
        operation = (c) => c.step(steps);
      } else if (e.key === 'Enter') {
        operation = (c) => c.enter();
      } else if (MOVES[e.key]) {
        // The caret's moves are the control's, so that they come out alike on every platform:
        // by words with Ctrl, the selection kept with Shift.
        const kind = e.ctrlKey && MOVES[e.key].word ? MOVES[e.key].word : MOVES[e.key].char;
        const extend = e.shiftKey;
        operation = (c) => c.move(kind, extend);
      } else if (e.code === 'NumpadDecimal' && e.key.length === 1 && !e.ctrlKey) {
        // The keypad's decimal key, where it types (with NumLock off it is Delete): the decimal
        // separator whatever its text. Taken here, with this keystroke's own facts.
        const key = e.key;
        operation = (c) => c.type(key, true);
      } else {
        return;
      }
      e.preventDefault();
      this.send(operation);
    }

    beforeinput(e) {
      const type = e.inputType;
      // An input method's preview shows as the browser draws it; its commit is judged whole at
      // compositionend. These cannot be prevented.
      if (type === 'insertCompositionText' || type === 'deleteCompositionText' || type === 'insertFromComposition') return;
      e.preventDefault();
      const data = () => (e.data !== null ? e.data : e.dataTransfer ? e.dataTransfer.getData('text/plain') : '');
      if (DELETIONS[type]) {
        this.send((c) => c.deleteText(DELETIONS[type]));
        return;
      }
      switch (type) {
        case 'insertText':
        case 'insertReplacementText':
          this.send((c) => c.type(data(), false));
          return;
        // A paste or a drop that came without its own event carries its text here.
        case 'insertFromPaste':
        case 'insertFromPasteAsQuotation':
        case 'insertFromYank':
          this.send((c) => c.paste(data()));
          return;
        case 'insertLineBreak':
        case 'insertParagraph':
          this.send((c) => c.enter());
          return;
        case 'deleteEntireSoftLine':
          this.send((c) => { c.selectAll(); return c.deleteText(DELETIONS.deleteContentBackward); });
          return;
        case 'deleteByCut':
          this.cutToClipboard(null);
          return;
        case 'historyUndo':
          this.send((c) => c.undo());
          return;
        case 'historyRedo':
          this.send((c) => c.redo());
          return;
        case 'insertFromDrop':
          this.refuse('');
          return;
        default:
          return; // deleteByDrag, formatting: nothing that a number field does
      }
    }

    paste(e) {
      e.preventDefault();
      const data = e.clipboardData ? e.clipboardData.getData('text/plain') : '';
      this.send((c) => c.paste(data));
    }

    cut(e) {
      e.preventDefault();
      this.cutToClipboard(e.clipboardData);
    }

    // The control's characters go to the clipboard, not the marks that show them.
    copy(e) {
      if (!this.control || !e.clipboardData) return;
      const answer = this.send((c) => c.copy());
      if (answer.copied === '') return;
      e.preventDefault();
      e.clipboardData.setData('text/plain', answer.copied);
    }

    // The control's cut, its text put on the clipboard: through the cut event's own data, or, for
    // a cut that came without one, written afterwards; where that fails the cut is undone.
    cutToClipboard(clipboardData) {
      const answer = this.send((c) => c.cut());
      if (!answer || answer.copied === '') return;
      if (clipboardData) {
        clipboardData.setData('text/plain', answer.copied);
        return;
      }
      const undo = () => this.send((c) => c.undo());
      if (!navigator.clipboard) {
        undo();
        return;
      }
      navigator.clipboard.writeText(answer.copied).catch(undo);
    }

    compositionStart() {
      const i = this.input;
      this.composing = { selection: this.selection(), text: i.value };
      if (this.control) this.control.select(...this.composing.selection);
    }

    // The browser's preview goes; the committed text enters whole or is refused whole.
    compositionEnd(committed) {
      const from = this.composing;
      this.composing = null;
      if (!this.control) {
        if (from) this.input.value = from.text;
        if (committed !== '') this.refuse('');
        return;
      }
      this.show(this.control.select(...(from ? from.selection : this.selection())));
      if (committed !== '') this.send((c) => c.commit(committed));
    }

    step(steps) {
      this.send((c) => c.step(steps));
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
      this.tipTimer = setTimeout(() => this.hideRefusal(), FORM.refusalShowTime);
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
        if (e.detail === 0) this.field.step(this.steps);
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
      if (e.button !== 0 || this.held) return;
      if (!this.field.control) {
        this.field.refuse(''); // the core has yet to load
        return;
      }
      const input = this.field.input;
      if (document.activeElement !== input) {
        input.focus();
        this.field.show(this.field.control.entered()); // entered by an arrow: the control's rule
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

  // ---- The design checks' signs and the core pickers.

  // A check's sign beside its field, hidden while the design is in range; its message is the
  // sign's tooltip and the field's description. The sign is a button: a tap or a click shows the
  // message in place (a touch screen shows no tooltip), until it is closed or the sign is pressed
  // again. Out of the Tab order, which is the desktop's: a keyboard reads the field's description.
  const signs = new Map(); // field name -> { sign, text, message, messageText }
  function buildSign(c) {
    const entry = makeSign(c);
    signs.set(c.field, entry);
    const holder = document.createDocumentFragment();
    holder.append(entry.sign, entry.text, entry.message);
    return holder;
  }

  // A sign for field `c.field`, named `c.name`, at `c.rect` in its parent when given: its button,
  // its text for the field's description and its message to place under it. `warning`: a check's
  // sign, which every tick shows or hides (else the caller does, with setSign).
  function makeSign(c, warning) {
    const sign = el('button', 'sign', {
      id: c.name, type: 'button', 'aria-label': c.accessibleName, 'aria-expanded': 'false', 'aria-controls': c.name + '-message', hidden: '',
    });
    sign.tabIndex = -1;
    if (c.rect) px(sign, c.rect);
    const text = el('span', 'sign-text', { id: c.name + '-text', hidden: '' });
    const input = fields.get(c.field).input;
    input.setAttribute('aria-describedby', [input.getAttribute('aria-describedby'), text.id].filter(Boolean).join(' '));
    const message = el('div', 'sign-message', { id: c.name + '-message', hidden: '' });
    const messageText = el('p', 'sign-message-text');
    const close = el('button', 'sign-message-close', { type: 'button', 'aria-label': T.CloseWarning });
    close.textContent = T.CloseMark;
    close.tabIndex = -1;
    message.append(messageText, close);
    // Under the sign, as far left as the window lets it stand whole.
    if (c.rect) {
      message.style.left = c.rect[0] + 'px';
      message.style.top = c.rect[1] + c.rect[3] + 2 + 'px';
    }
    const entry = { sign, text, message, messageText };
    // Pressed, neither takes the focus from the field being edited.
    for (const button of [sign, close]) button.addEventListener('mousedown', (e) => e.preventDefault());
    sign.addEventListener('click', () => showSignMessage(entry, message.hidden));
    close.addEventListener('click', () => showSignMessage(entry, false));
    if (warning) signs.set(c.field, entry);
    return entry;
  }
  api.makeSign = makeSign;

  function showSignMessage({ sign, message }, shown) {
    message.hidden = !shown;
    sign.setAttribute('aria-expanded', String(shown));
    if (!shown || message.offsetParent === null) return;
    const room = message.offsetParent.clientWidth - message.offsetWidth;
    if (message.offsetLeft > room) message.style.left = Math.max(0, room) + 'px';
  }

  // A sign's message: shown with it, or '' for none (the sign hidden).
  function setSign(entry, message) {
    const { sign, text, messageText } = entry;
    if (sign.title !== message) {
      sign.title = message;
      text.textContent = message;
      messageText.textContent = message;
    }
    sign.hidden = message === '';
    if (message === '') showSignMessage(entry, false);
  }
  api.setSign = setSign;

  function showWarnings(warnings) {
    for (const [field, entry] of signs) setSign(entry, (warnings && warnings[field]) || '');
  }

  // A core picker: typing narrows the list under it to the cores that the text matches, Up and
  // Down go through the list (and open it), Enter or a click picks; Enter on a text that matches
  // one core alone picks that one. It shows the core picked while the page's design is that core.
  const pickers = [];
  // Its `owner` picks a core by its name (the fields it changed, null for none), says which core
  // is picked, and how much room there is under the box for the list.
  class Picker {
    constructor(c, owner) {
      this.name = c.name;
      this.kind = 'picker';
      this.owner = owner;
      this.shown = ''; // the name of the core shown
      this.options = [];
      this.active = -1;
      const listId = c.name + '-list';
      this.input = el('input', 'field picker', {
        id: c.name, name: c.name, type: 'text', autocomplete: 'off', spellcheck: 'false', role: 'combobox',
        'aria-autocomplete': 'list', 'aria-expanded': 'false', 'aria-controls': listId,
      });
      px(this.input, c.rect);
      this.button = el('div', 'picker-button', { 'aria-hidden': 'true' });
      px(this.button, [c.rect[0] + c.rect[2] - 17, c.rect[1] + 1, 16, c.rect[3] - 2]);
      this.list = el('ul', 'picker-list', { id: listId, role: 'listbox', 'aria-label': c.accessibleName, hidden: '' });
      this.rect = c.rect;
      this.list.style.left = c.rect[0] + 'px';
      this.list.style.minWidth = c.rect[2] + 'px';

      this.input.addEventListener('input', () => this.open(this.input.value, false));
      // The browser's undo is the document's: Ctrl+Z on a tab button or in a result would undo
      // what was typed here. As on the desktop, only the picker's own undo changes it.
      this.input.addEventListener('beforeinput', (e) => {
        if (e.inputType.startsWith('history') && document.activeElement !== this.input) e.preventDefault();
      });
      this.input.addEventListener('keydown', (e) => this.keydown(e));
      this.input.addEventListener('blur', () => {
        this.close();
        this.input.value = this.shown; // a text that picked nothing gives way to the core shown
      });
      // The list and the arrow keep the focus in the box.
      this.list.addEventListener('mousedown', (e) => e.preventDefault());
      this.list.addEventListener('click', (e) => {
        const option = e.target.closest('li');
        if (option) this.pick(option.textContent);
      });
      this.button.addEventListener('mousedown', (e) => {
        e.preventDefault();
        if (!this.list.hidden) {
          this.close();
          return;
        }
        this.input.focus();
        this.open('', true);
      });
    }

    // The list of the cores that `typed` matches (every core for ""); `always`: open also for an
    // empty text.
    open(typed, always) {
      if (!api.core || (typed === '' && !always)) {
        this.close();
        return;
      }
      const names = api.core.coresMatching(typed);
      this.list.replaceChildren(...names.map((name, i) => {
        const option = el('li', '', { id: this.name + '-option-' + i, role: 'option', 'aria-selected': 'false' });
        option.textContent = name;
        return option;
      }));
      this.options = Array.from(this.list.children);
      this.list.hidden = names.length === 0;
      this.setActive(-1);
      this.input.setAttribute('aria-expanded', String(names.length > 0));
      // Under the box, or above it where the window ends too soon.
      const [, top, , height] = this.rect;
      const below = top + height;
      const room = this.owner.room(below);
      this.list.style.top = (this.list.offsetHeight <= room ? below : top - this.list.offsetHeight) + 'px';
    }

    close() {
      this.list.hidden = true;
      this.input.setAttribute('aria-expanded', 'false');
      this.input.removeAttribute('aria-activedescendant');
      this.active = -1;
    }

    setActive(i) {
      if (this.active >= 0 && this.options[this.active]) this.options[this.active].setAttribute('aria-selected', 'false');
      this.active = i;
      const option = this.options[i];
      if (!option) {
        this.input.removeAttribute('aria-activedescendant');
        return;
      }
      option.setAttribute('aria-selected', 'true');
      this.input.setAttribute('aria-activedescendant', option.id);
      option.scrollIntoView({ block: 'nearest' });
    }

    keydown(e) {
      if (e.ctrlKey || e.altKey || e.metaKey) return;
      const typed = this.input.value;
      if (e.key === 'ArrowDown' || e.key === 'ArrowUp') {
        e.preventDefault();
        if (this.list.hidden) {
          this.open(typed === this.shown ? '' : typed, true);
          if (this.shown !== '') this.setActive(this.options.findIndex((o) => o.textContent === this.shown));
          return;
        }
        const n = this.options.length;
        this.setActive(e.key === 'ArrowDown' ? Math.min(this.active + 1, n - 1) : Math.max(this.active - 1, 0));
      } else if (e.key === 'Enter') {
        e.preventDefault();
        if (!this.list.hidden && this.active >= 0) {
          this.pick(this.options[this.active].textContent);
          return;
        }
        if (!api.core) return;
        const name = api.core.coreForEnter(typed);
        if (name !== '') this.pick(name);
      } else if (e.key === 'Escape') {
        if (!this.list.hidden) e.preventDefault();
        this.close();
      }
    }

    // Fills the page's core fields, each as one undo step of its own field.
    pick(name) {
      this.close();
      const changed = api.core && this.owner.pick(name);
      if (!changed) return;
      for (const [field, written] of Object.entries(changed)) showWritten(field, written);
      this.shown = name;
      this.input.value = name;
    }

    // The core that the page's design still is; none once a filled field is edited or another
    // design opened, shown at once, as the desktop's picker shows it, focused or not.
    sync() {
      const name = this.owner.picked();
      if (name === this.shown) return;
      this.shown = name;
      this.input.value = name;
    }
  }

  function buildPicker(c, page) {
    const picker = makePicker(c, {
      pick: (name) => api.core.pickCore(page, name),
      picked: () => api.core.pickedCore(page),
      room: (below) => windowEl.clientHeight - (pages[page].offsetTop + below),
    });
    const holder = document.createDocumentFragment();
    holder.append(picker.input, picker.button, picker.list);
    return holder;
  }

  // A core picker named `c.name` at `c.rect` in its parent (Picker's `owner`), synchronized
  // after every tick and edit as the pages' are; its box, button and list to place.
  function makePicker(c, owner) {
    const picker = new Picker(c, owner);
    pickers.push(picker);
    fields.set(c.name, picker);
    if (api.core) picker.sync();
    return picker;
  }
  api.makePicker = makePicker;

  function showPickedCores() {
    if (api.core) for (const picker of pickers) picker.sync();
  }

  // ---- The recalculation and the error report.

  // A field that the recalculation wrote: its text and selection as the core has them.
  function showWritten(name, written) {
    const f = fields.get(name);
    if (!f) return;
    if (f.kind === 'input') {
      f.show(written);
      return;
    }
    const i = f.input;
    if (i.value === written.shown) return;
    i.value = written.shown;
    // A result reads from its first character; one that does not fit gives its whole text as a
    // tooltip.
    i.scrollLeft = 0;
    if (document.activeElement === i) i.setSelectionRange(written.anchor, written.caret);
    i.title = i.scrollWidth > i.clientWidth ? written.shown : '';
  }

  // An input field's text as its control holds it (for the tests).
  api.fieldText = (name) => fields.get(name).control.text();

  // A text given to an input field from outside the user's edits (by the tests and the benchmark).
  api.setText = (name, text) => {
    const f = fields.get(name);
    f.show(f.control.setText(text));
  };

  // The browser's selection in the focused field, handed to its control before an edit from
  // outside (a design opened) that its undo will take back to it.
  api.syncSelection = () => {
    const f = fields.get(document.activeElement && document.activeElement.id);
    if (f && f.kind === 'input' && f.control) f.control.select(...f.selection());
  };

  // The fields that the core changed (a design opened), with their texts and selections.
  api.showFields = (changed) => {
    for (const [name, written] of Object.entries(changed)) showWritten(name, written);
    showPickedCores();
  };

  // A whole text given to an input field by a command of the user's: an edit of its own, undone in
  // one step.
  api.assign = (name, text) => {
    const f = fields.get(name);
    f.show(f.control.assign(text));
  };

  // One recalculation over the fields that the core holds; what it wrote is shown.
  function tick() {
    const started = performance.now();
    let result;
    try {
      result = api.core.runCycle();
    } catch (e) {
      // The core itself failed (out of memory): reported like an error of the cycle.
      result = { changed: {}, error: String(e && e.message ? e.message : e) };
    }
    for (const [name, written] of Object.entries(result.changed)) showWritten(name, written);
    showWarnings(result.warnings);
    showPickedCores();
    api.cycles++;
    api.lastCycleMs = performance.now() - started;
    if (api.cycles === 1) api.firstResultsAt = performance.now();
    if (api.ticked) api.ticked(result);
    if (result.error !== null && result.error !== undefined) showReport(result.error);
  }

  api.tick = tick;

  let reportFocus = null;
  let reportSelection = null; // a field's text and selection, as the report took the focus from it
  function showReport(message) {
    if (reportEl.open) return; // one report at a time; the next tick reports again
    for (const f of fields.values()) {
      if (f.kind === 'input') {
        f.endPress();
        f.hideRefusal();
      }
    }
    reportFocus = document.activeElement;
    reportSelection = reportFocus && reportFocus.tagName === 'INPUT'
      ? { text: reportFocus.value, range: [reportFocus.selectionStart, reportFocus.selectionEnd, reportFocus.selectionDirection] } : null;
    reportTextEl.textContent = reportText(message);
    api.reportsShown++;
    reportEl.showModal();
    document.getElementById('report-ok').focus();
  }

  reportEl.addEventListener('close', () => {
    if (reportFocus && reportFocus !== document.body && document.contains(reportFocus)) {
      reportFocus.focus({ preventScroll: true });
      // The field's selection set again: after a click on OK the browser leaves its selection in
      // the closed report, and the keys typed next would go nowhere. As it was, or at the end of
      // a text given meanwhile (a picker's, which leaving it brought back).
      if (reportSelection) {
        const end = reportFocus.value.length;
        if (reportFocus.value === reportSelection.text) reportFocus.setSelectionRange(...reportSelection.range);
        else reportFocus.setSelectionRange(end, end);
      }
    }
    reportFocus = null;
    reportSelection = null;
  });

  // The caption bar's controls that the keyboard reaches, in their order.
  function captionControls() {
    return Array.from(document.querySelectorAll('.caption.bar :is(button, a[href], input)'))
      .filter((c) => !c.disabled && c.tabIndex >= 0 && c.getClientRects().length > 0);
  }

  // Ctrl+Tab and Ctrl+Shift+Tab change the page from anywhere on it, when the browser hands
  // them to the page. Tab goes through the window in the desktop's order, from its last field to
  // the caption bar's controls (and a notice under it), and from them back to the window's tab
  // buttons, as the page's order has it; Shift+Tab the other way. A panel of another script that
  // is open (api.tabAfterWindow gives its controls in their order) comes between the window's last
  // field and the caption bar.
  document.addEventListener('keydown', (e) => {
    if (e.key !== 'Tab' || e.altKey || e.metaKey || reportEl.open) return;
    if (e.ctrlKey) {
      e.preventDefault();
      showPage(current + (e.shiftKey ? -1 : 1), true);
      return;
    }
    const order = pageFields[current];
    const last = order[order.length - 1];
    const first = captionControls()[0] || tabs[current];
    const after = api.tabAfterWindow ? api.tabAfterWindow() : [];
    const active = document.activeElement;
    const go = (to) => {
      e.preventDefault();
      to.focus();
      if (to === last) last.select();
    };
    if (after.length === 0) {
      if (!e.shiftKey && active === last) go(first);
      else if (e.shiftKey && active === first) go(last);
    } else if (!e.shiftKey) {
      if (active === last) go(after[0]);
      else if (active === after[after.length - 1]) go(first);
    } else if (active === first) {
      go(after[after.length - 1]);
    } else if (active === after[0]) {
      go(last);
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
      script.onerror = () => reject(new Error(api.text('LoadFailed', src)));
      document.head.appendChild(script);
    })));
  }

  api.ready = loadScripts(['gmp-wasm.umd.min.js', 'uc3842-core.js']).then(() => {
    api.scriptsAt = performance.now();
    return loadUC3842Core();
  }).then((core) => {
    checkFieldNames(core);
    api.core = core;
    api.readyAt = performance.now();
    api.settings = numberSettings();
    core.setNumberSettings(api.settings.decimal, api.settings.thousands);
    for (const f of fields.values()) if (f.kind === 'input') f.attach(core.inputField(f.name));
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
    const due = Math.max(0, FORM.refreshInterval - (performance.now() - created));
    api.timer = setTimeout(function first() {
      api.timer = setInterval(tick, FORM.refreshInterval);
      tick();
    }, due);
    return core;
  }, (error) => {
    showReport(String(error && error.message ? error.message : error));
    throw error;
  });
})();
