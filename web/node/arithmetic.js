// node web/node/arithmetic.js <vectors-tool> [count] [seed]: the MPFR backend over gmp-wasm (the
// bridge, src/numtext/mpfr-bridge/) against native MPFR, operation by operation: the native tool
// (tests/numtext/arithmetic_vectors) gives each operation's operands, value and flags; the same
// operation runs here in the WebAssembly probe and must give the same line, bit for bit.
'use strict';
const path = require('path');
const { spawn } = require('child_process');
const readline = require('readline');
const { site } = require('./load-core');

const probe = process.env.UC3842_ARITHMETIC_PROBE ||
  path.join(__dirname, '..', '..', 'build-web', 'core', 'web', 'core', 'uc3842-arithmetic-probe.js');

async function main() {
  const [tool, count = '20000', seed = '1'] = process.argv.slice(2);
  if (!tool) {
    console.error('usage: node arithmetic.js <vectors-tool> [count] [seed]');
    process.exit(2);
  }
  const gmp = require(path.join(site, 'gmp-wasm.umd.min.js'));
  const arithmetic = await require(probe)({ gmp: (await gmp.init()).binding });
  const vectors = spawn(tool, [count, seed], { stdio: ['ignore', 'pipe', 'inherit'] });
  const lines = readline.createInterface({ input: vectors.stdout, crlfDelay: Infinity });
  const byOperation = new Map();
  let compared = 0, differing = 0;
  lines.on('line', (line) => {
    const operands = line.slice(0, line.indexOf(' -> '));
    const op = operands.slice(0, operands.indexOf(' '));
    const counts = byOperation.get(op) || { compared: 0, differing: 0 };
    byOperation.set(op, counts);
    ++compared, ++counts.compared;
    const replayed = arithmetic.replay(operands);
    if (replayed === line) return;
    ++differing, ++counts.differing;
    if (differing <= 10) console.log(`native MPFR: ${line}\ngmp-wasm:    ${replayed}`);
  });
  const exitCode = await new Promise((resolve) => vectors.on('close', resolve));
  await new Promise((resolve) => (lines.closed ? resolve() : lines.on('close', resolve)));
  for (const [op, c] of byOperation) console.log(`  ${op.padEnd(10)} ${c.compared} operands, ${c.differing} differ`);
  console.log(`${compared} operations compared, values and flags: ${differing} differ`);
  process.exit(exitCode === 0 && compared > 0 && differing === 0 ? 0 : 1);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
