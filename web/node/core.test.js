// The core module's JavaScript API as the page uses it: every function once or in a table of
// cases, and texts across the boundary unchanged whatever code units they hold.
// Run: node --test web/node/ (after scripts/build-web).
'use strict';
const test = require('node:test');
const assert = require('node:assert/strict');
const { loadCore } = require('./load-core');
const shared = require('../tests/shared-cases');

let core;
test.before(async () => {
  core = await loadCore();
  core.setNumberSettings(',', ' ');
});

const initialTexts = () => {
  const fields = {};
  for (const c of core.formControls()) if (c.kind !== 'note') fields[c.name] = c.initialText;
  return fields;
};

test('the form table: unique names, every field with its place, three pages', () => {
  const controls = core.formControls();
  const names = controls.filter((c) => c.kind !== 'note').map((c) => c.name);
  assert.equal(new Set(names).size, names.length);
  for (const c of controls) {
    assert.ok(['input', 'result', 'note'].includes(c.kind), c.name);
    assert.ok([0, 1, 2].includes(c.page), c.name);
    if (c.kind === 'input') assert.ok(c.increment > 0 && c.width > 0 && c.initialText !== '', c.name);
    if (c.kind === 'result') assert.equal(c.initialText, '0', c.name);
  }
  assert.deepEqual(core.pageCaptions(), ['Výkon trafa', 'Sycení jádra', 'Flyback s UC3842']);
});

// The desktop's results of the form's initial values, under "," and " ".
const defaultResults = Object.fromEntries(Object.entries(shared.defaultResults())
  .map(([name, text]) => [name, text.replace('.', ',').replace('_', ' ')]));

test('a cycle over the initial texts shows the desktop results, and a second one changes nothing', () => {
  const fields = initialTexts();
  const first = core.runCycle(fields);
  assert.equal(first.error, null);
  for (const [name, text] of Object.entries(defaultResults)) assert.equal(first.changed[name], text, name);
  const second = core.runCycle({ ...fields, ...first.changed });
  assert.deepEqual(second, { changed: {}, error: null });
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
    const fields = { ...initialTexts(), [name]: text };
    const result = core.runCycle(fields);
    assert.equal(result.error, error, JSON.stringify(text));
    assert.equal(result.changed[name], undefined, 'the faulty text stays');
  }
  assert.match(core.runCycle({ Edit1: '1' }).error, /no field named/);
});

test('typed: the key filter, the other decimal mark, the keypad and the limit', () => {
  const tooLong = shared.refusalText('TooLong');
  const refused = (c) => shared.refusalText('Character', c, ',');
  const cases = [
    // typed, kept, keypad, text, refusals, refusal text
    ['5', 0, false, '5', 0, ''],
    ['-1,5e3x', 0, false, '-1,53', 2, refused('e')],
    ['.', 1, false, ',', 0, ''],
    ['.', 1, true, ',', 0, ''],
    ['a', 0, false, '', 1, refused('a')],
    ['\ud800', 0, false, '', 1, refused('\ud800')],
    ['1', 16384, false, '', 1, tooLong],
  ];
  for (const [typed, kept, keypad, text, refusals, refusalText] of cases) {
    assert.deepEqual(core.typed('Edit1', typed, kept, keypad), { text, refusals, refusalText },
                     JSON.stringify(typed));
  }
});

test('paste: the first line, a grouped number without its separators, too long refused', () => {
  const cases = [
    // pasted, kept, selected, expected
    ['12', 0, 0, { text: '12', refusalText: '', firstLineOnly: false, ungrouped: false, withoutUndo: false }],
    ['1 234,5', 0, 0, { text: '1234,5', refusalText: '', firstLineOnly: false, ungrouped: true, withoutUndo: false }],
    ['7\n8', 0, 0, { text: '7', refusalText: '', firstLineOnly: true, ungrouped: false, withoutUndo: false }],
    ['9'.repeat(2000), 0, 0, { text: '9'.repeat(2000), refusalText: '', firstLineOnly: false, ungrouped: false, withoutUndo: true }],
  ];
  for (const [pasted, kept, selected, expected] of cases)
    assert.deepEqual(core.paste('Edit1', pasted, kept, selected), expected, pasted.slice(0, 20));
  assert.notEqual(core.paste('Edit1', '12', core.textLimit - 1, 0).refusalText, '');
});

test('step: by the field increment, exactly, and the integer rule', () => {
  const increments = Object.fromEntries(core.formControls().map((c) => [c.name, c.increment]));
  const cases = [
    // field, text, steps, text after
    ['Edit1', '1,5', 1, '2,5'],
    ['Edit1', '0,1', -1, '-0,9'],
    ['Edit1', '7', 1, '8'],
    ['Edit1', 'x', 1, '1'],
    ['Edit1', '2147483647', 1, '2147483647'],
  ];
  assert.equal(increments.Edit1, 1);
  for (const [name, text, steps, after] of cases)
    assert.deepEqual(core.step(name, text, steps), { text: after, refusalText: '' }, text);
});

test('isValidChar, the Enter tooltip, the constants and the backend', () => {
  const cases = [['0', true], ['9', true], ['-', true], ['+', true], ['e', false], [',', true], ['a', false], [' ', false]];
  for (const [c, valid] of cases) assert.equal(core.isValidChar('Edit1', c.codePointAt(0)), valid, c);
  for (const code of [-1, 0x110000, 0.5, NaN]) assert.equal(core.isValidChar('Edit1', code), false);
  assert.equal(core.enterRefusalText(), shared.refusalText('Enter'));
  assert.deepEqual([core.textLimit, core.undoLimit, core.undoBudget], [16384, 1024, 4096]);
  assert.equal(core.backendName(), 'gmp-wasm');
});

test('the report text: the desktop\'s rule on the shared cases; a lone surrogate as Qt\'s UTF-8 has it', () => {
  for (const [message, shown] of shared.sharedCases('report'))
    assert.equal(core.reportText(message), shown, message.slice(0, 40));
  assert.equal(core.reportText('x\ud800'), 'x?.');
});

test('the separators in force: a non-breaking space, a decimal point, no grouping', () => {
  const cases = [
    // decimal, thousands, the result Edit15 of the initial texts, typed "." gives
    [',', '\u00a0', '3\u00a0380', ','],
    ['.', ',', '3,380', '.'],
    ['.', '', '3380', '.'],
  ];
  for (const [decimal, thousands, shown, point] of cases) {
    core.setNumberSettings(decimal, thousands);
    assert.equal(core.runCycle(initialTexts()).changed.Edit15, shown);
    assert.equal(core.typed('Edit1', '.', 0, false).text, point);
  }
  core.setNumberSettings(',', ' ');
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
    const plan = core.paste('Edit1', text, 0, 0);
    assert.equal(plan.text, text, `paste of ${JSON.stringify(text.slice(0, 40))}`);
    assert.equal(core.changedLength('', text), text.length);
    assert.equal(core.changedLength(text, text), 0);
    const kept = core.runCycle({ ...initialTexts(), Edit2: text });
    assert.equal(kept.changed.Edit2, text === '' ? '0' : undefined);
    // The error names the text as the desktop's UTF-8 of it does: a lone surrogate as "?".
    const named = ('x' + text).replace(/[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/g, '?');
    const faulty = core.runCycle({ ...initialTexts(), Edit1: 'x' + text });
    assert.equal(faulty.error, `'${named}' is not a valid floating point value`);
  }
});
