// The page on screens of every size, by touch: from the window's width up it is the desktop window
// as it is; narrower, and zoomed (a browser zoom of 200 % halves the page's width in CSS pixels, as
// the device scale factor does here), one column a page. On each: every field reachable and
// readable, no scrolling sideways, a value typed and stepped by touch, the results shown whole.
'use strict';

const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');

const kWindowWidth = 710;
const cases = [
  // name, CSS width, height, device pixels per CSS pixel
  ['phone 320 × 568', 320, 568, 2],
  ['phone 390 × 844', 390, 844, 3],
  ['600 × 800', 600, 800, 1],
  ['tablet 768 × 1024', 768, 1024, 2],
  ['1280 × 800 at 200 %', 640, 400, 2],
  ['1280 × 800 at 400 %', 320, 200, 4],
];

let browser;
let served;
h.useBrowser((b, s) => {
  browser = b;
  served = s;
});

async function openAt(width, height, scale) {
  const context = await browser.newContext({
    locale: 'cs-CZ', viewport: { width, height }, deviceScaleFactor: scale, hasTouch: true,
  });
  const { page, errors } = await h.pageWithClock(context);
  await page.goto(served.url + 'index.html');
  await page.evaluate(() => window.uc3842Page.ready);
  await page.evaluate(() => { window.uc3842Page.sound = () => true; });
  await page.clock.runFor(500);
  return { context, page, errors };
}

// What of an element is on the screen, and whether it is the element found at its centre (not
// covered by another).
function onScreen(locator) {
  return locator.evaluate((e) => {
    const r = e.getBoundingClientRect();
    const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    return {
      top: r.top, bottom: r.bottom, left: r.left, right: r.right, width: r.width, height: r.height,
      inside: r.top >= 0 && r.left >= 0 && r.bottom <= innerHeight && r.right <= innerWidth,
      reached: hit === e || e.contains(hit),
    };
  });
}

const horizontalScroll = (page) => page.evaluate(() => document.documentElement.scrollWidth - document.documentElement.clientWidth);

for (const [name, width, height, scale] of cases) {
  const narrow = width < kWindowWidth;
  describe(name, () => {
    let s;
    let form;
    before(async () => {
      s = await openAt(width, height, scale);
      form = await s.page.evaluate(() => window.UC3842_FORM);
    });
    after(async () => {
      assert.deepEqual(s.errors, []);
      await s.context.close();
    });

    test(narrow ? 'one column as wide as the page, never scrolled sideways' : 'the window as on the desktop', async () => {
      const page = s.page;
      const win = await onScreen(page.locator('#window'));
      assert.equal(win.width, narrow ? width : kWindowWidth);
      assert.ok(win.left >= 0 && win.right <= width, 'the window within the page\'s width');
      assert.equal(await horizontalScroll(page), 0);
    });

    test('every field with its label reached by scrolling, in tab order, inputs before results', async () => {
      const page = s.page;
      for (const [index, formPage] of form.pages.entries()) {
        await page.locator('.tab').nth(index).tap();
        const byName = new Map(formPage.controls.map((c) => [c.name, c]));
        const tops = [];
        for (const fieldName of formPage.tabOrder) {
          const c = byName.get(fieldName);
          const field = page.locator('#' + fieldName);
          await field.scrollIntoViewIfNeeded();
          const f = await onScreen(field);
          assert.ok(f.inside && f.reached, `${fieldName} on the screen: ${JSON.stringify(f)}`);
          const label = await onScreen(page.locator('#' + c.label));
          assert.ok(label.inside, `${fieldName}'s label ${c.label} beside it`);
          // The text at its normal size at least, and the whole of a result shown.
          const fontSize = await field.evaluate((e) => parseFloat(getComputedStyle(e).fontSize));
          assert.ok(fontSize >= (narrow ? 16 : 11), `${fieldName}: ${fontSize} px`);
          if (c.kind === 'result') {
            assert.notEqual(await field.inputValue(), '');
            if (narrow) assert.ok(await field.evaluate((e) => e.scrollWidth <= e.clientWidth), `${fieldName} whole`);
          } else if (c.kind === 'picker') {
            const b = await onScreen(page.locator(`#${fieldName} + .picker-button`));
            assert.ok(b.inside && b.reached, `${fieldName}'s button`);
            if (narrow) assert.ok(b.width >= 40 && b.height >= 36, `${fieldName}'s button big enough to touch: ${b.width} × ${b.height}`);
          } else {
            for (const which of ['up', 'dn']) {
              const a = await onScreen(h.arrow(page, fieldName, which));
              assert.ok(a.inside && a.reached, `${fieldName}'s ${which} arrow`);
              if (narrow) assert.ok(a.width >= 40 && a.height >= 36, `${fieldName}'s ${which} arrow big enough to touch: ${a.width} × ${a.height}`);
            }
          }
          if (narrow) {
            assert.ok(label.bottom <= f.top + 1 && f.top - label.bottom < 20, `${c.label} over ${fieldName}`);
            tops.push(f.top + (await page.evaluate(() => scrollY)));
          }
        }
        if (narrow) assert.deepEqual(tops, [...tops].sort((a, b) => a - b), 'top to bottom in tab order');
        assert.equal(await horizontalScroll(page), 0);
      }
      await page.locator('.tab').first().tap();
    });

    test('a value typed and stepped by touch, its results shown', async () => {
      const page = s.page;
      const cases_ = [
        // page, input, a result of it, typed at the end, then the up arrow and the down arrow twice
        [0, 'Edit8', 'Edit9', '1', '76401', '76402', '76400'],
        [1, 'SpinEdit7', 'Edit10', '0', '250', '251', '249'],
        [2, 'SpinEdit8', 'Edit23', '5', '8005', '8105', '7905'],
      ];
      for (const [index, input, result, typed, afterTyping, afterUp, afterDown] of cases_) {
        await page.locator('.tab').nth(index).tap();
        await page.locator('#' + input).tap();
        await page.keyboard.press('End');
        await page.keyboard.type(typed);
        assert.equal(await h.text(page, input), afterTyping);
        const before_ = await h.text(page, result);
        await h.arrow(page, input, 'up').tap();
        assert.equal(await h.text(page, input), afterUp);
        await h.arrow(page, input, 'dn').tap();
        await h.arrow(page, input, 'dn').tap();
        assert.equal(await h.text(page, input), afterDown);
        await page.clock.runFor(500);
        assert.notEqual(await h.text(page, result), before_, `${result} recalculated`);
        await page.locator('#' + result).scrollIntoViewIfNeeded();
        assert.ok((await onScreen(page.locator('#' + result))).inside, `${result} read`);
      }
      // A refusal's reason shows under its field, within the page.
      await page.locator('#SpinEdit8').tap();
      await page.keyboard.type('x');
      const tip = page.locator('#SpinEdit8-refusal');
      assert.equal(await tip.isVisible(), true);
      const t = await onScreen(tip);
      const f = await onScreen(page.locator('#SpinEdit8'));
      assert.ok(Math.abs(t.top - f.bottom) <= 2 && t.left >= 0 && t.right <= width, `${JSON.stringify(t)} under ${JSON.stringify(f)}`);
      assert.equal(await horizontalScroll(page), 0);
      await page.locator('.tab').first().tap();
    });
  });
}

test('from the window\'s width up, the window as it is; a pixel narrower, one column', async () => {
  for (const [width, columns] of [[kWindowWidth, false], [kWindowWidth + 2, false], [kWindowWidth - 1, true], [760, false]]) {
    const s = await openAt(width, 600, 1);
    const win = await onScreen(s.page.locator('#window'));
    assert.equal(win.width, columns ? width : kWindowWidth, `at ${width}`);
    assert.equal(await horizontalScroll(s.page), 0, `at ${width}`);
    await s.context.close();
  }
});
