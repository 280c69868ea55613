// A stand-in for uc3842-core.js with the same API, for working on the page before the real
// module is built. Never shipped: scripts/build-web copies it only when told to (--stub). Its
// rules are rough sketches, and its "results" are not the calculator's.
'use strict';
function loadUC3842Core() {
  let decimal = ',';
  let thousands = ' ';
  const textLimit = 16384;
  const inputs = new Set();
  const results = {
    Edit9: 'Edit8', Edit10: 'Edit6', Edit14: 'Edit12', Edit18: 'Edit13', Edit24: 'SpinEdit7',
    Edit15: 'SpinEdit11', Edit16: 'SpinEdit10', Edit17: 'SpinEdit6', Edit21: 'SpinEdit5',
    Edit20: 'SpinEdit4', Edit19: 'SpinEdit3', Edit23: 'SpinEdit2', Edit22: 'SpinEdit1',
  };
  for (const p of UC3842_FORM.pages) for (const c of p.controls) if (c.kind === 'input') inputs.add(c.name);
  const increment = (name) => (name === 'SpinEdit8' ? 100 : 1);
  const valid = (ch) => /[0-9+\-]/.test(ch) || ch === decimal || ch < ' ' && ch !== '\r';
  const quoted = (ch) => '\u201e' + ch + '\u201c';
  const charText = (ch) => 'Znak ' + quoted(ch) + ' sem nelze napsat. Pole přijímá číslice, znaménko a desetinný oddělovač ' + quoted(decimal);
  const readInteger = (t) => (/^ *[+-]?\d+$/.test(t) && Math.abs(Number(t)) < 2 ** 31 ? Number(t) : null);
  const parse = (t) => {
    const plain = t.split(decimal).join('.');
    if (!/^ *[+-]?(\d+\.?\d*|\.\d+)([eE][+-]?\d+)?$/.test(plain)) throw "'" + t + "' is not a valid floating point value";
    return Number(plain);
  };
  const format = (v) => v.toFixed(1).replace('.', decimal);
  const core = {
    setNumberSettings(d, t) { decimal = d; thousands = t; },
    typed(name, typed, kept) {
      let text = '';
      let refusals = 0;
      let refusalText = '';
      for (const ch of typed) {
        const c = (ch === '.' || ch === ',') && ch !== thousands ? decimal : ch;
        if (valid(c)) text += c;
        else {
          refusals++;
          if (!refusalText) refusalText = charText(ch);
        }
      }
      if (kept + text.length > textLimit) return { text: '', refusals: 1, refusalText: 'Text by byl delší, než pole pojme (nejvýše 16384 znaků).' };
      return { text, refusals, refusalText };
    },
    paste(name, pasted, kept, selected) {
      const line = pasted.split(/\r\n|\r|\n/)[0];
      if (kept + line.length > textLimit) return { text: '', refusalText: 'Text by byl delší, než pole pojme (nejvýše 16384 znaků).', firstLineOnly: false, ungrouped: false, withoutUndo: false };
      return { text: line, refusalText: '', firstLineOnly: line !== pasted, ungrouped: false, withoutUndo: line.length + selected > 1024 };
    },
    step(name, text, steps) {
      const v = readInteger(text);
      return { text: String((v === null ? 0 : v) + steps * increment(name)), refusalText: '' };
    },
    isValidChar(name, codePoint) { return valid(String.fromCodePoint(codePoint)); },
    reportText(message) { return message; },
    enterRefusalText() { return 'Klávesa Enter zde nic nedělá: výsledky se přepočítávají samy, dvakrát za sekundu.'; },
    changedLength(before, after) {
      let s = 0;
      while (s < before.length && s < after.length && before[s] === after[s]) ++s;
      let e = 0;
      while (e < before.length - s && e < after.length - s && before[before.length - 1 - e] === after[after.length - 1 - e]) ++e;
      return before.length - s - e + after.length - s - e;
    },
    runCycle(fields) {
      const changed = {};
      try {
        for (const name of inputs) if (fields[name] === '') changed[name] = '0';
        for (const name of inputs) parse(changed[name] || fields[name]);
        for (const [result, input] of Object.entries(results)) {
          const t = format(parse(changed[input] || fields[input]) * 2);
          if (fields[result] !== t) changed[result] = t;
        }
      } catch (e) {
        return { changed, error: String(e) };
      }
      return { changed, error: null };
    },
    backendName() { return 'stub'; },
    textLimit,
    undoLimit: 1024,
    undoBudget: 4096,
  };
  return Promise.resolve(core);
}
