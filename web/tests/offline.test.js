// The browser edition as an installable application that works offline: its manifest, and its
// service worker, which keeps the site of one version in a cache of its own. Served from a copy
// of the site, so that a test can publish a changed site and stop the server.
'use strict';

const { test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const h = require('./harness');

let browser;
let copy;
before(async () => {
  browser = await h.launch();
  copy = fs.mkdtempSync(path.join(os.tmpdir(), 'uc3842-site-'));
  fs.cpSync(h.site, copy, { recursive: true });
});
after(async () => {
  await browser?.close();
  if (copy) fs.rmSync(copy, { recursive: true, force: true });
});

// A page on its own context (a browser profile of its own), with the clock faked.
async function visitor() {
  const context = await browser.newContext({ locale: 'cs-CZ', viewport: { width: 800, height: 520 } });
  const { page, errors } = await h.pageWithClock(context);
  return { context, page, errors };
}

// Waits until the site's newest service worker is the active one (the one installing, if any).
function settled(page) {
  return page.evaluate(async () => {
    const registration = await navigator.serviceWorker.ready;
    await registration.update();
    const worker = registration.installing || registration.waiting;
    if (worker && worker.state !== 'activated') {
      await new Promise((resolve) => worker.addEventListener('statechange', () => worker.state === 'activated' && resolve()));
    }
    return caches.keys();
  });
}

// The page has loaded its core and shows its first results.
async function computes(page) {
  await page.evaluate(() => window.uc3842Page.ready);
  await page.clock.runFor(500);
  return page.locator('#Edit9').inputValue();
}

function publish(change) {
  change();
  execFileSync(path.join(h.root, 'scripts', 'build-web-sw'), [copy]);
}

test('the manifest names the application in Czech, with its icons, to open in a window of its own', async () => {
  const served = await h.serve(copy);
  const { context, page } = await visitor();
  await page.goto(served.url + 'index.html');
  const cdp = await context.newCDPSession(page);
  const { url, errors, data } = await cdp.send('Page.getAppManifest');
  assert.equal(url, served.url + 'manifest.webmanifest');
  assert.deepEqual(errors, []);
  const manifest = JSON.parse(data);
  assert.equal(manifest.name, 'UC3842');
  assert.equal(manifest.lang, 'cs');
  assert.match(manifest.description, /^Kalkulátor pro návrh spínaných zdrojů/);
  assert.equal(manifest.display, 'standalone');
  assert.match(manifest.theme_color, /^#[0-9a-f]{6}$/);
  // Each icon is a PNG of the size it says (the program icon, drawn at that size).
  for (const icon of manifest.icons) {
    const png = fs.readFileSync(path.join(copy, icon.src));
    assert.equal(png.toString('latin1', 1, 4), 'PNG', icon.src);
    assert.equal(`${png.readUInt32BE(16)}x${png.readUInt32BE(20)}`, icon.sizes, icon.src);
  }
  assert.ok(manifest.icons.some((i) => i.sizes === '192x192') && manifest.icons.some((i) => i.sizes === '512x512'));
  // Chromium would offer to install it, but for the test's profile, which is a private one.
  await settled(page);
  const { installabilityErrors } = await cdp.send('Page.getInstallabilityErrors');
  assert.deepEqual(installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito'), []);
  await context.close();
  served.server.close();
});

test('visited once, the page opens and computes with the network off; a site published anew replaces it at the next visit', async () => {
  let served = await h.serve(copy);
  const { context, page, errors } = await visitor();
  const url = served.url + 'index.html';
  await page.goto(url);
  assert.equal(await computes(page), '59,6');
  const first = await settled(page);
  assert.equal(first.length, 1, 'one cache');

  // Offline: the browser's network off and the site gone.
  const stop = async () => {
    await context.setOffline(true);
    served.server.closeAllConnections();
    await new Promise((resolve) => served.server.close(resolve));
  };
  await stop();
  await page.reload();
  assert.equal(await computes(page), '59,6');
  await page.goto(served.url); // the site's folder itself
  assert.equal(await computes(page), '59,6');

  // Published anew, on the same address: the next visit shows the new site, and once its service
  // worker has taken over, the old version's cache is gone and the new one opens offline.
  publish(() => {
    const index = path.join(copy, 'index.html');
    fs.writeFileSync(index, fs.readFileSync(index, 'utf8').replace('<title>UC3842</title>', '<title>UC3842 2</title>'));
  });
  const port = new URL(served.url).port;
  served = await h.serve(copy, Number(port));
  await context.setOffline(false);
  await page.goto(url);
  assert.equal(await page.title(), 'UC3842 2');
  assert.equal(await computes(page), '59,6');
  const second = await settled(page);
  assert.equal(second.length, 1, 'one cache');
  assert.notEqual(second[0], first[0]);
  await stop();
  await page.reload();
  assert.equal(await page.title(), 'UC3842 2');
  assert.equal(await computes(page), '59,6');
  assert.deepEqual(errors, []);
  await context.close();
});

test('the service worker caches every file of the site and only those', () => {
  const sw = fs.readFileSync(path.join(h.site, 'sw.js'), 'utf8');
  const files = JSON.parse(sw.match(/const FILES = (\[.*\]);/)[1].replace(/'/g, '"'));
  const site = fs.readdirSync(h.site).filter((f) => f !== 'sw.js').sort();
  assert.deepEqual(files, site);
  assert.match(sw, /const VERSION = '[0-9a-f]{16}';/);
});
