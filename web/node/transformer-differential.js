// node web/node/transformer-differential.js <designs-tool> [count] [seed]: the transformer design
// window of the WebAssembly core against the desktop's form on random designs. The native tool
// (tests/transformer/transformer_designs) gives each design's number settings, the input texts of
// page 3 and of the window, and what the desktop's form shows after its recalculation: the
// window's text (TransformerViewText) and its drawing at Umin and at Umax. The designs go through
// the core's one form in the same order (a text that is no number on page 3 keeps what the
// design before showed, in both): each input set with setText, runCycle under the design's
// settings, then transformerText() must be the desktop's line for line and transformerDrawing()
// the same description, labels and points. Also counts what the designs exercised and fails when
// a long enough run missed any of it, so that a generator that stops reaching a case shows.
'use strict';
const { spawn } = require('child_process');
const readline = require('readline');
const { loadCore } = require('./load-core');

// What a design exercises, from its inputs and the desktop's text.
const cases = {
  'DCM at Umin': (d) => /^TrModeUmin=nespojitý/m.test(d.out),
  'CCM at Umin': (d) => /^TrModeUmin=spojitý/m.test(d.out),
  'DCM at Umax': (d) => /^TrModeUmax=nespojitý/m.test(d.out),
  'CCM at Umax': (d) => /^TrModeUmax=spojitý/m.test(d.out),
  'Ns = 1': (d) => /^TrNs=1$/m.test(d.out),
  'strands split': (d) => /^TrWire\w+=(?!1 × )\d/m.test(d.out),
  'no gap (lg <= 0)': (d) => /^warning TrGap=.* mm: jádro ani bez mezery/m.test(d.out),
  'fill above 100 %': (d) => /^warning TrFill=.*nevejdou/m.test(d.out),
  'core without a bobbin': (d) => /^space=.*nemá v katalogu kostru/m.test(d.out),
  'core not in the catalogue': (d) => /^\w+!Jádro „/m.test(d.out),
  'material not in the table': (d) => /^material=/m.test(d.out),
  'f outside the fit': (d) => /^warning TrPcore=Frekvence/m.test(d.out),
  'a figure not shown': (d) => /^\w+!/m.test(d.out),
  'a zero input': (d) => Object.values(d.in).some((t) => /^-?0$/.test(t)),
  'a negative input': (d) => Object.values(d.in).some((t) => /^-\d*[1-9]/.test(t)),
  'window input no number': (d) => /^error /m.test(d.out),
  'empty window input': (d) => /^empty /m.test(d.out),
  'page 3 error': (d) => /^status=/m.test(d.out),
  'decimal point': (d) => d.decimal === '.',
  'decimal comma': (d) => d.decimal === ',',
};

// The core's drawing as the tool writes it: what the page draws and reads out.
function drawing(core, highest) {
  const d = core.transformerDrawing(highest);
  return {
    drawn: d.drawn,
    description: d.description,
    lines: d.lines.map((l) => ({ kind: l.kind, points: l.points })),
    labels: d.labels.map((l) => ({ x: l.x, y: l.y, text: l.text, anchor: l.anchor, caption: l.caption })),
  };
}

// The first difference of two values made of JSON's kinds, as a path; null for none. Numbers
// compare exactly (the tool writes 17 digits).
function firstDifference(web, desktop, at = '') {
  if (typeof web !== typeof desktop || Array.isArray(web) !== Array.isArray(desktop))
    return `${at}: web ${JSON.stringify(web)}, desktop ${JSON.stringify(desktop)}`;
  if (typeof web !== 'object' || web === null) {
    return Object.is(web, desktop) ? null : `${at}: web ${JSON.stringify(web)}, desktop ${JSON.stringify(desktop)}`;
  }
  const keys = new Set([...Object.keys(web), ...Object.keys(desktop)]);
  for (const key of keys) {
    const found = firstDifference(web[key], desktop[key], `${at}.${key}`);
    if (found) return found;
  }
  return null;
}

// The first line where the texts differ; null for none.
function firstLine(web, desktop) {
  const a = web.split('\n'), b = desktop.split('\n');
  for (let i = 0; i < Math.max(a.length, b.length); ++i)
    if (a[i] !== b[i]) return `line ${i + 1}: web ${JSON.stringify(a[i])}, desktop ${JSON.stringify(b[i])}`;
  return null;
}

async function main() {
  const [tool, count = '3000', seed = '1'] = process.argv.slice(2);
  if (!tool) {
    console.error('usage: node transformer-differential.js <designs-tool> [count] [seed]');
    process.exit(2);
  }
  const core = await loadCore();
  core.setNumberSettings(',', ' '); // the settings the tool's form starts with
  const designs = spawn(tool, [count, seed], { stdio: ['ignore', 'pipe', 'inherit'] });
  const lines = readline.createInterface({ input: designs.stdout, crlfDelay: Infinity });
  const inputs = new Map(); // name -> the core's input field
  const reached = new Map(Object.keys(cases).map((name) => [name, 0]));
  let compared = 0, differing = 0, missing = null;
  const started = Date.now();
  lines.on('line', (line) => {
    const design = JSON.parse(line);
    core.setNumberSettings(design.decimal, design.grouping);
    for (const [name, text] of Object.entries(design.in)) {
      if (!inputs.has(name)) inputs.set(name, core.inputField(name));
      const field = inputs.get(name);
      if (!field) missing = missing || name;
      else field.setText(text);
    }
    core.runCycle();
    ++compared;
    if (compared % 100000 === 0) console.error(`... ${compared} designs`);
    for (const [name, holds] of Object.entries(cases)) if (holds(design)) reached.set(name, reached.get(name) + 1);
    const difference = firstLine(core.transformerText(), design.out) ||
      firstDifference(drawing(core, false), design.drawings[0], 'drawing at Umin') ||
      firstDifference(drawing(core, true), design.drawings[1], 'drawing at Umax');
    if (!difference) return;
    if (++differing <= 5) {
      console.log(`design ${compared - 1} (decimal "${design.decimal}", grouping "${design.grouping}"): ` +
                  `${difference}; inputs ${JSON.stringify(design.in)}`);
    }
  });
  const exitCode = await new Promise((resolve) => designs.on('close', resolve));
  await new Promise((resolve) => (lines.closed ? resolve() : lines.on('close', resolve)));
  const seconds = (Date.now() - started) / 1000;
  console.log(`${compared} designs compared (${reached.get('page 3 error')} with an error on page 3) in ` +
              `${seconds.toFixed(0)} s: ${differing} differ`);
  console.log(`  reached: ${[...reached].map(([name, n]) => `${name} ${n}`).join(', ')}`);
  let failed = differing !== 0;
  if (missing) {
    console.error(`the core has no input field "${missing}"`);
    failed = true;
  }
  if (exitCode !== 0 || compared !== Number(count)) {
    console.error(`the designs tool ended with ${exitCode} after ${compared} of ${count} designs`);
    failed = true;
  }
  const unreached = [...reached].filter(([, n]) => n === 0).map(([name]) => name);
  if (compared >= 1000 && unreached.length > 0) {
    console.error(`no design reached: ${unreached.join(', ')}`);
    failed = true;
  }
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
