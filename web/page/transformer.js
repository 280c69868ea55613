// The transformer design panel ("Návrh transformátoru"): opened from the caption bar's button (or
// Ctrl+T where the browser hands that key to the page), below the window, which stays as it is.
// Every figure, text and check is the core's (transformerFields, transformerState,
// transformerDrawing and the cycle's fields and warnings): its inputs are fields of the form,
// made by page.js as the pages' are, so they take the same keys, pastes, undo and refusals, and
// the cycle writes its results on every tick. This script lays them out, picks cores and
// materials, and draws the period as SVG.
'use strict';

(function () {
  const api = window.uc3842Page;
  const T = window.UC3842_FORM.texts;
  const SVG = 'http://www.w3.org/2000/svg';
  // A field's box at its desktop size (the pages' spin fields' own), its arrows inside it.
  const kBox = [0, 0, 85, 22];
  const kArrows = [67, 2, 15, 17];
  const kResultBox = [0, 0, 80, 21];

  function el(tag, className, attrs) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    for (const [k, v] of Object.entries(attrs || {})) e.setAttribute(k, v);
    return e;
  }

  function svg(tag, attrs) {
    const e = document.createElementNS(SVG, tag);
    for (const [k, v] of Object.entries(attrs || {})) e.setAttribute(k, String(v));
    return e;
  }

  // ---- The caption bar's button, and the panel's frame: made at once, filled when the core has
  // loaded (its fields come from it).

  const openButton = el('button', 'caption-button', {
    type: 'button', id: 'transformer-open', title: T.TransformerPanelTip,
    'aria-keyshortcuts': 'Control+T', 'aria-expanded': 'false', 'aria-controls': 'transformer',
  });
  openButton.textContent = T.TransformerPanelButton;
  document.getElementById('caption-tools').append(openButton);

  const panel = el('section', 'tr-panel', { id: 'transformer', 'aria-labelledby': 'transformer-caption', hidden: '' });
  const caption = el('div', 'caption tr-caption');
  const title = el('h2', 'tr-title', { id: 'transformer-caption' });
  title.textContent = T.TransformerPanelButton;
  const closeButton = el('button', 'tr-close', { type: 'button', id: 'transformer-close', 'aria-label': T.TransformerPanelClose, title: T.TransformerPanelClose });
  closeButton.textContent = T.CloseMark;
  caption.append(title, closeButton);
  const body = el('div', 'tr-body');
  panel.append(caption, body);
  document.querySelector('.frame').after(panel);

  let core = null;
  let built = false;
  const errorSigns = new Map(); // input control -> its error sign
  const lines = {}; // the panel's lines of text by the state's name
  let coreControl = null; // TrCore's and TrMaterial's controls: the names picked
  let materialControl = null;
  let materialSelect = null;
  let figure = null; // the drawing: { svg, reason, buttons }
  let highest = false; // the drawing at Umax
  let drawn = '';

  // ---- Opening and closing.

  let wanted = false; // asked for before the core had loaded: opened once it has
  function open(focus) {
    if (!built) {
      wanted = true;
      return;
    }
    panel.hidden = false;
    openButton.setAttribute('aria-expanded', 'true');
    update();
    if (focus) {
      const first = panel.querySelector('.tr-inputs input');
      first.focus({ preventScroll: true });
      first.select();
      panel.scrollIntoView({ block: 'start' });
    }
  }

  function close() {
    const inside = panel.contains(document.activeElement);
    panel.hidden = true;
    openButton.setAttribute('aria-expanded', 'false');
    if (inside) openButton.focus();
  }

  openButton.addEventListener('click', () => (panel.hidden ? open(true) : close()));
  closeButton.addEventListener('click', close);
  panel.addEventListener('keydown', (e) => {
    if (e.key === 'Escape' && !e.defaultPrevented && !document.querySelector('dialog[open]')) close();
  });
  // Ctrl+T, where the browser lets the page have it (an installed application's window; a tab
  // of the browser opens a new tab instead, as the button's tooltip says).
  document.addEventListener('keydown', (e) => {
    if (!e.ctrlKey || e.shiftKey || e.altKey || e.metaKey || api.shortcutLetter(e) !== 't') return;
    if (document.querySelector('dialog[open]')) return;
    e.preventDefault();
    open(true);
  });

  // Tab goes from the window's last field through the open panel, then to the caption bar.
  api.tabAfterWindow = () => (panel.hidden ? [] : Array.from(panel.querySelectorAll('button, input, select'))
    .filter((c) => !c.disabled && c.tabIndex >= 0 && c.getClientRects().length > 0));

  // ---- The panel's parts.

  // A row: its label (for `control`), its boxes, and its signs (each sign with its text and
  // message, as api.makeSign makes them).
  function row(className, control, label, boxes, signs) {
    const r = el('div', 'tr-row ' + className);
    const l = el('label', 'tr-label', { for: control });
    l.textContent = label;
    const holder = el('span', 'tr-signs');
    for (const s of signs) holder.append(s.sign, s.text, s.message);
    r.append(l, ...boxes, holder);
    return r;
  }

  function line(name, className) {
    const p = el('p', 'tr-line ' + (className || ''), { id: 'transformer-' + name, hidden: '' });
    lines[name] = p;
    return p;
  }

  function inputRow(input) {
    const box = el('div', 'tr-box');
    if (input.kind === 'number') {
      const { input: field, field: f } = api.makeField({ name: input.control, kind: 'input', rect: kBox, arrows: kArrows });
      box.append(field, f.arrows, f.tip);
    } else if (input.kind === 'core') {
      const picker = api.makePicker({ name: input.control, rect: kBox, accessibleName: input.label }, {
        pick: (name) => core.pickTransformerCore(name),
        picked: () => coreControl.text(),
        room: () => Infinity,
      });
      box.append(picker.input, picker.button, picker.list);
      return row('tr-input', input.control, input.label, [box], []);
    } else {
      materialSelect = el('select', 'tr-select field', { id: input.control, name: input.control });
      for (const name of core.materials()) {
        const option = el('option');
        option.textContent = name;
        materialSelect.append(option);
      }
      materialSelect.addEventListener('change', () => {
        const changed = core.pickMaterial(materialSelect.value);
        if (changed) api.showFields(changed);
        update();
      });
      box.append(materialSelect);
      return row('tr-input', input.control, input.label, [box], []);
    }
    const sign = api.makeSign({ name: input.control + 'Error', field: input.control, accessibleName: T.TransformerPanelError });
    sign.sign.classList.add('tr-error');
    sign.sign.textContent = '!';
    errorSigns.set(input.control, sign);
    return row('tr-input', input.control, input.label, [box], [sign]);
  }

  function resultBox(control) {
    const box = el('div', 'tr-box result');
    box.append(api.makeField({ name: control, kind: 'result', rect: kResultBox }).input);
    return box;
  }

  // A result's row; one of the operating point's pairs, at Umin and Umax side by side, under the
  // label without the voltage.
  function resultRow(result, pair) {
    const boxes = [resultBox(result.control)];
    let label = result.label;
    if (pair) {
      boxes.push(resultBox(pair.control));
      label = label.replace(T.TransformerPanelAtUmin, '');
    }
    const signs = (pair ? [result, pair] : [result]).map((r) =>
      api.makeSign({ name: r.control + 'Sign', field: r.control, accessibleName: T.SignName }, true));
    return row(pair ? 'tr-result tr-pair' : 'tr-result', result.control, label, boxes, signs);
  }

  function build() {
    const fields = core.transformerFields();
    coreControl = core.inputField('TrCore');
    materialControl = core.inputField('TrMaterial');
    body.append(line('statusLine', 'tr-status'));
    lines.statusLine.setAttribute('role', 'status');

    const top = el('div', 'tr-top');
    const inputs = el('section', 'tr-inputs', { 'aria-labelledby': 'transformer-inputs' });
    const heading = el('h3', '', { id: 'transformer-inputs' });
    heading.textContent = T.TransformerPanelInputs;
    inputs.append(heading);
    for (const input of fields.inputs) {
      inputs.append(inputRow(input));
      if (input.control === 'TrHw') inputs.append(line('windingSpace'));
      if (input.control === 'TrMaterial') inputs.append(line('materialLine'));
    }
    top.append(inputs, buildDrawing());
    body.append(top);

    // The results by section, in the table's order; a figure at Umin with its figure at Umax.
    const results = el('div', 'tr-results');
    const byControl = new Map(fields.results.map((r) => [r.control, r]));
    let section = null;
    for (const result of fields.results) {
      if (result.control.endsWith('Umax') && byControl.has(result.control.replace(/Umax$/, 'Umin'))) continue;
      if (!section || section.dataset.section !== result.section) {
        section = el('section', 'tr-section');
        section.dataset.section = result.section;
        const h = el('h3');
        h.textContent = result.section;
        section.append(h);
        results.append(section);
      }
      const pair = result.control.endsWith('Umin') ? byControl.get(result.control.replace(/Umin$/, 'Umax')) : null;
      if (pair && !section.querySelector('.tr-heads')) {
        const heads = el('div', 'tr-row tr-heads', { 'aria-hidden': 'true' });
        const [a, b] = [el('span', 'tr-head'), el('span', 'tr-head')];
        a.textContent = T.TransformerPanelUmin;
        b.textContent = T.TransformerPanelUmax;
        heads.append(el('span', 'tr-label'), a, b, el('span', 'tr-signs'));
        section.append(heads);
      }
      section.append(resultRow(result, pair));
    }
    section.append(line('coreLossNote'), line('copperLossNote'));
    body.append(results);
    built = true;
  }

  // ---- The drawing: one period at Umin or Umax, as SVG in the drawing's own units, which the
  // browser scales to the room it has (sharp at any pixel ratio), read as its description.

  function buildDrawing() {
    const f = el('figure', 'tr-drawing');
    const head = el('figcaption', 'tr-drawing-head');
    // The drawing names itself (its title): the caption is the switch's.
    const name = el('span', 'tr-drawing-title', { id: 'transformer-voltage' });
    name.textContent = T.TransformerPanelVoltage;
    const group = el('div', 'tr-switch', { role: 'group', 'aria-labelledby': name.id });
    const buttons = [T.TransformerPanelUmin, T.TransformerPanelUmax].map((text, i) => {
      const b = el('button', 'tr-switch-button', { type: 'button', id: 'transformer-at-' + (i ? 'umax' : 'umin'), 'aria-pressed': String(i === 0) });
      b.textContent = text;
      b.addEventListener('click', () => {
        highest = i === 1;
        buttons.forEach((other, k) => other.setAttribute('aria-pressed', String(k === i)));
        update();
      });
      return b;
    });
    group.append(...buttons);
    head.append(name, group);
    const picture = svg('svg', { class: 'tr-svg', id: 'transformer-drawing', role: 'img' });
    const reason = el('p', 'tr-line tr-reason', { hidden: '' });
    f.append(head, picture, reason);
    figure = { svg: picture, reason };
    return f;
  }

  // The core's drawing `d` into the SVG element `picture`.
  function fill(picture, d) {
    picture.setAttribute('viewBox', `0 0 ${d.width} ${d.height}`);
    picture.setAttribute('aria-label', d.description);
    picture.replaceChildren();
    if (!d.drawn) return;
    for (const l of d.lines) {
      const points = [];
      for (let i = 0; i + 1 < l.points.length; i += 2) points.push(l.points[i] + ',' + l.points[i + 1]);
      picture.append(svg('polyline', { class: 'tr-' + l.kind, points: points.join(' ') }));
    }
    for (const label of d.labels) {
      const t = svg('text', { x: label.x, y: label.y, 'text-anchor': label.anchor, class: label.caption ? 'tr-caption-text' : 'tr-text' });
      t.textContent = label.text;
      picture.append(t);
    }
  }

  function draw() {
    const d = core.transformerDrawing(highest);
    const key = JSON.stringify(d);
    if (key === drawn) return;
    drawn = key;
    fill(figure.svg, d);
    figure.svg.hidden = !d.drawn;
    figure.reason.hidden = d.drawn;
    figure.reason.textContent = d.drawn ? '' : d.description;
  }

  // The printed sheet's drawings (design.js): each place the core's sheet leaves for one.
  api.fillSheetDrawings = (sheet) => {
    if (!core) return;
    for (const place of sheet.querySelectorAll('figure[data-drawing]')) {
      const picture = svg('svg', { class: 'tr-svg', role: 'img' });
      fill(picture, core.transformerDrawing(place.dataset.drawing === 'period-highest'));
      place.replaceChildren(picture);
    }
  };

  // ---- What the last tick left: the lines, the input errors' signs, the material picked and the
  // drawing (the results are the cycle's fields, which page.js writes).

  function update() {
    if (!core || !built || panel.hidden) return;
    const state = core.transformerState();
    for (const name of ['statusLine', 'windingSpace', 'materialLine', 'coreLossNote', 'copperLossNote']) {
      const text = state[name] || '';
      if (lines[name].textContent !== text) lines[name].textContent = text;
      lines[name].hidden = text === '';
    }
    lines.statusLine.classList.toggle('tr-error-line', state.pageThreeError);
    for (const [control, sign] of errorSigns) api.setSign(sign, state.inputErrors[control] || '');
    const material = materialControl.text();
    if (materialSelect.value !== material && document.activeElement !== materialSelect) {
      // A design's material that the table does not hold shows as itself (the material line says so).
      let option = Array.from(materialSelect.options).find((o) => o.textContent === material);
      if (!option) {
        materialSelect.querySelector('.tr-other')?.remove();
        option = el('option', 'tr-other');
        option.textContent = material;
        materialSelect.prepend(option);
      }
      materialSelect.value = material;
    }
    draw();
  }

  api.ready.then((c) => {
    core = c;
    build();
    // After design.js's: each tick, and the fields a design opened.
    const ticked = api.ticked;
    api.ticked = (result) => {
      if (ticked) ticked(result);
      update();
    };
    api.transformer = { open, close, update, get shown() { return !panel.hidden; } };
    if (wanted) open(true);
  }).catch(() => {}); // the page reports a core that did not load
})();
