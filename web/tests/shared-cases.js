// The cases that the desktop's and the browser edition's tests share (tests/data/shared-cases.tsv,
// whose first lines say how a field is written), read as tests/support/SharedCases.h reads them.
'use strict';
const fs = require('node:fs');
const path = require('node:path');

const file = path.join(__dirname, '..', '..', 'tests', 'data', 'shared-cases.tsv');

// The field's text from at.i to its end, or up to the "*" of a repetition when `inRepeat`.
function decode(field, at, inRepeat) {
  let text = '';
  while (at.i < field.length && !(inRepeat && field[at.i] === '*')) {
    if (field[at.i] === '\\' && at.i + 1 < field.length) {
      const escaped = field[at.i + 1];
      if (escaped === 'u') {
        const close = field.indexOf('}', at.i);
        text += String.fromCodePoint(parseInt(field.slice(at.i + 3, close), 16));
        at.i = close + 1;
      } else {
        text += { t: '\t', n: '\n', r: '\r' }[escaped] ?? escaped;
        at.i += 2;
      }
    } else if (field[at.i] === '{') {
      at.i++;
      const unit = decode(field, at, true);
      const close = field.indexOf('}', at.i);
      text += unit.repeat(Number(field.slice(at.i + 1, close)));
      at.i = close + 1;
    } else {
      text += field[at.i++];
    }
  }
  return text;
}

// The fields after the kind of every row of `kind`, in the file's order, as written there.
function writtenCases(kind) {
  return fs.readFileSync(file, 'utf8').split('\n')
    .filter((line) => line.startsWith(kind + '\t'))
    .map((line) => line.split('\t').slice(1));
}

// The fields after the kind of every row of `kind`, in the file's order.
function sharedCases(kind) {
  return writtenCases(kind).map((fields) => fields.map((field) => decode(field, { i: 0 }, false)));
}

// The results of the form's initial values by control, "." for the decimal separator and "_"
// for the thousands separator.
function defaultResults() {
  return Object.fromEntries(sharedCases('result'));
}

// The refusal tooltip of `kind` for `character` (none for Enter and TooLong) under `decimal`.
function refusalText(kind, character = '', decimal = '.') {
  const row = sharedCases('refusal').find(([k, c, d]) => k === kind && c === character && d === decimal);
  if (!row) throw new Error(`no shared refusal case ${kind} ${character} ${decimal}`);
  return row[4];
}

module.exports = { decode, writtenCases, sharedCases, defaultResults, refusalText };
