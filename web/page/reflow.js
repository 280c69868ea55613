// The window in one column, for a window narrower than the form (page.css lays it out so): each
// page's header line first (the author and the link), then the page's columns from left to right,
// each from the top, so that the fields come in their tab order, inputs before results, each field
// under its label, and a note or the drawing after the fields above it. This gives every control
// of the pages its row in that column, as the CSS property `--row`; the window stays as page.js
// made it, and a control without a row goes after the others.
'use strict';

(function () {
  const FORM = window.UC3842_FORM;
  // Controls that start within this many pixels of each other stand in one column.
  const kColumnSlack = 8;

  function rows(page) {
    const fields = page.controls.filter((c) => c.kind === 'input' || c.kind === 'result');
    const labels = new Set(fields.map((f) => f.label));
    const blocks = page.controls.filter((c) => !labels.has(c.name));
    const top = Math.min(...fields.map((f) => f.rect[1]));
    const header = blocks.filter((c) => c.rect[1] + c.rect[3] <= top).sort((a, b) => a.rect[0] - b.rect[0]);
    const body = blocks.filter((c) => !header.includes(c));
    const columns = [];
    for (const x of body.map((c) => c.rect[0]).sort((a, b) => a - b)) {
      if (!columns.length || x - columns[columns.length - 1] > kColumnSlack) columns.push(x);
    }
    const column = (c) => columns.filter((x) => x <= c.rect[0] + kColumnSlack).length;
    body.sort((a, b) => column(a) - column(b) || a.rect[1] - b.rect[1]);
    // Each block its row; a field its label's row and the one under it.
    const result = [];
    for (const c of [...header, ...body]) {
      const field = c.kind === 'input' || c.kind === 'result';
      if (field && c.label) result.push({ name: c.label });
      result.push({ name: c.name, field });
    }
    return result;
  }

  for (const page of FORM.pages) {
    rows(page).forEach(({ name, field }, index) => {
      const el = document.getElementById(name);
      if (!el) return;
      const row = String(index + 1);
      el.style.setProperty('--row', row);
      if (!field) return;
      // An input field's arrows and refusal tip share its row.
      const arrows = el.nextElementSibling;
      if (arrows && arrows.classList.contains('arrows')) arrows.style.setProperty('--row', row);
      const tip = document.getElementById(name + '-refusal');
      if (tip) tip.style.setProperty('--row', row);
    });
  }
})();
