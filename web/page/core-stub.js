// A stand-in for uc3842-core.js with the same API, for working on the page before the real
// module is built. Never shipped: scripts/build-web copies it only when told to (--stub). Its
// rules are rough sketches, and its "results" are not the calculator's.
'use strict';
function loadUC3842Core() {
  let decimal = ',';
  let thousands = ' ';
  const textLimit = 16384;
  const results = {
    Edit9: 'Edit8', Edit10: 'Edit6', Edit14: 'Edit12', Edit18: 'Edit13', Edit24: 'SpinEdit7',
    Edit15: 'SpinEdit11', Edit16: 'SpinEdit10', Edit17: 'SpinEdit6', Edit21: 'SpinEdit5',
    Edit20: 'SpinEdit4', Edit19: 'SpinEdit3', Edit23: 'SpinEdit2', Edit22: 'SpinEdit1',
  };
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
  const refusal = (refusalText) => ({ refusals: 1, refusalText });
  // A field: its text and selection, and a rough history of whole texts.
  function field(name, initial) {
    let text = initial;
    let anchor = text.length;
    let caret = text.length;
    const done = [];
    const undone = [];
    // Shown with a C0 control character as its picture (the real core shows more as marks).
    const shownText = () => text.replace(/[\u0000-\u001f]/g, (ch) => String.fromCharCode(0x2400 + ch.charCodeAt(0)));
    const answer = (a) => Object.assign({ changed: false, refusals: 0, refusalText: '', copied: '' }, a, { text, shown: shownText(), anchor, caret });
    const replace = (entered, copied) => {
      const start = Math.min(anchor, caret);
      const end = Math.max(anchor, caret);
      if (entered === '' && start === end) return answer({});
      done.push(text);
      undone.length = 0;
      text = text.slice(0, start) + entered + text.slice(end);
      anchor = caret = start + entered.length;
      return answer({ changed: true, copied });
    };
    const back = (from, to) => {
      if (from.length === 0) return answer({});
      to.push(text);
      text = from.pop();
      anchor = caret = text.length;
      return answer({ changed: true });
    };
    return {
      type(typed, keypad) {
        let entered = '';
        let refusals = 0;
        let refusalText = '';
        for (const ch of keypad ? decimal : typed) {
          const c = (ch === '.' || ch === ',') && ch !== thousands ? decimal : ch;
          if (valid(c)) entered += c;
          else if (refusals++ === 0) refusalText = charText(ch);
        }
        if (text.length - Math.abs(anchor - caret) + entered.length > textLimit) return answer(refusal('Text by byl delší, než pole pojme (nejvýše 16384 znaků).'));
        return Object.assign(replace(entered), refusals ? { refusals, refusalText } : {});
      },
      paste(pasted) {
        const lines = pasted.split(/\r\n|\r|\n/).filter((l) => l.trim() !== '');
        if (lines.length !== 1) return answer(refusal(lines.length ? 'Schránka obsahuje více řádků textu: do pole lze vložit jen jeden.' : 'Schránka neobsahuje žádný text k vložení.'));
        return replace(lines[0]);
      },
      cut() { return replace('', text.slice(Math.min(anchor, caret), Math.max(anchor, caret))); },
      copy() { return answer({ copied: text.slice(Math.min(anchor, caret), Math.max(anchor, caret)) }); },
      deleteText(kind) {
        if (anchor === caret) {
          if (kind === 'charBackward' || kind === 'wordBackward' || kind === 'toStart') anchor = Math.max(0, caret - 1);
          else caret = Math.min(text.length, caret + 1);
        }
        return replace('');
      },
      step(steps) {
        const v = readInteger(text);
        done.push(text);
        text = String((v === null ? 0 : v) + steps * increment(name));
        anchor = caret = text.length;
        return answer({ changed: true });
      },
      enter() { return answer(refusal('Klávesa Enter zde nic nedělá: výsledky se přepočítávají samy, dvakrát za sekundu.')); },
      undo() { return back(done, undone); },
      redo() { return back(undone, done); },
      select(a, c) {
        anchor = Math.max(0, Math.min(text.length, a));
        caret = Math.max(0, Math.min(text.length, c));
        return answer({});
      },
      selectAll() { return this.select(0, text.length); },
      setText(t) {
        const changed = t !== text;
        text = t;
        anchor = caret = text.length;
        done.length = undone.length = 0;
        return answer({ changed });
      },
      assign(t) {
        if (t === text) return answer({});
        done.push(text);
        undone.length = 0;
        text = t;
        anchor = caret = text.length;
        return answer({ changed: true });
      },
      text() { return text; },
    };
  }
  const fields = {};
  for (const p of UC3842_FORM.pages) {
    for (const c of p.controls) if (c.kind === 'input') fields[c.name] = field(c.name, c.text);
  }
  const shown = {};
  const core = {
    setNumberSettings(d, t) { decimal = d; thousands = t; },
    inputField(name) { return fields[name] || null; },
    reportText(message) { return message; },
    // No design is read or written: the address stays bare, the sheet empty.
    designFragment() { return 'uc3842-design=1'; },
    readDesign() { return { isDesign: false, notice: 'Návrhy otevírá jen skutečné jádro.', texts: null }; },
    sheetHtml() { return '<article class="sheet"><h1>UC3842...</h1></article>'; },
    designFileLimit: 1048576,
    // No catalogue of cores: the pickers find none.
    coresMatching() { return []; },
    pickCore() { return null; },
    pickedCore() { return ''; },
    runCycle() {
      const changed = {};
      const written = (name, text) => {
        if (fields[name]) changed[name] = fields[name].setText(text);
        else if (shown[name] !== text) changed[name] = { text, shown: text, anchor: 0, caret: 0 };
        if (!fields[name]) shown[name] = text;
      };
      try {
        for (const name of Object.keys(fields)) if (fields[name].text() === '') written(name, '0');
        for (const name of Object.keys(fields)) parse(fields[name].text());
        for (const [result, input] of Object.entries(results)) written(result, format(parse(fields[input].text()) * 2));
      } catch (e) {
        return { changed, error: String(e) };
      }
      return { changed, error: null };
    },
  };
  return Promise.resolve(core);
}
