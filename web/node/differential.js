// node web/node/differential.js <designs-tool> [count] [seed]: the shown texts of the three pages
// from the WebAssembly core against the desktop's MPFR backend on random designs. The native
// tool (tests/calc/recalculation_designs) gives each design's input texts and the MPFR
// backend's texts and error; each design's inputs are set in the core's fields and runCycle runs
// under the same separators (decimal comma, blank grouping): every field's text and the error
// must be the same.
'use strict';
const { spawn } = require('child_process');
const readline = require('readline');
const { loadCore } = require('./load-core');

async function main() {
  const [tool, count = '3000', seed = '1'] = process.argv.slice(2);
  if (!tool) {
    console.error('usage: node differential.js <designs-tool> [count] [seed]');
    process.exit(2);
  }
  const core = await loadCore();
  core.setNumberSettings(',', ' ');
  const designs = spawn(tool, [count, seed], { stdio: ['ignore', 'pipe', 'inherit'] });
  const lines = readline.createInterface({ input: designs.stdout, crlfDelay: Infinity });
  let compared = 0, withError = 0, differing = 0, errorsDiffering = 0;
  const byField = new Map();
  const started = Date.now();
  const inputs = new Map(); // name -> the core's input field, null for a result field
  const held = {}; // the result fields' texts as the core holds them: "0" at start, as in a design
  lines.on('line', (line) => {
    const design = JSON.parse(line);
    for (const [name, text] of Object.entries(design.in)) {
      if (!inputs.has(name)) inputs.set(name, core.inputField(name));
      if (inputs.get(name)) inputs.get(name).setText(text);
      else if (!(name in held)) held[name] = text;
    }
    const result = core.runCycle();
    const texts = { ...design.in, ...held };
    for (const [name, written] of Object.entries(result.changed)) {
      texts[name] = written.text;
      if (!inputs.get(name)) held[name] = written.text;
    }
    const error = result.error === null ? '' : result.error;
    ++compared;
    if (compared % 100000 === 0) console.error(`... ${compared} designs`);
    if (design.error !== '') ++withError;
    // A result that the cycle left when an error came first keeps the core's text from the
    // design before, where the tool's keeps the design's: it is compared where either wrote it.
    const left = (name) => !inputs.get(name) && !(name in result.changed) && error !== '' &&
      design.out[name] === design.in[name];
    const fields = Object.keys(design.out).filter((name) => !left(name) && texts[name] !== design.out[name]);
    if (fields.length === 0 && error === design.error) return;
    ++differing;
    if (error !== design.error) ++errorsDiffering;
    for (const name of fields) byField.set(name, (byField.get(name) || 0) + 1);
    if (differing <= 10) {
      const shown = fields.map((n) => `${n} web "${texts[n]}", MPFR "${design.out[n]}"`);
      if (error !== design.error) shown.push(`error web "${error}", MPFR "${design.error}"`);
      console.log(`design ${compared - 1}: ${shown.join('; ')}; inputs ${JSON.stringify(design.in)}`);
    }
  });
  const exitCode = await new Promise((resolve) => designs.on('close', resolve));
  await new Promise((resolve) => (lines.closed ? resolve() : lines.on('close', resolve)));
  const seconds = (Date.now() - started) / 1000;
  console.log(`${compared} designs compared (${withError} ending with an error) in ${seconds.toFixed(0)} s: ` +
              `${differing} differ (${errorsDiffering} in the error)`);
  for (const [name, n] of [...byField].sort()) console.log(`  ${name}: ${n}`);
  if (exitCode !== 0 || compared !== Number(count)) {
    console.error(`the designs tool ended with ${exitCode} after ${compared} of ${count} designs`);
    process.exit(1);
  }
  process.exit(differing === 0 ? 0 : 1);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
