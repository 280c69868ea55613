// What the page's tests share: Debian's chromium driven by playwright-core, the built site served
// on a loopback port (the clipboard needs a secure origin; file:// is tested on its own), and a
// page opened with a fake clock, so that no test waits for real time.
'use strict';

const fs = require('node:fs');
const http = require('node:http');
const path = require('node:path');
const { chromium } = require('playwright-core');

const root = path.resolve(__dirname, '..', '..');
const site = path.resolve(process.env.UC3842_SITE || path.join(root, 'build-web', 'site'));
const chromiumPath = process.env.UC3842_CHROMIUM || '/usr/bin/chromium';

const types = {
  '.html': 'text/html; charset=utf-8', '.js': 'text/javascript; charset=utf-8',
  '.css': 'text/css; charset=utf-8', '.png': 'image/png', '.txt': 'text/plain; charset=utf-8',
  '.webmanifest': 'application/manifest+json',
};

// Serves the site's files (or another folder's), and nothing outside it, on a free loopback port
// (or the one given).
function serve(folder = site, port = 0) {
  const server = http.createServer((req, res) => {
    const url = new URL(req.url, 'http://localhost');
    const file = path.join(folder, path.normalize(decodeURIComponent(url.pathname)).replace(/^\/+/, '') || 'index.html');
    if (!file.startsWith(folder + path.sep) || !fs.existsSync(file) || fs.statSync(file).isDirectory()) {
      res.writeHead(404).end();
      return;
    }
    res.writeHead(200, { 'Content-Type': types[path.extname(file)] || 'application/octet-stream' });
    fs.createReadStream(file).pipe(res);
  });
  return new Promise((resolve) => {
    server.listen(port, '127.0.0.1', () => resolve({ server, url: `http://127.0.0.1:${server.address().port}/` }));
  });
}

// A test file's browser and served site: started before its tests, given to `use`, and ended
// after them.
function useBrowser(use) {
  const { before, after } = require('node:test');
  let browser;
  let served;
  before(async () => {
    browser = await launch();
    served = await serve();
    use(browser, served);
  });
  after(async () => {
    await browser?.close();
    served?.server.close();
  });
}

async function launch() {
  if (!fs.existsSync(path.join(site, 'index.html'))) {
    throw new Error(`${site}/index.html is missing: build the page with scripts/build-web`);
  }
  return chromium.launch({ executablePath: chromiumPath, args: ['--no-sandbox', '--autoplay-policy=no-user-gesture-required'] });
}

// A new page of `context`, its errors gathered, with the clock faked: it stands still, and only
// runFor() moves it.
async function pageWithClock(context) {
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (e) => errors.push(String(e)));
  const start = new Date('2026-01-05T08:00:00Z');
  await page.clock.install({ time: start });
  await page.clock.pauseAt(new Date(start.getTime() + 60000)); // before any page exists
  return { page, errors };
}

// Opens the page under `locale` with the clock faked and the refusal sound counted (heard), and
// waits for the core to load. The first recalculation comes at `clock.runFor(500)`.
async function open(browser, base, locale, { heard = true, url } = {}) {
  const context = await browser.newContext({ locale, viewport: { width: 800, height: 520 } });
  await context.grantPermissions(['clipboard-read', 'clipboard-write'], { origin: base.replace(/\/$/, '') }).catch(() => {});
  // Nothing is fetched from elsewhere.
  const foreign = [];
  await context.route((u) => !u.href.startsWith(base) && !u.href.startsWith('file:') && !u.href.startsWith('data:'), (route) => {
    foreign.push(route.request().url());
    route.abort();
  });
  const { page, errors } = await pageWithClock(context);
  await page.goto(url || base + 'index.html');
  await page.evaluate(() => window.uc3842Page.ready);
  await page.evaluate((h) => {
    window.uc3842Page.sound = () => h;
  }, heard);
  return { context, page, errors, foreign };
}

// The separators the browser's locale gives, as the page reads them.
async function separators(page) {
  return page.evaluate(() => window.uc3842Page.settings);
}

// A field's text.
function text(page, name) {
  return page.locator('#' + name).inputValue();
}

// Gives an input field a text from outside the user's edits (its undo history starts anew), and
// leaves it focused with the caret at the end.
async function setText(page, name, value) {
  await page.evaluate(([n, v]) => {
    document.getElementById(n).focus();
    window.uc3842Page.setText(n, v);
  }, [name, value]);
}

function refusals(page) {
  return page.evaluate(() => window.uc3842Page.refusals);
}

// The arrow of an input field: 'up' or 'dn'.
function arrow(page, name, which) {
  return page.locator(`#${name} ~ .arrows .arrow.${which}`).first();
}

// Presses a key as page.keyboard.press does, but hands the keypad's decimal key to chromium as a
// keyboard sends it (Num Lock off, as playwright takes it: Delete; with Shift: "." and VK_DECIMAL):
// playwright-core 1.61, the last for Node.js 18, sends it without a key name, and with Shift with
// Delete's key code, which types nothing.
const keypadDecimal = {
  NumpadDecimal: { key: 'Delete', windowsVirtualKeyCode: 46 },
  'Shift+NumpadDecimal': { key: '.', text: '.', windowsVirtualKeyCode: 110, modifiers: 8 },
};
async function press(page, name) {
  const k = keypadDecimal[name];
  if (!k) return page.keyboard.press(name);
  const shift = name.startsWith('Shift+');
  if (shift) await page.keyboard.down('Shift');
  const cdp = await page.context().newCDPSession(page);
  const { text, ...key } = { code: 'NumpadDecimal', location: 3, isKeypad: true, modifiers: 0, ...k };
  await cdp.send('Input.dispatchKeyEvent', text ? { type: 'keyDown', text, unmodifiedText: text, ...key } : { type: 'rawKeyDown', ...key });
  await cdp.send('Input.dispatchKeyEvent', { type: 'keyUp', ...key });
  await cdp.detach();
  if (shift) await page.keyboard.up('Shift');
}

async function center(locator) {
  const box = await locator.boundingBox();
  return { x: box.x + box.width / 2, y: box.y + box.height / 2 };
}

async function showPage(page, index) {
  await page.locator('.tab').nth(index).click();
}

module.exports = { root, site, serve, launch, useBrowser, pageWithClock, open, separators, text, setText, refusals, arrow, press, center, showPage };
