// The design checks' signs and the core pickers of the browser edition, in Debian's chromium: the
// same behaviours that the desktop window's tests check (tests/app/test_signs.cpp,
// test_pickers.cpp), through the real page and its core.
'use strict';

const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const fs = require('node:fs');
const path = require('node:path');
const h = require('./harness');

let browser;
let served;
h.useBrowser((b, s) => {
  browser = b;
  served = s;
});

for (const locale of ['cs-CZ', 'en-US']) {
  describe(locale, () => {
    let s;
    let sep;
    const dec = (t) => t.replace('.', sep.decimal);

    before(async () => {
      s = await h.open(browser, served.url, locale);
      sep = await h.separators(s.page);
    });
    after(async () => {
      assert.deepEqual(s.errors.map(String), []);
      assert.deepEqual(s.foreign, []);
      await s.context.close();
    });

    // The pages' signs (the transformer design panel's have tests of their own).
    const shownSigns = (page) =>
      page.evaluate(() => Array.from(document.querySelectorAll('#window .sign'))
        .filter((e) => !e.hidden).map((e) => e.id.slice(0, -4)).sort());
    // The field's accessible description: the texts its aria-describedby names.
    const description = (page, name) => page.evaluate((n) => {
      const ids = (document.getElementById(n).getAttribute('aria-describedby') || '').split(' ');
      return ids.map((id) => document.getElementById(id)).filter((e) => e && e.className === 'sign-text')
        .map((e) => e.textContent).join('');
    }, name);
    const setAll = async (page, texts) => {
      for (const [name, text] of texts) await h.setText(page, name, text);
    };

    test('each design out of range shows its sign and message, gone when back in range', async () => {
      const page = s.page;
      await page.clock.runFor(500);
      // The form starts at 260 mT, above the 0.19 T of page 2 at 25 kHz.
      assert.deepEqual(await shownSigns(page), ['Edit6']);
      const message = `Sycení 260 mT (orientační max. sycení 191 mT při 25 kHz) je nad orientační mezí sycení pro tuto frekvenci: ztráty v jádře porostou`;
      assert.equal(await page.locator('#Edit6Sign').getAttribute('title'), message);
      assert.equal(await description(page, 'Edit6'), message);
      const inRange = [['Edit6', '150']];
      await setAll(page, inRange);
      await page.clock.runFor(500);
      assert.deepEqual(await shownSigns(page), []);
      assert.equal(await description(page, 'Edit6'), '');
      const cases = [
        [[['Edit6', '300']], ['Edit6']],
        [[['SpinEdit11', '4000']], ['SpinEdit11']],
        [[['SpinEdit10', '13']], ['SpinEdit10']],
        [[['SpinEdit1', '400']], ['SpinEdit1']],
        [[['Edit8', '0'], ['Edit1', '25'], ['Edit2', '12'], ['Edit3', '7'], ['Edit4', '13'], ['Edit5', '5']], ['Edit4']],
        [[['Edit7', '5']], ['Edit7']],
        [[['Edit8', '0']], ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'Edit5']],
        [[['Edit8', '-100']], ['Edit9']],
      ];
      const initial = [['Edit1', '0'], ['Edit2', '0'], ['Edit3', '0'], ['Edit4', '0'], ['Edit5', '0'], ['Edit7', '25'],
        ['Edit8', '7640'], ['Edit6', '150'], ['SpinEdit11', '761'], ['SpinEdit10', '5'], ['SpinEdit1', '300']];
      for (const [texts, shown] of cases) {
        await setAll(page, initial);
        await setAll(page, texts);
        await page.clock.runFor(500);
        assert.deepEqual(await shownSigns(page), shown, JSON.stringify(texts));
        for (const name of shown) {
          const title = await page.locator(`#${name}Sign`).getAttribute('title');
          assert.notEqual(title, '');
          assert.equal(await description(page, name), title);
          assert.equal(await page.locator(`#${name}Sign`).isVisible(), await page.locator('#' + name).isVisible());
        }
      }
      await setAll(page, initial);
      await page.clock.runFor(500);
      assert.deepEqual(await shownSigns(page), []);
      assert.equal(await page.evaluate(() => window.uc3842Page.reportsShown), 0);
    });

    test('a sign stands where the desktop puts it, over no control', async () => {
      const page = s.page;
      const overlaps = await page.evaluate(() => {
        const found = [];
        for (const p of window.UC3842_FORM.pages) {
          const others = p.controls.filter((c) => c.kind !== 'sign');
          for (const sign of p.controls.filter((c) => c.kind === 'sign')) {
            const [x, y, w, hh] = sign.rect;
            for (const o of others) {
              const [ox, oy, ow, oh] = o.rect;
              if (x < ox + ow && ox < x + w && y < oy + oh && oy < y + hh) found.push(sign.name + ' ' + o.name);
            }
            const e = document.getElementById(sign.name);
            if (e.style.left !== x + 'px' || e.style.top !== y + 'px') found.push(sign.name + ' placed elsewhere');
          }
        }
        return found;
      });
      assert.deepEqual(overlaps, []);
    });

    test('typing narrows the picker, the keyboard picks, the fields fill and the next tick computes', async () => {
      const page = s.page;
      await h.showPage(page, 0);
      await page.locator('#CorePicker1').focus();
      await page.keyboard.type('25');
      const options = page.locator('#CorePicker1-list li');
      assert.equal(await options.count(), 7);
      for (const t of await options.allTextContents()) assert.match(t, /^E 25/);
      await page.keyboard.press('ArrowDown');
      await page.keyboard.press('Enter');
      assert.equal(await h.text(page, 'CorePicker1'), 'E 25/13/7');
      assert.equal(await page.locator('#CorePicker1-list').isVisible(), false);
      const filled = [['Edit1', '25.05'], ['Edit2', '12.55'], ['Edit3', '7.2'], ['Edit4', '8.95'], ['Edit5', '5.325'], ['Edit8', '0']];
      for (const [name, text] of filled) assert.equal(await h.text(page, name), dec(text), name);
      await page.clock.runFor(500);
      assert.equal(await h.text(page, 'Edit9'), dec('30.0')); // as the desktop shows it for the same texts
      // Each fill is one undo step of its field.
      await page.locator('#Edit8').focus();
      await page.keyboard.press('Control+z');
      assert.equal(await h.text(page, 'Edit8'), '7640');
      // A filled field edited by hand: the picker shows no core.
      assert.equal(await h.text(page, 'CorePicker1'), '');
      await page.keyboard.press('Control+y');
      await page.clock.runFor(500);
      assert.equal(await h.text(page, 'CorePicker1'), ''); // and stays so
    });

    test('the mouse picks from the whole list; a text of no core gives way on leaving', async () => {
      const page = s.page;
      await h.showPage(page, 1);
      await page.locator('#CorePicker2 ~ .picker-button').first().click();
      const options = page.locator('#CorePicker2-list li');
      assert.equal(await options.count(), 93);
      await options.filter({ hasText: /^E 42\/21\/15$/ }).click();
      assert.equal(await h.text(page, 'CorePicker2'), 'E 42/21/15');
      assert.equal(await h.text(page, 'Edit11'), dec('97.4'));
      assert.equal(await h.text(page, 'SpinEdit12'), dec('178.1'));
      await page.locator('#CorePicker2').fill('xyz');
      await page.keyboard.press('Tab');
      assert.equal(await h.text(page, 'CorePicker2'), 'E 42/21/15');
      // Enter on a text that matches one core alone.
      await page.locator('#CorePicker2').fill('ef25');
      await page.keyboard.press('Enter');
      assert.equal(await h.text(page, 'CorePicker2'), 'E 25/13/7');
      assert.equal(await h.text(page, 'Edit11'), dec('57.8'));
      await h.showPage(page, 0);
    });

    test('a design opened that is no longer the core shows no core at once, the picker focused or not', async () => {
      const page = s.page;
      for (const focused of [true, false]) {
        await h.showPage(page, 1);
        await page.locator('#CorePicker2').fill('ef25');
        await page.keyboard.press('Enter');
        assert.equal(await h.text(page, 'CorePicker2'), 'E 25/13/7');
        if (!focused) await page.locator('#Edit6').focus();
        await page.evaluate((edit) => new Promise((resolve) => {
          window.addEventListener('hashchange', resolve, { once: true });
          location.hash = '#uc3842-design=1&Edit11=' + edit;
        }), focused ? '90' : '91');
        assert.equal(await h.text(page, 'Edit11'), focused ? '90' : '91');
        assert.equal(await h.text(page, 'CorePicker2'), '', focused ? 'focused' : 'not focused');
      }
      await h.showPage(page, 0);
    });

    test('Ctrl+Z elsewhere than in a picker leaves what was typed there', async () => {
      const page = s.page;
      await h.showPage(page, 0);
      await page.locator('#CorePicker1').focus();
      await page.keyboard.type('ef25');
      await page.keyboard.press('Enter');
      await page.keyboard.type('8+-');
      await h.showPage(page, 0); // on the tab button: the text that picked nothing gave way
      assert.equal(await h.text(page, 'CorePicker1'), 'E 25/13/7');
      for (const key of ['Control+z', 'Control+y']) {
        await page.keyboard.press(key);
        assert.equal(await h.text(page, 'CorePicker1'), 'E 25/13/7', key);
        assert.equal(await page.evaluate(() => document.getElementById('CorePicker1-list').hidden), true, key);
      }
    });
  });
}

// With no design check active, each page looks as it did before the checks and the core pickers,
// pixel for pixel outside the pickers and their labels: tests/data/screens/web-page*.png are the
// pages of commit 887da56's browser edition in the same state (en-US, page 2 at 150 mT, one
// recalculation, no focus, the pointer off the window).
test('with no check active each page is as before', async () => {
  const s = await h.open(browser, served.url, 'en-US');
  const page = s.page;
  // The pictures are compared in a blank page: the calculator's own policy lets it decode no
  // picture from the test.
  const blank = await s.context.newPage();
  await h.setText(page, 'Edit6', '150');
  await page.clock.runFor(500);
  for (let i = 0; i < 3; ++i) {
    await h.showPage(page, i);
    await page.evaluate(() => document.activeElement.blur());
    await page.mouse.move(790, 510);
    const now = await page.locator('#window').screenshot();
    const before = fs.readFileSync(path.join(h.root, 'tests', 'data', 'screens', `web-page${i + 1}.png`));
    const form = await page.evaluate(() => window.UC3842_FORM.pages);
    const counts = await blank.evaluate(async ([a, b, index, pages]) => {
      const pixels = async (base64) => {
        const bitmap = await createImageBitmap(await (await fetch('data:image/png;base64,' + base64)).blob());
        const canvas = document.createElement('canvas');
        canvas.width = bitmap.width;
        canvas.height = bitmap.height;
        const context = canvas.getContext('2d');
        context.drawImage(bitmap, 0, 0);
        return context.getImageData(0, 0, bitmap.width, bitmap.height);
      };
      const [x, y] = [await pixels(a), await pixels(b)];
      if (x.width !== y.width || x.height !== y.height) return { size: false };
      // The picker and its label, new on pages 1 and 2.
      const p = pages[index];
      const names = new Set(p.controls.filter((c) => c.kind === 'picker').flatMap((c) => [c.name, c.label]));
      const added = p.controls.filter((c) => names.has(c.name))
        .map((c) => [p.rect[0] + c.rect[0], p.rect[1] + c.rect[1], c.rect[2], c.rect[3]]);
      const inAdded = (px, py) => added.some(([l, t, w, hh]) => px >= l && px < l + w && py >= t && py < t + hh);
      let differing = 0;
      let inPicker = 0;
      for (let k = 0; k < x.data.length; k += 4) {
        if (x.data[k] === y.data[k] && x.data[k + 1] === y.data[k + 1] && x.data[k + 2] === y.data[k + 2]) continue;
        const px = (k / 4) % x.width;
        const py = Math.floor(k / 4 / x.width);
        if (inAdded(px, py)) ++inPicker;
        else ++differing;
      }
      return { size: true, differing, inPicker };
    }, [now.toString('base64'), before.toString('base64'), i, form]);
    // For a look changed on purpose: the new picture, to take the old one's place.
    if (!counts.size || counts.differing !== 0) fs.writeFileSync(path.join(h.root, 'build-web', `screen-web-page${i + 1}.png`), now);
    assert.equal(counts.size, true);
    assert.equal(counts.differing, 0, `page ${i + 1}`);
    assert.equal(counts.inPicker > 0, i < 2, `page ${i + 1}`); // the picker shows where it is new
  }
  assert.deepEqual(s.errors.map(String), []);
  await s.context.close();
});
