// The core module's JavaScript API as the page uses it: the cycle, and each input field's control
// through its operations, in tables of cases; texts across the boundary unchanged whatever code
// units they hold. Run: node --test web/node/ (after scripts/build-web).
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const vm = require('node:vm');
const { loadCore, site } = require('./load-core');

// The form as the page has it: form.js, made from the desktop window.
const form = (() => {
  const context = {};
  vm.runInNewContext(fs.readFileSync(path.join(site, 'form.js'), 'utf8'), context);
  return context.UC3842_FORM;
})();
const controls = form.pages.flatMap((p) => p.controls);
const inputs = controls.filter((c) => c.kind === 'input');
const shared = require('../tests/shared-cases');

let core;
const fields = {}; // name -> the core's input field, got once as the page gets it
test.before(async () => {
  core = await loadCore();
  core.setNumberSettings(',', ' ');
  for (const c of inputs) fields[c.name] = core.inputField(c.name);
});

// Every input field back to the text it shows at start.
const reset = () => {
  for (const c of inputs) fields[c.name].setText(c.text);
};
const texts = (changed) => Object.fromEntries(Object.entries(changed).map(([name, f]) => [name, f.text]));

test('every input field of the page has its control in the core, and nothing else has one', () => {
  assert.equal(inputs.length, 23);
  for (const c of controls) assert.equal(core.inputField(c.name) !== null, c.kind === 'input', c.name);
  for (const name of ['', 'edit1', 'Edit1 ', 'Label1']) assert.equal(core.inputField(name), null, name);
});

// The desktop's results of the form's initial values, under "," and " ".
const defaultResults = Object.fromEntries(Object.entries(shared.defaultResults())
  .map(([name, text]) => [name, text.replace('.', ',').replace('_', ' ')]));

test('a cycle over the initial texts shows the desktop results, and a second one changes nothing', () => {
  const first = core.runCycle();
  assert.equal(first.error, null);
  // The pages' results (the transformer design window's fields, "Tr…", have their own tests).
  const pages = Object.fromEntries(Object.entries(texts(first.changed)).filter(([name]) => !name.startsWith('Tr')));
  assert.deepEqual(pages, defaultResults);
  for (const name of Object.keys(defaultResults)) {
    assert.deepEqual([first.changed[name].anchor, first.changed[name].caret], [0, 0], name);
  }
  // The form's 260 mT is above page 2's largest flux density at 25 kHz: the design checks say so.
  const warnings = { Edit6: 'Sycení 260 mT (orientační max. sycení 191 mT při 25 kHz) je nad orientační mezí sycení pro tuto frekvenci: ztráty v jádře porostou' };
  assert.deepEqual(core.runCycle(), { changed: {}, error: null, warnings });
});

test('a cycle reports the first error and keeps what it wrote before it', () => {
  const cases = [
    // field, text, the error's message
    ['Edit1', 'abc', "'abc' is not a valid floating point value"],
    ['Edit1', '1\u00002', "'1\u00002' is not a valid floating point value"], // the whole message
    ['Edit1', '1\ud8002', "'1?2' is not a valid floating point value"], // as Qt's UTF-8 has it
    ['Edit1', 'ř😀', "'ř😀' is not a valid floating point value"],
  ];
  for (const [name, text, error] of cases) {
    reset();
    fields[name].setText(text);
    const result = core.runCycle();
    assert.equal(result.error, error, JSON.stringify(text));
    assert.equal(result.changed[name], undefined, 'the faulty text stays');
  }
  reset();
});

test('the cycle\'s "0" in an empty field is a text set from outside: caret at its end, no undo', () => {
  reset();
  const field = fields.Edit2;
  field.select(0, 99);
  assert.equal(field.deleteText('charBackward').text, '');
  assert.deepEqual(core.runCycle().changed.Edit2, { text: '0', shown: '0', anchor: 1, caret: 1 });
  assert.deepEqual([field.undo().changed, field.undo().text], [false, '0']);
  reset();
});

test('each operation answers with the text, the selection, the refusal and what a cut took', () => {
  const character = (c) => shared.refusalText('Character', c, ',');
  const cases = [
    // text, anchor, caret, operation, what the answer holds (besides no refusal and no copy)
    ['65', 2, 2, (f) => f.type('7', false), { text: '657', anchor: 3, caret: 3, changed: true }],
    ['65', 2, 2, (f) => f.type('.', false), { text: '65,', caret: 3 }], // the decimal mark in force
    ['65', 2, 2, (f) => f.type('a1b', false), { text: '651', refusals: 2, refusalText: character('a') }],
    ['65', 0, 2, (f) => f.type('9', true), { text: ',', caret: 1 }], // the keypad's decimal key
    ['9'.repeat(16384), 0, 0, (f) => f.type('1', false),
      { changed: false, refusals: 1, refusalText: shared.refusalText('TooLong') }],
    ['0', 0, 1, (f) => f.paste('1 234,5'), { text: '1234,5', caret: 6 }],
    ['0', 0, 1, (f) => f.paste('7\n8'),
      { text: '0', changed: false, refusals: 1, refusalText: shared.refusalText('Lines') }],
    ['0', 0, 1, (f) => f.paste(''),
      { text: '0', changed: false, refusals: 1, refusalText: shared.refusalText('NoText') }],
    ['987', 3, 1, (f) => f.cut(), { text: '9', anchor: 1, caret: 1, copied: '87' }],
    ['987', 1, 1, (f) => f.cut(), { text: '987', changed: false }],
    ['1😀', 3, 3, (f) => f.deleteText('charBackward'), { text: '1', caret: 1 }], // a pair whole
    ['12', 0, 0, (f) => f.deleteText('charForward'), { text: '2', caret: 0 }],
    ['12 34', 5, 5, (f) => f.deleteText('wordBackward'), { text: '12 ', caret: 3 }],
    ['12 34', 0, 0, (f) => f.deleteText('wordForward'), { text: '34', caret: 0 }],
    ['1234', 2, 2, (f) => f.deleteText('toStart'), { text: '34', caret: 0 }],
    ['1234', 2, 2, (f) => f.deleteText('toEnd'), { text: '12', caret: 2 }],
    ['1,5', 0, 0, (f) => f.step(-1), { text: '0,5', anchor: 3, caret: 3 }],
    ['2147483647', 0, 0, (f) => f.step(1), { text: '2147483648' }], // past 32 bits, exactly
    ['0x7FFFFFFF', 0, 0, (f) => f.step(1),
      { text: '0x7FFFFFFF', changed: false, refusals: 1, refusalText: shared.refusalText('Range') }],
    ['12', 1, 1, (f) => f.enter(),
      { changed: false, refusals: 1, refusalText: shared.refusalText('Enter') }],
    ['1😀2', 0, 0, (f) => f.select(2, 2), { changed: false, anchor: 1, caret: 1 }], // not inside a pair
    ['12', 0, 0, (f) => f.select(-1, 99), { changed: false, anchor: 0, caret: 2 }],
    ['12', 0, 0, (f) => f.select(NaN, 1.5), { changed: false, anchor: 0, caret: 1 }],
    ['12', 1, 1, (f) => f.selectAll(), { changed: false, anchor: 0, caret: 2 }],
    ['12', 1, 1, (f) => f.setText('abc'), { text: 'abc', anchor: 3, caret: 3 }],
    // A control character shows as its mark, at its place; a copy takes the character itself.
    ['1\n2', 1, 2, (f) => f.copy(), { text: '1\n2', shown: '1\u240a2', changed: false, anchor: 1, caret: 2, copied: '\n' }],
    ['\t\r\u0000\ud800', 0, 0, (f) => f.selectAll(), { shown: '\u2409\u240d\u2400\ufffd', changed: false, caret: 4 }],
  ];
  const field = fields.Edit1;
  for (const [text, anchor, caret, operation, expected] of cases) {
    field.setText(text);
    field.select(anchor, caret);
    const answer = operation(field);
    const wanted = { changed: true, refusals: 0, refusalText: '', copied: '', ...expected };
    for (const [key, value] of Object.entries(wanted)) {
      assert.equal(answer[key], value, `${operation} on ${JSON.stringify(text.slice(0, 12))}: ${key}`);
    }
  }
  assert.throws(() => field.deleteText('line'), TypeError);
  reset();
});

test('every command of the field\'s vocabulary is an operation of an input field, by its name', () => {
  const names = core.fieldNames();
  assert.equal(names.commands.length, 14);
  for (const name of names.commands) assert.equal(typeof fields.Edit1[name], 'function', name);
  assert.deepEqual(names.extents, ['charBackward', 'charForward', 'wordBackward', 'wordForward', 'toStart', 'toEnd']);
  for (const extent of names.extents) {
    fields.Edit1.setText('12 34');
    fields.Edit1.select(2, 2);
    assert.equal(fields.Edit1.move(extent, false).text, '12 34', extent);
  }
  reset();
});

test('the report text: the desktop\'s rule on the shared cases; a lone surrogate as Qt\'s UTF-8 has it', () => {
  for (const [message, shown] of shared.sharedCases('report'))
    assert.equal(core.reportText(message), shown, message.slice(0, 40));
  assert.equal(core.reportText('x\ud800'), 'x?.');
});

test('the separators in force: a non-breaking space, a decimal point, no grouping', () => {
  reset();
  const cases = [
    // decimal, thousands, the result Edit15 of the initial texts, typed "." gives
    [',', '\u00a0', '3\u00a0380', ','],
    ['.', ',', '3,380', '.'],
    ['.', '', '3380', '.'],
  ];
  for (const [decimal, thousands, shown, point] of cases) {
    core.setNumberSettings(decimal, thousands);
    assert.equal(core.runCycle().changed.Edit15.text, shown);
    fields.Edit1.setText('');
    assert.equal(fields.Edit1.type('.', false).text, point);
    fields.Edit1.setText('0');
  }
  core.setNumberSettings(',', ' ');
  core.runCycle();
});

// What must never happen: a text loses or changes a code unit on its way through the module.
test('any text crosses unchanged: lone surrogates, NUL, long texts; errors name it as the desktop does', () => {
  let seed = 20;
  const random = (n) => ((seed = (seed * 1103515245 + 12345) % 2147483648) % n);
  const units = [0, 0x31, 0x2c, 0xd800, 0xdbff, 0xdc00, 0xdfff, 0xfffd, 0xffff, 0x0159, 0x3000];
  for (let i = 0; i < 2000; ++i) {
    const length = random(5) === 0 ? random(5000) : random(12);
    let text = '';
    for (let k = 0; k < length; ++k)
      text += String.fromCharCode(random(3) === 0 ? random(0x10000) : units[random(units.length)]);
    reset();
    const answer = fields.Edit2.setText(text);
    assert.equal(answer.text, text, JSON.stringify(text.slice(0, 40)));
    assert.equal(fields.Edit2.text(), text);
    // Shown one code unit for one, with no character that a field would strip or blank.
    assert.equal(answer.shown.length, text.length);
    assert.ok(!/[\u0000-\u001f\u007f-\u009f\u2028\u2029\ufffc]|[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/.test(answer.shown));
    const kept = core.runCycle();
    assert.equal(kept.changed.Edit2?.text, text === '' ? '0' : undefined);
    // The error names the text as the desktop's UTF-8 of it does: a lone surrogate as "?".
    reset();
    fields.Edit1.setText('x' + text);
    const named = ('x' + text).replace(/[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/g, '?');
    assert.equal(core.runCycle().error, `'${named}' is not a valid floating point value`);
  }
  reset();
});
