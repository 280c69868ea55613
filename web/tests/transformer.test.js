// The transformer design panel of the browser edition, in Debian's chromium: opened from the
// caption bar without touching the window, its fields taking keys as the pages' do and its
// results following after a tick, an input that is no number shown by its sign (never a report),
// the core and material picks, the period's drawing at Umin and Umax, and the narrow layout.
'use strict';

const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');

let browser;
let served;
h.useBrowser((b, s) => {
  browser = b;
  served = s;
});

const value = (page, name) => h.text(page, name);
const shown = (page, selector) => page.locator(selector).isVisible();

// How many pixels of two screenshots differ by more than a tenth in a channel, counted in
// `blank`, a page of its own (the calculator's policy lets it decode no picture from a test).
async function differing(blank, a, b) {
  return blank.evaluate(async ([x, y]) => {
    const pixels = async (base64) => {
      const bitmap = await createImageBitmap(await (await fetch('data:image/png;base64,' + base64)).blob());
      const canvas = new OffscreenCanvas(bitmap.width, bitmap.height);
      const context = canvas.getContext('2d');
      context.drawImage(bitmap, 0, 0);
      return context.getImageData(0, 0, bitmap.width, bitmap.height);
    };
    const [p, q] = [await pixels(x), await pixels(y)];
    if (p.width !== q.width || p.height !== q.height) return Infinity;
    let count = 0;
    for (let i = 0; i < p.data.length; i += 4) {
      if ([0, 1, 2].some((c) => Math.abs(p.data[i + c] - q.data[i + c]) > 25)) count++;
    }
    return count;
  }, [a.toString('base64'), b.toString('base64')]);
}

async function openPanel(page) {
  await page.locator('#transformer-open').click();
  assert.equal(await page.locator('#transformer-open').getAttribute('aria-expanded'), 'true');
  assert.equal(await shown(page, '#transformer'), true);
}

for (const locale of ['cs-CZ', 'en-US']) {
  describe(locale, () => {
    let s;
    let sep;
    const dec = (t) => t.replace('.', sep.decimal);

    before(async () => {
      s = await h.open(browser, served.url, locale);
      sep = await h.separators(s.page);
      await s.page.clock.runFor(500);
    });
    after(async () => {
      assert.deepEqual(s.errors.map(String), []);
      assert.deepEqual(s.foreign, []);
      await s.context.close();
    });

    test('the caption bar\'s button opens the panel under the window, which stays as it was; × and Escape close it', async () => {
      const page = s.page;
      assert.equal(await shown(page, '#transformer'), false);
      await page.locator('#transformer-open').focus(); // no focus ring in the window, then or after
      const window = await page.locator('#window').screenshot();
      // Where the window stands on the page (the panel, opened, is scrolled into view).
      const place = (selector) => page.locator(selector).evaluate((e) => {
        const r = e.getBoundingClientRect();
        return { x: r.x + scrollX, y: r.y + scrollY, width: r.width, height: r.height };
      });
      const frame = await place('#window');
      await openPanel(page);
      // Focused on its first input, the whole text selected.
      assert.equal(await page.evaluate(() => document.activeElement.id), 'TrEta');
      assert.deepEqual(await place('#window'), frame);
      await page.mouse.move(5, 5); // off the window (left of it), which the panel may have scrolled under the pointer
      // The window's pixels as they were: but for a few of the first tab's text, which chromium's
      // first screenshots of a page antialias otherwise, the more so on a busy machine.
      const blank = await s.context.newPage();
      const changed = await differing(blank, await page.locator('#window').screenshot(), window);
      await blank.close();
      assert.ok(changed <= 20, `${changed} pixels of the window changed`);
      const panel = await place('#transformer');
      assert.ok(panel.y >= frame.y + frame.height, 'under the window');
      assert.equal(await page.locator('#transformer-caption').textContent(), 'Návrh transformátoru');
      await page.keyboard.press('Escape');
      assert.equal(await shown(page, '#transformer'), false);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'transformer-open');
      await page.keyboard.press('Enter');
      assert.equal(await shown(page, '#transformer'), true);
      await page.locator('#transformer-close').click();
      assert.equal(await shown(page, '#transformer'), false);
      assert.equal(await page.locator('#transformer-open').getAttribute('aria-expanded'), 'false');
      // Ctrl+T, where the browser hands it to the page.
      await page.locator('#Edit1').focus();
      await page.keyboard.press('Control+t');
      assert.equal(await shown(page, '#transformer'), true);
      assert.equal(await page.evaluate(() => document.activeElement.id), 'TrEta');
    });

    test('open, Tab goes from the window\'s last field through the panel to the caption bar, Shift+Tab back', async () => {
      const page = s.page;
      if (!(await shown(page, '#transformer'))) await openPanel(page);
      const focused = () => page.evaluate(() => document.activeElement.id);
      await page.locator('#CorePicker1').focus(); // the first page's last field
      await page.keyboard.press('Tab');
      assert.equal(await focused(), 'transformer-close');
      await page.keyboard.press('Tab');
      assert.equal(await focused(), 'TrEta');
      await page.locator('#transformer-at-umax').focus();
      await page.keyboard.press('Tab');
      const last = await focused();
      assert.ok(last.startsWith('Tr'), last); // the results, read-only, in the Tab order as on a page
      await page.locator('#TrEtaTr').focus();
      await page.keyboard.press('Tab');
      assert.equal(await focused(), 'copy-link');
      await page.keyboard.press('Shift+Tab');
      assert.equal(await focused(), 'TrEtaTr');
      await page.locator('#transformer-close').focus();
      await page.keyboard.press('Shift+Tab');
      assert.equal(await focused(), 'CorePicker1');
    });

    test('typed into η, the results follow after a tick; undo, the arrows and the refusals are the pages\' own', async () => {
      const page = s.page;
      if (!(await shown(page, '#transformer'))) await openPanel(page);
      // The form's own design at η 85 %: Po = (24 V + 0.8 V) · 2 A.
      assert.equal(await value(page, 'TrPo'), dec('49.6'));
      assert.equal(await value(page, 'TrPin'), dec('58.4'));
      await page.locator('#TrEta').focus();
      await page.keyboard.press('Control+a');
      await page.keyboard.type('50');
      assert.equal(await value(page, 'TrEta'), '50');
      assert.equal(await value(page, 'TrPin'), dec('58.4'), 'only after a tick');
      await page.clock.runFor(500);
      assert.equal(await value(page, 'TrPin'), dec('99.2'));
      // In the design's link too.
      assert.match(await page.evaluate(() => location.hash), /TrEta=50(&|$)/);
      const before_ = await h.refusals(page);
      await page.keyboard.type('a');
      assert.equal(await value(page, 'TrEta'), '50');
      assert.equal(await h.refusals(page) - before_, 1);
      await page.keyboard.press('ArrowUp');
      assert.equal(await value(page, 'TrEta'), '51');
      await h.arrow(page, 'TrEta', 'dn').click();
      assert.equal(await value(page, 'TrEta'), '50');
      await page.keyboard.press('Control+z');
      await page.keyboard.press('Control+z');
      await page.keyboard.press('Control+z');
      assert.equal(await value(page, 'TrEta'), '85');
      await page.clock.runFor(500);
      assert.equal(await value(page, 'TrPin'), dec('58.4'));
    });

    test('an input that is no number shows its error sign with the parse message, and no report', async () => {
      const page = s.page;
      if (!(await shown(page, '#transformer'))) await openPanel(page);
      const reports = await page.evaluate(() => window.uc3842Page.reportsShown);
      const ratio = await value(page, 'TrRatio');
      assert.equal(await page.locator('#TrJError').isVisible(), false);
      await h.setText(page, 'TrJ', '4');
      await page.keyboard.type('-');
      await page.clock.runFor(500);
      assert.equal(await page.locator('#TrJError').isVisible(), true);
      const message = await page.locator('#TrJError').getAttribute('title');
      assert.match(message, /'4-' is not a valid floating point value/);
      // The field's description; its message shown in place by a click.
      const described = await page.locator('#TrJ').getAttribute('aria-describedby');
      assert.ok(described.split(' ').includes('TrJError-text'), described);
      await page.locator('#TrJError').click();
      assert.equal(await page.locator('#TrJError-message').isVisible(), true);
      assert.equal(await page.locator('#TrJError-message .sign-message-text').textContent(), message);
      assert.equal(await page.evaluate(() => window.uc3842Page.reportsShown), reports);
      assert.equal(await page.locator('#report').evaluate((d) => d.open), false);
      assert.equal(await value(page, 'TrRatio'), ratio, 'what does not need J is still shown');
      await page.keyboard.press('Backspace');
      await page.clock.runFor(500);
      assert.equal(await page.locator('#TrJError').isVisible(), false);
      assert.equal(await page.locator('#TrJError-message').isVisible(), false);

      // Page 3's error is the page's report, as before; the panel says it in its status line.
      await h.setText(page, 'SpinEdit4', '2-');
      await page.clock.runFor(500);
      assert.equal(await page.locator('#report').evaluate((d) => d.open), true);
      await page.keyboard.press('Escape');
      assert.equal(await shown(page, '#transformer-statusLine'), true);
      assert.ok((await page.locator('#transformer-statusLine').textContent()).length > 0);
      await h.setText(page, 'SpinEdit4', '24');
      await page.clock.runFor(500);
      assert.equal(await shown(page, '#transformer-statusLine'), false);
    });

    test('a core and a material picked fill their fields, and the results follow', async () => {
      const page = s.page;
      if (!(await shown(page, '#transformer'))) await openPanel(page);
      assert.equal(await value(page, 'TrCore'), 'E 32/16/9');
      const ae = await value(page, 'TrAe');
      const np = await value(page, 'TrNp');
      await page.locator('#TrCore').fill('E 42/21/20');
      const option = page.locator('#TrCore-list li', { hasText: 'E 42/21/20' }).first();
      await option.click();
      assert.equal(await value(page, 'TrCore'), 'E 42/21/20');
      assert.notEqual(await value(page, 'TrAe'), ae);
      await page.clock.runFor(500);
      assert.notEqual(await value(page, 'TrNp'), np);
      assert.match(await page.locator('#transformer-windingSpace').textContent(), /E 42\/21\/20/);
      // Enter on a text that one core alone matches.
      await page.locator('#TrCore').fill('E 32/16/9');
      await page.keyboard.press('Enter');
      assert.equal(await value(page, 'TrAe'), ae);

      const materials = await page.locator('#TrMaterial option').allTextContents();
      assert.ok(materials.includes('N87') && materials.length > 3, materials.join());
      assert.equal(await page.locator('#TrMaterial').inputValue(), 'N87');
      const [mu, bsat] = [await value(page, 'TrMu'), await value(page, 'TrBsat')];
      const other = materials.find((m) => m !== 'N87');
      await page.locator('#TrMaterial').selectOption(other);
      assert.ok((await value(page, 'TrMu')) !== mu || (await value(page, 'TrBsat')) !== bsat, other);
      await page.clock.runFor(500);
      assert.equal(await page.locator('#TrMaterial').inputValue(), other);
      await page.locator('#TrMaterial').selectOption('N87');
      assert.deepEqual([await value(page, 'TrMu'), await value(page, 'TrBsat')], [mu, bsat]);
      await page.clock.runFor(500);
    });

    test('the drawing: one period as SVG in its own units, named by its description, at Umin or Umax', async () => {
      const page = s.page;
      if (!(await shown(page, '#transformer'))) await openPanel(page);
      const drawing = page.locator('#transformer-drawing');
      const look = () => drawing.evaluate((svg) => ({
        role: svg.getAttribute('role'),
        viewBox: svg.getAttribute('viewBox'),
        name: svg.getAttribute('aria-label'),
        lines: Array.from(svg.querySelectorAll('polyline'), (l) => l.getAttribute('class')),
        labels: Array.from(svg.querySelectorAll('text'), (t) => t.textContent),
      }));
      const low = await look();
      assert.equal(low.role, 'img');
      assert.equal(low.viewBox, '0 0 640 480');
      assert.match(low.name, /Umin 300 V/);
      for (const kind of ['tr-axis', 'tr-tick', 'tr-primary', 'tr-secondary', 'tr-flux']) assert.ok(low.lines.includes(kind), kind);
      assert.ok(low.labels.some((t) => t.includes('µs')), low.labels.join('|'));
      assert.equal(await page.locator('#transformer-at-umin').getAttribute('aria-pressed'), 'true');
      await page.locator('#transformer-at-umax').click();
      assert.equal(await page.locator('#transformer-at-umax').getAttribute('aria-pressed'), 'true');
      assert.equal(await page.locator('#transformer-at-umin').getAttribute('aria-pressed'), 'false');
      const high = await look();
      assert.match(high.name, /Umax 350 V/);
      assert.notDeepEqual(high.labels, low.labels);
      // Drawn at the size it is given, whatever the pixel ratio: a vector, no bitmap.
      const box = await drawing.boundingBox();
      assert.ok(Math.abs(box.width / box.height - 640 / 480) < 0.02, JSON.stringify(box));
      await page.locator('#transformer-at-umin').click();
      assert.match((await look()).name, /Umin/);
    });

    test('a design check of the panel shows its sign beside its result', async () => {
      const page = s.page;
      if (!(await shown(page, '#transformer'))) await openPanel(page);
      assert.equal(await page.locator('#TrFillSign').isVisible(), false);
      await h.setText(page, 'SpinEdit11', '4000');
      await page.clock.runFor(500);
      assert.equal(await page.locator('#TrFillSign').isVisible(), true);
      const title = await page.locator('#TrFillSign').getAttribute('title');
      assert.ok(title.length > 0);
      assert.equal(await page.locator('#TrFillSign-text').textContent(), title);
      await h.setText(page, 'SpinEdit11', '761');
      await page.clock.runFor(500);
      assert.equal(await page.locator('#TrFillSign').isVisible(), false);
    });
  });
}

describe('390 × 844', () => {
  let s;
  before(async () => {
    s = await h.open(browser, served.url, 'cs-CZ');
    await s.page.setViewportSize({ width: 390, height: 844 });
    await s.page.clock.runFor(500);
  });
  after(async () => {
    assert.deepEqual(s.errors.map(String), []);
    await s.context.close();
  });

  test('one column as wide as the page, each field under its label and large enough to touch; the pairs side by side', async () => {
    const page = s.page;
    await openPanel(page);
    assert.equal(await page.evaluate(() => document.documentElement.scrollWidth), 390, 'nothing wider than the page');
    const box = (selector) => page.locator(selector).boundingBox();
    const label = (name) => box(`label[for="${name}"]`);
    for (const name of ['TrEta', 'TrCore', 'TrAe', 'TrMaterial', 'TrBeta', 'TrPo', 'TrNp', 'TrDeltaT']) {
      const [f, l] = [await box('#' + name), await label(name)];
      assert.ok(f.width >= 340 && f.x + f.width <= 390, `${name} ${JSON.stringify(f)}`);
      assert.ok(f.height >= 36, `${name} ${JSON.stringify(f)}`);
      assert.ok(f.y >= l.y + l.height - 1, `${name} under its label`);
    }
    for (const name of ['TrEta', 'TrAe']) assert.ok((await box('#' + name)).height >= 44, name);
    const up = await box('#TrEta ~ .arrows .arrow.up');
    assert.ok(up.width >= 44 && up.height >= 38, JSON.stringify(up));
    const [low, high] = [await box('#TrDUmin'), await box('#TrDUmax')];
    assert.equal(low.y, high.y);
    assert.ok(low.x + low.width <= high.x && high.x + high.width <= 390);
    for (const selector of ['#transformer-close', '#transformer-at-umin', '#transformer-at-umax']) {
      const b = await box(selector);
      assert.ok(b.height >= 44, selector);
    }
    const drawing = await box('#transformer-drawing');
    assert.ok(drawing.width >= 340, JSON.stringify(drawing));
    // An error sign at the end of its label's row, large enough to touch, its message under it.
    await h.setText(page, 'TrJ', '4-');
    await page.clock.runFor(500);
    const sign = await box('#TrJError');
    const l = await label('TrJ');
    assert.ok(sign.width >= 44 && sign.height >= 44, JSON.stringify(sign));
    assert.ok(sign.x >= l.x + l.width - 1 && sign.x + sign.width <= 390, JSON.stringify([sign, l]));
    await page.locator('#TrJError').click();
    const message = await box('#TrJError-message');
    assert.ok(message.y >= sign.y + sign.height - 1 && message.y + message.height <= (await box('#TrJ')).y + 1, JSON.stringify(message));
    await h.setText(page, 'TrJ', '4');
    await page.clock.runFor(500);
  });
});
