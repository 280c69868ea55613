// The same random sessions of whole-form operations through both editions: the page in Debian's
// chromium (playwright's keys, clicks, clipboard, file input, the link's fragment and the faked
// clock's ticks) and the desktop window (build/tests/app/form-replay: Qt's window-level events,
// DesignDocument::OpenFile, Timer1Timer). After every operation the two must show the same page,
// focus, field and picker texts, refusals, warnings, error report and design.
//
//   node web/tests/form-differential.js <operations> [seed] [locale...]
//
// The operations: clicks into any field of any page (its page's tab first), clicks on the tabs,
// Tab and Ctrl+Tab, typing, pastes, keys and undo in whatever has the focus, arrow clicks, core
// picks by a typed name and Enter or from the list, design files opened, links opened, and
// recalculation ticks. Prints one summary line per locale and exits non-zero at the first
// difference, with the operations that led to it. UC3842_DESKTOP_BUILD names the desktop build
// (build/ by default).
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const vm = require('node:vm');
const { execFileSync } = require('node:child_process');
const h = require('./harness');

// Operations that click: while a picker's list is open, Escape closes it first, as Qt's popups
// take the click that closes them and the page's list lets it through.
const CLICKS = ['click', 'page', 'arrow', 'pick', 'choose'];
// A text longer than this may not end where a click at its field's right end lands: End follows.
const CLICK_ENDS_TEXT = 8;

const TYPED = '0123456789.,-+e a';
const CLIPS = ['1,000', '2,000', '0,470', '0.250', '\n1234', '1 234,5', '1\u00a0234,5', '1\u202f234,5', '1 234.5',
  '1\n2', '', 'abc', '12.5', '3,380', '-1,234.5', '  ', '7\r\n', '5e3', '1.234,5', '\n\n', '007', 'E 25/13/7', 'ef2'];
const KEYS = ['ArrowUp', 'ArrowDown', 'Backspace', 'Delete', 'Enter', 'Home', 'End', 'ArrowLeft', 'ArrowRight',
  'Shift+ArrowLeft', 'Shift+ArrowRight', 'Shift+Home', 'Shift+End', 'Control+a', 'Control+z', 'Control+y',
  'Control+Shift+z', 'Control+x', 'Control+Backspace', 'Control+Delete', 'NumpadDecimal', 'Shift+NumpadDecimal',
  'Escape'];
const MOVES = ['Tab', 'Tab', 'Tab', 'Shift+Tab', 'Control+Tab', 'Control+Shift+Tab'];
// The texts of designs opened, as a design's lines escape them. No control character: an input of
// the page cannot hold a line break, and its caret would stand elsewhere than the control's.
const DESIGN_TEXTS = ['0', '12', '1.5', '1,5', '', 'abc', '2147483647', '-', '7640', '0.25', '0,25', '\\\\',
  '1 234,5', '99999999999999999', '300', '5e3', '\\u00A0', '\\u202F', '25.4'];

// The form's table and the catalogue's names, as the site and the sources give them.
function form() {
  const context = {};
  vm.runInNewContext(fs.readFileSync(path.join(h.site, 'form.js'), 'utf8'), context);
  return context.UC3842_FORM;
}

function cores() {
  const lines = fs.readFileSync(path.join(h.root, 'src', 'cores', 'e-cores.csv'), 'utf8').split('\n').slice(1);
  return lines.filter((l) => l.trim() !== '').map((l) => {
    const name = l.slice(0, l.indexOf(','));
    const aliases = (l.match(/^[^,]*,"([^"]*)"/) || ['', ''])[1].split(';').filter(Boolean);
    return { name, aliases };
  });
}

// A small seeded generator, so that a run can be repeated from its seed.
function random(seed) {
  let a = seed >>> 0;
  return (n) => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return (((t ^ (t >>> 14)) >>> 0) % n);
  };
}

// A link's part as the design's fragment writes it: UTF-8 percent-encoded but letters, digits,
// "-._~" and the decimal comma.
function fragmentPart(text) {
  return Array.from(Buffer.from(text, 'utf8'), (b) => {
    const c = String.fromCharCode(b);
    return /[A-Za-z0-9\-._~,]/.test(c) ? c : '%' + b.toString(16).toUpperCase().padStart(2, '0');
  }).join('');
}

function operations(count, seed, table, catalogue) {
  const r = random(seed);
  const pick = (list) => list[r(list.length)];
  const controls = table.pages.flatMap((p) => p.controls);
  const inputs = controls.filter((c) => c.kind === 'input');
  const fields = table.pages.flatMap((p) => p.tabOrder);
  const pickerPages = table.pages.map((p, i) => (p.controls.some((c) => c.kind === 'picker') ? i : -1)).filter((i) => i >= 0);

  // A few fields of the design with texts from the pool, as "control=text" lines.
  const designLines = () => {
    const lines = [];
    for (let n = r(6); n > 0; n--) lines.push([pick(inputs).name, pick(DESIGN_TEXTS)]);
    return lines;
  };
  const designFile = () => {
    const kind = r(20);
    const lines = designLines().map(([name, text]) => `${name}=${text}`);
    if (kind === 0) return Buffer.from(lines.join('\n'));          // no format line: no design
    if (kind === 1) return Buffer.from('');
    if (kind === 2) lines.push('Bogus=1', 'Edit9=5');               // an unknown field, a result
    if (kind === 3) lines.push(pick(inputs).name);                  // a line without its text
    if (kind === 4) lines.push(`${pick(inputs).name}=\\uZZ`);       // a broken escape
    const head = kind === 5 ? 'uc3842-design=2' : 'uc3842-design=1';
    const end = kind === 6 ? '\r\n' : '\n';
    const text = Buffer.from([head, ...lines].join(end) + end);
    // A broken UTF-8 sequence in a field's text.
    return kind === 7 ? Buffer.concat([text, Buffer.from(`${pick(inputs).name}=`), Buffer.from([0xc3, 0x0a])]) : text;
  };
  // A link's fragment. Each names one field with its initial text, which the page's own address
  // leaves out: a link is never the address the page shows, so that the browser opens it.
  const link = () => {
    const kind = r(12);
    if (kind === 0) return 'top';
    if (kind === 1) return 'uc3842-design=x&Edit1=5';
    const parts = designLines().map(([name, text]) => `${name}=${fragmentPart(text)}`);
    const initial = pick(inputs);
    parts.splice(r(parts.length + 1), 0, `${initial.name}=${fragmentPart(initial.text)}`);
    return ['uc3842-design=1', ...parts].join('&');
  };
  const typedCore = () => {
    const core = pick(catalogue);
    switch (r(6)) {
      case 0: return core.name;
      case 1: return core.name.toLowerCase().replace(/ /g, '');
      case 2: return core.name.slice(0, 1 + r(core.name.length));
      case 3: return core.aliases.length ? pick(core.aliases) : core.name.slice(2);
      case 4: return core.name.slice(2, 2 + 1 + r(4));
      default: return pick(['xyz', '', 'e', '25', 'ef2', 'E 4', '16/8', '42,21']);
    }
  };

  const out = [];
  while (out.length < count) {
    const k = r(100);
    if (k < 9) out.push(['tick']);
    else if (k < 19) out.push(['click', pick(fields)]);
    else if (k < 21) out.push(['page', r(table.pages.length)]);
    else if (k < 26) out.push(['key', pick(MOVES)]);
    else if (k < 30) out.push(['arrow', pick(inputs).name, r(2) ? 'up' : 'dn']);
    else if (k < 33) out.push(['pick', pick(pickerPages), typedCore()]);
    else if (k < 35) out.push(['choose', pick(pickerPages), pick(catalogue).name]);
    else if (k < 37) out.push(['file', designFile().toString('hex')]);
    else if (k < 38) out.push(['link', link()]);
    else if (k < 58) {
      let t = '';
      for (let n = 1 + r(3); n > 0; n--) t += pick(TYPED);
      out.push(['type', t]);
    } else if (k < 66) out.push(['paste', pick(CLIPS)]);
    else out.push(['key', pick(KEYS)]);
  }
  return out;
}

// What a core picker's own line edit does as its toolkit does it, Qt's and Chromium's alike only
// in what the pickers rely on: such a field event, while a picker has the focus, is left out in
// both editions (the field differential holds the input fields to every event).
function leftOutInPicker([kind, text]) {
  // Chromium's input drops line breaks, Qt's keeps them; an empty paste is an edit to Chromium
  // (the list opens), none to Qt.
  if (kind === 'paste') return text === '' || /[\r\n]/.test(text);
  return kind === 'key' && [
    'Control+Backspace', 'Control+Delete', // words: Chromium's end at a full stop or a slash, Qt's at neither
    'Control+z', 'Control+y', 'Control+Shift+z', // undo steps: Chromium's runs of typing, Qt's
    // Over a selection: Chromium's caret goes to its start or end, Qt's a character on.
    'ArrowLeft', 'ArrowRight',
    // The whole list, which Up and Down open: Qt's takes the keys typed next as a search among
    // its entries, the page's lets them edit the text.
    'ArrowUp', 'ArrowDown',
  ].includes(text);
}

// ---- The page.

// The page shown, the focus and its selection, every field's and picker's text, whether a picker's
// list is open, the refusals, the warnings and the design's fragment; as JSON, so that any text,
// a lone surrogate included, comes across as it is.
function pageState(page) {
  return page.evaluate(() => {
    const api = window.uc3842Page;
    const tabs = Array.from(document.querySelectorAll('.tab'));
    const a = document.activeElement;
    const page = tabs.findIndex((t) => t.getAttribute('aria-selected') === 'true');
    // The tab buttons as one, as the desktop's tab bar is; a button of another page than the one
    // shown would be a difference.
    const tab = tabs.indexOf(a);
    const focus = !a || a === document.body ? 'none' : tab === page ? 'tabs' : tab >= 0 ? 'tab ' + tab : a.id || a.tagName;
    const texts = {};
    for (const p of window.UC3842_FORM.pages) {
      for (const c of p.controls) {
        if (c.kind === 'input' || c.kind === 'result' || c.kind === 'picker') texts[c.name] = document.getElementById(c.name).value;
      }
    }
    const warnings = {};
    // The window's signs (the transformer panel's are the window differential's).
    for (const s of document.querySelectorAll('#window .sign')) if (!s.hidden) warnings[s.id.slice(0, -'Sign'.length)] = s.title;
    const selection = a && a.tagName === 'INPUT' ? [a.selectionStart, a.selectionEnd] : null;
    const list = Array.from(document.querySelectorAll('.picker-list')).some((l) => !l.hidden);
    return JSON.stringify({ page, focus, selection, texts, list, refusals: api.refusals, warnings, fragment: api.core.designFragment() });
  }).then(JSON.parse);
}

async function replayInBrowser(browser, base, locale, table, list) {
  const s = await h.open(browser, base, locale);
  const { page } = s;
  const settings = await h.separators(page);
  const pageOf = new Map(table.pages.flatMap((p, i) => p.tabOrder.map((name) => [name, i])));
  const pickerOf = table.pages.map((p) => (p.controls.find((c) => c.kind === 'picker') || {}).name);
  const shown = () => page.evaluate(() => Array.from(document.querySelectorAll('.tab')).findIndex((t) => t.getAttribute('aria-selected') === 'true'));
  const showPageOf = async (name) => {
    const wanted = pageOf.get(name);
    if ((await shown()) !== wanted) await page.locator('.tab').nth(wanted).click();
  };
  // A click at the right end of a field's text, left of its arrows or its picker's button.
  const click = async (name) => {
    await showPageOf(name);
    const at = await page.evaluate((n) => {
      const input = document.getElementById(n);
      const box = input.getBoundingClientRect();
      const beside = input.parentElement.querySelector(`#${n} ~ .arrows`) || (input.classList.contains('picker') && input.nextElementSibling);
      return { x: beside ? beside.getBoundingClientRect().left - 3 : box.right - 4, y: box.top + box.height / 2, length: input.value.length };
    }, name);
    await page.mouse.click(at.x, at.y);
    if (at.length > CLICK_ENDS_TEXT) await page.keyboard.press('End');
  };
  const listOpen = (name) => page.evaluate((n) => !document.getElementById(n + '-list').hidden, name);

  const states = [];
  const ran = []; // the operations as run, those left out as ["skip", ...]
  for (const op of list) {
    let report = null;
    const [kind, a, b] = op;
    const focus = states.length > 0 ? states[states.length - 1].focus : 'tabs';
    if (pickerOf.includes(focus) && leftOutInPicker(op)) {
      ran.push(['skip', ...op]);
      states.push({ ...states[states.length - 1], report: null });
      continue;
    }
    ran.push(op);
    if (CLICKS.includes(kind) && states.length > 0 && states[states.length - 1].list) await page.keyboard.press('Escape');
    if (kind === 'click') {
      await click(a);
    } else if (kind === 'page') {
      await page.locator('.tab').nth(a).click();
    } else if (kind === 'type') {
      await page.keyboard.type(a);
    } else if (kind === 'paste') {
      await page.evaluate((t) => navigator.clipboard.writeText(t), a);
      await page.keyboard.press('Control+V');
    } else if (kind === 'key') {
      await h.press(page, a);
      // Tab out of the window goes through the page's own controls (the caption bar, the
      // transformer panel) and back into the window, where the desktop's Tab wraps at once: the
      // window's order is what the editions share.
      if (a === 'Tab' || a === 'Shift+Tab') {
        for (let k = 0; k < 64 && !(await page.evaluate(() => document.getElementById('window').contains(document.activeElement))); k++) {
          await h.press(page, a);
        }
      }
    } else if (kind === 'arrow') {
      await showPageOf(a);
      await h.arrow(page, a, b).click();
    } else if (kind === 'pick') {
      await click(pickerOf[a]);
      await page.keyboard.press('Control+a');
      await page.keyboard.type(b);
      await page.keyboard.press('Enter');
    } else if (kind === 'choose') {
      const name = pickerOf[a];
      await showPageOf(name);
      const button = page.locator(`#${name} ~ .picker-button`).first();
      await button.click();
      if (!(await listOpen(name))) await button.click();
      const index = await page.evaluate(([n, core]) => Array.from(document.getElementById(n + '-list').children)
        .findIndex((o) => o.textContent === core), [name, b]);
      await page.locator(`#${name}-list li`).nth(index).click();
    } else if (kind === 'file') {
      await page.setInputFiles('#design-file', { name: 'design.uc3842', mimeType: 'application/octet-stream', buffer: Buffer.from(a, 'hex') });
      await page.evaluate(() => window.uc3842Page.opened);
    } else if (kind === 'link') {
      await page.evaluate((fragment) => new Promise((resolve) => {
        window.addEventListener('hashchange', resolve, { once: true });
        location.hash = '#' + fragment;
      }), a);
    } else if (kind === 'tick') {
      const cycles = await page.evaluate(() => window.uc3842Page.cycles);
      await page.clock.runFor(500);
      if ((await page.evaluate(() => window.uc3842Page.cycles)) !== cycles + 1) throw new Error('a tick is not one recalculation');
      if (await page.locator('#report').evaluate((d) => d.open)) {
        report = await page.locator('#report-text').textContent();
        // OK clicked, and its close event (at the next frame) awaited, as a user's next key is.
        const closed = page.evaluate(() => new Promise((resolve) => {
          document.getElementById('report').addEventListener('close', resolve, { once: true });
        }));
        await page.locator('#report-ok').click();
        await closed;
      }
    } else {
      throw new Error('no operation ' + kind);
    }
    states.push({ ...(await pageState(page)), report });
  }
  if (s.errors.length > 0) throw new Error('the page failed: ' + s.errors.join('\n'));
  await s.context.close();
  return { settings, states, ran };
}

// ---- The desktop.

function replayOnDesktop(settings, list) {
  const build = process.env.UC3842_DESKTOP_BUILD || path.join(h.root, 'build');
  const replay = path.join(build, 'tests', 'app', 'form-replay');
  const dir = fs.mkdtempSync(path.join(os.tmpdir(), 'uc3842-operations-'));
  const file = path.join(dir, 'operations.txt');
  fs.writeFileSync(file, list.map((op) => JSON.stringify(op) + '\n').join(''));
  try {
    const out = execFileSync(replay, [file, JSON.stringify(settings.decimal), JSON.stringify(settings.thousands)],
      { encoding: 'utf8', maxBuffer: 1 << 30, stdio: ['ignore', 'pipe', 'pipe'] });
    return out.split('\n').filter((line) => line !== '').map((line) => JSON.parse(line));
  } finally {
    fs.rmSync(dir, { recursive: true });
  }
}

// ---- The comparison.

// What of a state is compared: the fields by name in one order, whatever order each edition lists
// them in; the selection where the focus is in an input field, whose selection is its control's
// (a picker's and a result's are each toolkit's own).
function comparable(state, inputs) {
  const sorted = (o) => Object.fromEntries(Object.keys(o).sort().map((k) => [k, o[k]]));
  return {
    page: state.page, focus: state.focus, selection: inputs.has(state.focus) ? state.selection : null,
    texts: sorted(state.texts), list: state.list, refusals: state.refusals, warnings: sorted(state.warnings),
    fragment: state.fragment, report: state.report,
  };
}

// Where two states differ, part by part (a field's text by its name).
function differences(web, desk, inputs) {
  const [w, d] = [comparable(web, inputs), comparable(desk, inputs)];
  const out = [];
  for (const k of Object.keys(w)) {
    if (k === 'texts' || k === 'warnings') {
      for (const n of new Set([...Object.keys(w[k]), ...Object.keys(d[k])])) {
        if (w[k][n] !== d[k][n]) out.push(`${k}.${n}: web ${JSON.stringify(web[k][n])}, desktop ${JSON.stringify(desk[k][n])}`);
      }
    } else if (JSON.stringify(w[k]) !== JSON.stringify(d[k])) {
      out.push(`${k}: web ${JSON.stringify(w[k])}, desktop ${JSON.stringify(d[k])}`);
    }
  }
  return out;
}

async function main() {
  const count = Number(process.argv[2] || 1000);
  const seed = Number(process.argv[3] || Date.now() % 1e9);
  const locales = process.argv.length > 4 ? process.argv.slice(4) : ['cs-CZ', 'en-US'];
  const table = form();
  const inputs = new Set(table.pages.flatMap((p) => p.controls.filter((c) => c.kind === 'input').map((c) => c.name)));
  const catalogue = cores();
  const browser = await h.launch();
  const served = await h.serve();
  let failed = false;
  try {
    for (const locale of locales) {
      const started = Date.now();
      const list = operations(Math.ceil(count / locales.length), seed, table, catalogue);
      const web = await replayInBrowser(browser, served.url, locale, table, list);
      const desk = replayOnDesktop(web.settings, web.ran);
      const at = list.findIndex((_, i) => !desk[i] || differences(web.states[i], desk[i], inputs).length > 0);
      const seconds = ((Date.now() - started) / 1000).toFixed(0);
      if (at < 0) {
        const kinds = {};
        for (const [kind] of web.ran) kinds[kind] = (kinds[kind] || 0) + 1;
        const order = ['click', 'page', 'type', 'paste', 'key', 'arrow', 'pick', 'choose', 'file', 'link', 'tick', 'skip'];
        const counts = order.filter((k) => kinds[k]).map((k) => `${kinds[k]} ${k === 'skip' ? 'left out in a picker' : k}`);
        const reports = web.states.filter((st) => st.report !== null).length;
        console.log(`${locale}: ${list.length} operations (seed ${seed}) in ${seconds} s, the editions agree after every one` +
          ` (${counts.join(', ')}; ${reports} error reports)`);
        continue;
      }
      failed = true;
      console.log(`${locale}: differ after operation ${at} (seed ${seed}); the operations before it:`);
      for (let i = Math.max(0, at - 25); i <= at; i++) {
        const focus = (st) => (st ? `${st.page} ${st.focus} ${JSON.stringify(st.selection)}${st.list ? ' list' : ''}${st.report !== null ? ' (report)' : ''}` : '-');
        console.log(`  ${i}: ${JSON.stringify(web.ran[i] || list[i])}  web ${focus(web.states[i])}, desktop ${focus(desk[i])}`);
      }
      if (!desk[at]) console.log('  the desktop stopped before it');
      else for (const d of differences(web.states[at], desk[at], inputs)) console.log('  ' + d);
      break;
    }
  } finally {
    await browser.close();
    served.server.close();
  }
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
