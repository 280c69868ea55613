// The design checks' signs and the core pickers of the browser edition, in Debian's chromium: the
// same behaviours that the desktop window's tests check (tests/app/test_signs.cpp,
// test_pickers.cpp), through the real page and its core.
'use strict';

const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const h = require('./harness');

let browser;
let served;
before(async () => {
  browser = await h.launch();
  served = await h.serve();
});
after(async () => {
  await browser?.close();
  served?.server.close();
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

    const shownSigns = (page) =>
      page.evaluate(() => Array.from(document.querySelectorAll('.sign'))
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
      const message = `Sycení 260 mT je nad orientačním max. sycením 191 mT při 25 kHz: jádro se přesytí`;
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
      assert.equal(await options.count(), 94);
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
  });
}
