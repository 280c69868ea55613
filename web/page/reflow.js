// The window in one column, for a window narrower than the form (page.css lays it out so): each
// page's header line first (the author and the link), then the page's columns from left to right,
// each from the top, so that the fields come in their tab order, inputs before results, each field
// under its label, and a note or the drawing after the fields above it. This gives every control
// of the pages its row in that column, as the CSS property `--row`; the window stays as page.js
// made it, and a control without a row goes after the others. A core picker is a field after the
// page's own (it comes after them in tab order), and a check's sign stands at the end of its
// field's label row, its message (when shown) in a row between the label's and the field's.
'use strict';

(function () {
  const FORM = window.UC3842_FORM;
  // Controls that start within this many pixels of each other stand in one column.
  const kColumnSlack = 8;

  const isField = (c) => c.kind === 'input' || c.kind === 'result' || c.kind === 'picker';

  function rows(page) {
    const fields = page.controls.filter(isField);
    const labels = new Set(fields.map((f) => f.label));
    const pickers = page.controls.filter((c) => c.kind === 'picker');
    const blocks = page.controls.filter((c) => !labels.has(c.name) && c.kind !== 'picker' && c.kind !== 'sign');
    const top = Math.min(...fields.map((f) => f.rect[1]));
    const header = blocks.filter((c) => c.rect[1] + c.rect[3] <= top).sort((a, b) => a.rect[0] - b.rect[0]);
    const body = blocks.filter((c) => !header.includes(c));
    const columns = [];
    for (const x of body.map((c) => c.rect[0]).sort((a, b) => a - b)) {
      if (!columns.length || x - columns[columns.length - 1] > kColumnSlack) columns.push(x);
    }
    const column = (c) => columns.filter((x) => x <= c.rect[0] + kColumnSlack).length;
    body.sort((a, b) => column(a) - column(b) || a.rect[1] - b.rect[1]);
    const last = body.reduce((at, c, i) => (isField(c) ? i : at), -1);
    body.splice(last + 1, 0, ...pickers);
    // Each block its row; a field its label's row and the one under it, and between them, for a
    // field with a check's sign, the row of the sign's message (empty while it is not shown).
    const signOf = new Map(page.controls.filter((c) => c.kind === 'sign').map((c) => [c.field, c]));
    const result = [];
    for (const c of [...header, ...body]) {
      const field = isField(c);
      if (field && c.label) result.push({ name: c.label });
      if (field && signOf.has(c.name)) result.push({ name: signOf.get(c.name).name + '-message' });
      result.push({ name: c.name, field });
    }
    // A sign in its field's label row.
    for (const sign of page.controls.filter((c) => c.kind === 'sign')) {
      const field = page.controls.find((c) => c.name === sign.field);
      const row = result.findIndex((r) => r.name === (field && field.label));
      if (row >= 0) result.push({ name: sign.name, row });
    }
    return result;
  }

  for (const page of FORM.pages) {
    rows(page).forEach(({ name, field, row: given }, index) => {
      const el = document.getElementById(name);
      if (!el) return;
      const row = String((given === undefined ? index : given) + 1);
      el.style.setProperty('--row', row);
      if (!field) return;
      // An input field's arrows, a picker's button and list, and a refusal tip share its row.
      for (let next = el.nextElementSibling; next && (next.classList.contains('arrows') ||
        next.classList.contains('picker-button') || next.classList.contains('picker-list')); next = next.nextElementSibling) {
        next.style.setProperty('--row', row);
      }
      const tip = document.getElementById(name + '-refusal');
      if (tip) tip.style.setProperty('--row', row);
    });
  }
})();
