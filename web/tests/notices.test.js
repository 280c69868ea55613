// The licence notices of what the browser edition ships: shown by the page's "Licence" link, and
// held to by scripts/check-web-notices, which fails scripts/build-web on a folder that lacks one.
'use strict';

const { test } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync, spawnSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const h = require('./harness');

const gmpWasm = require(path.join(h.root, 'web', 'node_modules', 'gmp-wasm', 'package.json'));
const check = path.join(h.root, 'scripts', 'check-web-notices');

let browser;
let served;
h.useBrowser((b, s) => {
  browser = b;
  served = s;
});

test('the caption bar\'s "Licence" link shows the program\'s, the font\'s and gmp-wasm\'s licences', async () => {
  const s = await h.open(browser, served.url, 'cs-CZ');
  const link = s.page.locator('.caption.bar').getByRole('link', { name: 'Licence', exact: true });
  const [licence] = await Promise.all([s.context.waitForEvent('page'), link.click()]);
  await licence.waitForLoadState();
  assert.equal(new URL(licence.url()).pathname, '/licence.html');
  const text = await licence.locator('body').innerText();
  const expected = [
    'MIT License', 'Copyright (c) 2026 Zorven Mordavec', // the program's, as LICENSE has it
    'Písmo UC3842 Sans', 'SIL OPEN FONT LICENSE Version 1.1', 'Reserved Font Name "Carlito"',
    `gmp-wasm ${gmpWasm.version}`, gmpWasm.license, 'GNU LESSER GENERAL PUBLIC LICENSE',
    `Its repository: ${gmpWasm.repository.url.replace(/^git\+/, '').replace(/\.git$/, '')}`,
    'Katalog jader E', 'Kostry jader E', 'Vodiče', 'Ferity', 'OpenMagnetics', 'Apache License',
    'core_shapes.ndjson', 'bobbins.ndjson', 'wires.ndjson', 'core_materials.ndjson',
  ];
  for (const t of expected) assert.ok(text.includes(t), t);
  assert.equal(gmpWasm.version, '1.3.2');
  // Every notice's own file is linked and there.
  for (const href of await licence.locator('a').evaluateAll((as) => as.map((a) => a.getAttribute('href')))) {
    assert.ok(fs.existsSync(path.join(h.site, href)), href);
  }
  // The page keeps its design: the licence opens beside it.
  assert.equal(new URL(s.page.url()).pathname, '/index.html');
  assert.deepEqual(s.errors, []);
  await s.context.close();
});

test('the check passes the built folder and fails one that lacks any notice', () => {
  execFileSync(check, [h.site], { stdio: 'pipe' });
  const cases = [
    // what is done to a copy of the folder, the fault named
    ['UC3842.LICENSE.txt removed', (d) => fs.rmSync(path.join(d, 'UC3842.LICENSE.txt')), 'UC3842.LICENSE.txt'],
    ['the OFL text removed', (d) => fs.rmSync(path.join(d, 'UC3842-Sans.OFL.txt')), 'UC3842-Sans.OFL.txt is missing'],
    ['gmp-wasm\'s notice removed', (d) => fs.rmSync(path.join(d, 'gmp-wasm.NOTICE.txt')), 'gmp-wasm.NOTICE.txt is missing'],
    ['gmp-wasm\'s notice without its source', (d) => edit(d, 'gmp-wasm.NOTICE.txt', /Its repository: .*/, ''), 'Its repository'],
    ['the LGPL text removed', (d) => fs.rmSync(path.join(d, 'gmp-wasm.LICENSE.txt')), 'gmp-wasm.LICENSE.txt is missing'],
    ['the GPL text removed', (d) => fs.rmSync(path.join(d, 'gmp-wasm.GPL-3.txt')), 'gmp-wasm.GPL-3.txt is missing'],
    ['the font under its reserved name', (d) => edit(d, 'fonts.css', /font-family: "UC3842 Sans"/g, 'font-family: Carlito'), 'reserved name Carlito'],
    ['the E core catalogue\'s notice removed', (d) => fs.rmSync(path.join(d, 'e-cores.LICENSE.txt')), 'e-cores.LICENSE.txt is missing'],
    ['the bobbins\' notice removed', (d) => fs.rmSync(path.join(d, 'e-bobbins.LICENSE.txt')), 'e-bobbins.LICENSE.txt is missing'],
    ['the wires\' notice without its licence', (d) => edit(d, 'wires.LICENSE.txt', /Apache License/g, ''), 'wires.LICENSE.txt does not say "Apache License"'],
    ['the ferrites\' notice removed', (d) => fs.rmSync(path.join(d, 'ferrites.LICENSE.txt')), 'ferrites.LICENSE.txt is missing'],
    ['the licence page removed', (d) => fs.rmSync(path.join(d, 'licence.html')), 'licence.html is missing'],
    ['no link to it', (d) => edit(d, 'index.html', /href="licence.html"/, 'href="#"'), 'index.html'],
  ];
  for (const [what, change, named] of cases) {
    const copy = fs.mkdtempSync(path.join(os.tmpdir(), 'uc3842-notices-'));
    try {
      fs.cpSync(h.site, copy, { recursive: true });
      change(copy);
      const run = spawnSync(check, [copy], { encoding: 'utf8' });
      assert.notEqual(run.status, 0, what);
      assert.ok(run.stderr.includes(named), `${what}: ${run.stderr}`);
    } finally {
      fs.rmSync(copy, { recursive: true, force: true });
    }
  }
});

function edit(dir, file, from, to) {
  const f = path.join(dir, file);
  fs.writeFileSync(f, fs.readFileSync(f, 'utf8').replace(from, to));
}
