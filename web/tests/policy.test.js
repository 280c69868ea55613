// The pages' Content-Security-Policy, in Debian's chromium, over http and from disk: the calculator
// and the licence page work under it with no violation, and a link whose fields (and a field's
// name) hold markup and script opens as text: in the fields, the error report, the notice and the
// printed sheet no script runs and no element is made from it. An inline script is refused, so
// the policy is in force.
'use strict';

const { describe, test, after } = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const h = require('./harness');

let browser;
let served;
h.useBrowser((b, s) => {
  browser = b;
  served = s;
});

// Markup and script in the fields' texts and in a field's name, each as it would run if it were
// ever taken for HTML or code.
const markup = {
  Edit1: '<script>window.ran = 1</script>',
  Edit2: '<img src=x onerror="window.ran = 2">',
  Edit3: '"><svg onload="window.ran = 3"></svg>',
  Edit4: '<b id="made">4</b>',
  Edit5: 'javascript:window.ran = 5',
  Edit7: '<iframe srcdoc="<script>parent.ran = 7</script>"></iframe>',
};
const unknownName = '<img src=y onerror="window.ran = 8">';
const fragment = '#uc3842-design=1&' + Object.entries(markup).map(([n, t]) => `${n}=${encodeURIComponent(t)}`).join('&') +
  `&${encodeURIComponent(unknownName)}=1`;

// Opens `url` with the clock faked, every policy violation counted (in the page, as it happens,
// and in the console), and waits for the calculator's core where there is one.
async function openCounting(url, calculator) {
  const context = await browser.newContext({ locale: 'cs-CZ' });
  await context.addInitScript(() => {
    window.violations = [];
    document.addEventListener('securitypolicyviolation', (e) => window.violations.push(`${e.violatedDirective} ${e.blockedURI}`));
  });
  const { page, errors } = await h.pageWithClock(context);
  const console_ = [];
  page.on('console', (m) => { if (/Content.Security.Policy/i.test(m.text())) console_.push(m.text()); });
  await page.goto(url);
  if (calculator) await page.evaluate(() => window.uc3842Page.ready);
  return { context, page, errors, console: console_ };
}

// No violation so far; then a probe, which is one: an inline script put into the page does not run.
async function holdsThePolicy(s) {
  assert.deepEqual(await s.page.evaluate(() => window.violations), []);
  assert.deepEqual(s.console, []);
  const probe = await s.page.evaluate(() => new Promise((resolve) => {
    // The violation's event comes as a task of its own.
    document.addEventListener('securitypolicyviolation', () => resolve({
      ran: window.inlineRan === true, violations: window.violations.map((v) => v.split(' ')[0]),
    }));
    const script = document.createElement('script');
    script.textContent = 'window.inlineRan = true';
    document.head.append(script);
  }));
  assert.deepEqual(probe, { ran: false, violations: ['script-src-elem'] });
}

const sites = [
  ['over http', () => served.url],
  ['from disk', () => pathToFileURL(h.site).href + '/'],
];

for (const [where, base] of sites) {
  describe(where, () => {
    const opened = [];
    after(async () => {
      for (const s of opened) {
        assert.deepEqual(s.errors, []);
        await s.context.close();
      }
    });

    test('a link of markup and script opens as text: nothing runs, no element is made, no violation', async () => {
      const s = await openCounting(base() + 'index.html' + fragment, true);
      opened.push(s);
      const page = s.page;
      // The page works: the fonts load, the results come (from the first field that is a number on).
      assert.deepEqual(await page.evaluate(() => Array.from(document.fonts, (f) => f.status)).then((s) => s.slice(0, 2)), ['loaded', 'loaded']);
      for (const [name, text] of Object.entries(markup)) {
        assert.equal(await page.evaluate((n) => window.uc3842Page.fieldText(n), name), text, name);
        assert.equal(await h.text(page, name), text, name);
      }
      // The unknown field is told of.
      assert.equal(await page.locator('.design-notice-text').textContent(), 'Vynecháno, co nešlo přečíst: část 8 (neznámé pole).');
      // The report shows the first field's text, as text.
      await page.clock.runFor(500);
      assert.equal(await page.locator('#report-text').textContent(), `'${markup.Edit1}' is not a valid floating point value.`);
      await page.keyboard.press('Escape');
      // The printed sheet holds every text, as text.
      await page.emulateMedia({ media: 'print' });
      const sheet = await page.locator('#print-sheet').textContent();
      for (const text of Object.values(markup)) assert.ok(sheet.includes(text), text);
      await page.emulateMedia({ media: 'screen' });
      await page.clock.runFor(1000);

      const made = await page.evaluate(() => ({
        ran: window.ran,
        inline: document.querySelectorAll('script:not([src])').length,
        images: Array.from(document.images, (i) => i.className),
        svgs: Array.from(document.querySelectorAll('svg'), (e) => e.getAttribute('class')),
        frames: document.querySelectorAll('iframe, object, embed, b, #made').length,
        handlers: Array.from(document.querySelectorAll('*')).filter((e) => Array.from(e.attributes).some((a) => a.name.startsWith('on'))).length,
      }));
      assert.deepEqual(made, { ran: undefined, inline: 0, images: ['picture'], svgs: ['tr-svg', 'tr-svg', 'tr-svg', 'stop'], frames: 0, handlers: 0 });
      await holdsThePolicy(s);
    });

    test('the licence page shows its notices in its own style, with no violation', async () => {
      const s = await openCounting(base() + 'licence.html', false);
      opened.push(s);
      assert.ok(await s.page.locator('h2').count() > 0);
      assert.equal(await s.page.locator('body').evaluate((b) => getComputedStyle(b).maxWidth), '780px'); // licence.css's 52em
      await holdsThePolicy(s);
    });
  });
}
