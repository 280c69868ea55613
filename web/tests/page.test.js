// The browser edition in Debian's chromium, under a Czech and an English locale: the same
// behaviours that the desktop window's tests check, through the real page and its core.
'use strict';

const { describe, test, before, after } = require('node:test');
const assert = require('node:assert/strict');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const h = require('./harness');
const shared = require('./shared-cases');

// What the desktop shows after its first recalculation of the initial inputs, with "." for the
// decimal separator in force and "_" for the thousands separator.
const kDefaultResults = shared.defaultResults();
const kPageCaptions = ['Výkon trafa', 'Sycení jádra', 'Flyback s UC3842'];

let browser;
let served;
h.useBrowser((b, s) => {
  browser = b;
  served = s;
});

for (const locale of ['cs-CZ', 'en-US']) {
  describe(locale, () => {
    let s; // page, context
    let sep; // {decimal, thousands}
    // In a case passed through local(), "," stands for the decimal separator in force and "_" for
    // the thousands separator.
    const local = (t) => t.replace(/[,_]/g, (c) => (c === ',' ? sep.decimal : sep.thousands));
    const dec = (t) => t.replace('.', sep.decimal).replace('_', sep.thousands);

    before(async () => {
      s = await h.open(browser, served.url, locale);
      sep = await h.separators(s.page);
    });
    after(async () => {
      assert.deepEqual(s.errors.map(String), []);
      assert.deepEqual(s.foreign, []);
      await s.context.close();
    });

    test('the separators come from the locale', () => {
      const expected = { 'cs-CZ': { decimal: ',', thousands: '\u00a0' }, 'en-US': { decimal: '.', thousands: ',' } }[locale];
      assert.deepEqual(sep, expected);
    });

    test('every result shows "0" until the first tick, which fills it as the desktop does', async () => {
      const page = s.page;
      for (const name of Object.keys(kDefaultResults)) assert.equal(await h.text(page, name), '0', name);
      await page.clock.runFor(500);
      for (const [name, shown] of Object.entries(kDefaultResults)) {
        assert.equal(await h.text(page, name), dec(shown), name);
      }
    });

    test('three pages with their captions; a page change keeps every field; Ctrl+Tab wraps', async () => {
      const page = s.page;
      assert.deepEqual(await page.locator('.tab').allTextContents(), kPageCaptions);
      const texts = () => page.evaluate(() => Array.from(document.querySelectorAll('.field'), (f) => f.value));
      const before_ = await texts();
      const shown = async () => (await page.locator('.tab[aria-selected="true"]').textContent());
      const cases = [
        [0, 'Control+Tab', 1],
        [1, 'Control+Tab', 2],
        [2, 'Control+Tab', 0], // from the third page to the first
        [0, 'Control+Shift+Tab', 2], // and back
        [2, 'Control+Shift+Tab', 1],
      ];
      for (const [from, key, to] of cases) {
        await h.showPage(page, from);
        await page.locator('#' + ['Edit1', 'Edit6', 'SpinEdit1'][from]).focus();
        await page.keyboard.press(key);
        assert.equal(await shown(), kPageCaptions[to], `${key} on ${kPageCaptions[from]}`);
        // The focus stays on the tab buttons, as a click would leave it.
        assert.equal(await page.evaluate(() => document.activeElement.getAttribute('role')), 'tab');
        assert.equal(await page.locator('.page:not([hidden])').count(), 1);
      }
      assert.deepEqual(await texts(), before_);
      await h.showPage(page, 0);
    });

    test('the arrow keys on the tab buttons go to the next page, none past either end, as on the desktop', async () => {
      const page = s.page;
      const shown = () => page.locator('.tab[aria-selected="true"]').textContent();
      const cases = [[0, 'ArrowRight', 1], [1, 'ArrowRight', 2], [2, 'ArrowRight', 2], [2, 'ArrowLeft', 1], [0, 'ArrowLeft', 0]];
      for (const [from, key, to] of cases) {
        await h.showPage(page, from);
        await page.keyboard.press(key);
        assert.equal(await shown(), kPageCaptions[to], `${key} on ${kPageCaptions[from]}`);
        assert.equal(await page.evaluate(() => document.activeElement.getAttribute('role')), 'tab');
      }
      await h.showPage(page, 0);
    });

    test('Tab goes from the tab buttons through the shown page\'s fields in their order', async () => {
      const page = s.page;
      const orders = [
        // The core picker after the page's fields.
        ['Edit1', 'Edit2', 'Edit3', 'Edit4', 'Edit5', 'Edit7', 'Edit8', 'Edit9', 'CorePicker1'],
        ['Edit6', 'Edit11', 'Edit12', 'Edit13', 'SpinEdit12', 'SpinEdit7', 'Edit10', 'Edit14', 'Edit18', 'Edit24', 'CorePicker2'],
      ];
      for (const [index, order] of orders.entries()) {
        await h.showPage(page, index); // the focus on the tab button
        const seen = [];
        for (let k = 0; k < order.length; ++k) {
          await page.keyboard.press('Tab');
          seen.push(await page.evaluate(() => document.activeElement.id));
        }
        assert.deepEqual(seen, order);
      }
      await h.showPage(page, 0);
    });

    test('from the last field Tab goes through the caption bar\'s controls and back to the window; Shift+Tab the other way', async () => {
      const page = s.page;
      const focused = () => page.evaluate(() => {
        const e = document.activeElement;
        return e.getAttribute('role') === 'tab' ? 'tab ' + e.textContent : e.id || e.textContent;
      });
      const walk = async (key, count) => {
        const seen = [];
        for (let k = 0; k < count; ++k) {
          await page.keyboard.press(key);
          seen.push(await focused());
        }
        return seen;
      };
      const bar = ['copy-link', 'open-design', 'transformer-open', 'Licence'];
      for (const [index, first, last] of [[0, 'Edit1', 'CorePicker1'], [1, 'Edit6', 'CorePicker2'], [2, 'SpinEdit1', 'Edit22']]) {
        await h.showPage(page, index);
        const tab = 'tab ' + kPageCaptions[index];
        await page.locator('#' + last).focus();
        assert.deepEqual(await walk('Tab', bar.length + 2), [...bar, tab, first], kPageCaptions[index]);
        assert.deepEqual(await walk('Shift+Tab', bar.length + 2), [tab, ...[...bar].reverse(), last], kPageCaptions[index]);
        // Back in the last field, its whole text selected, as Tab would enter it.
        assert.equal(await page.locator('#' + last).evaluate((i) => i.selectionEnd - i.selectionStart), await page.locator('#' + last).evaluate((i) => i.value.length));
      }
      await h.showPage(page, 0);
    });

    test('every field is named by its label, as the desktop names it', async () => {
      const page = s.page;
      const fields = await page.evaluate(() => window.UC3842_FORM.pages.flatMap((p, i) =>
        p.controls.filter((c) => c.kind === 'input' || c.kind === 'result').map((c) => [i, c.name, c.accessibleName, c.kind])));
      assert.equal(fields.length, 36);
      for (const [index, name, accessibleName, kind] of fields) {
        await h.showPage(page, index);
        const byName = page.getByRole('textbox', { name: accessibleName, exact: true });
        assert.equal(await byName.getAttribute('id'), name, accessibleName);
        assert.equal(await byName.evaluate((e) => e.readOnly), kind === 'result');
      }
      await h.showPage(page, 0);
    });

    test('the key filter takes digits, signs and the decimal separator, refusing the rest', async () => {
      const page = s.page;
      const cases = [
        // typed, the text of a field that held "65", refusals
        ['7', '657', 0],
        ['-', '65-', 0],
        ['+', '65+', 0],
        ['a', '65', 1],
        [' ', '65', 1],
        ['e', '65', 1],
        [local(','), local('65,'), 0], // the decimal separator in force
        ['a1b2', '6512', 2], // a mixed text keeps what it may
      ];
      for (const [typed, expected, refused] of cases) {
        await h.setText(page, 'Edit1', '65');
        const before_ = await h.refusals(page);
        await page.keyboard.type(typed);
        assert.equal(await h.text(page, 'Edit1'), expected, JSON.stringify(typed));
        assert.equal(await h.refusals(page) - before_, refused, JSON.stringify(typed));
      }
      // A text committed at once (an input method's, a dictation's) keeps what the filter takes.
      await h.setText(page, 'Edit1', '65');
      let before_ = await h.refusals(page);
      await page.keyboard.insertText('1x2 3');
      assert.equal(await h.text(page, 'Edit1'), '65123');
      assert.equal(await h.refusals(page) - before_, 2);
      // The other mark: a decimal mark unless it is the thousands separator.
      const other = sep.decimal === ',' ? '.' : ',';
      await h.setText(page, 'Edit1', '65');
      await page.keyboard.type(other);
      assert.equal(await h.text(page, 'Edit1'), other === sep.thousands ? '65' : '65' + sep.decimal);
      // The keypad's decimal key gives the decimal separator whatever it types.
      await h.setText(page, 'Edit1', '65');
      await h.press(page, 'Shift+NumpadDecimal'); // the key's own code with its "."
      assert.equal(await h.text(page, 'Edit1'), '65' + sep.decimal);
      // With NumLock off the key is Delete, and the key after it types as itself.
      await h.setText(page, 'Edit1', '65');
      await page.keyboard.press('Home');
      await h.press(page, 'NumpadDecimal');
      assert.equal(await h.text(page, 'Edit1'), '5');
      await page.keyboard.type('7');
      assert.equal(await h.text(page, 'Edit1'), '75');
    });

    test('Enter does nothing but the refusal, whose reason shows under the field for 4 s', async () => {
      const page = s.page;
      await h.setText(page, 'Edit1', '12');
      const before_ = await h.refusals(page);
      await page.keyboard.press('Enter');
      assert.equal(await h.text(page, 'Edit1'), '12');
      assert.equal(await h.refusals(page) - before_, 1);
      const tip = page.locator('#Edit1-refusal');
      assert.equal(await tip.isVisible(), true);
      assert.equal(await tip.textContent(), shared.refusalText('Enter'));
      // Named to a screen reader as the field's description (with a design check's message).
      assert.equal((await page.locator('#Edit1').getAttribute('aria-describedby')).split(' ')[0], 'Edit1-refusal');
      // A refusal while it shows changes its text and starts its time again.
      await page.clock.runFor(3000);
      await page.keyboard.type('a');
      assert.equal(await tip.textContent(), shared.refusalText('Character', 'a', sep.decimal));
      await page.clock.runFor(3900);
      assert.equal(await tip.isVisible(), true);
      await page.clock.runFor(200);
      assert.equal(await tip.isVisible(), false);
      // It goes when the focus leaves the field.
      await page.keyboard.type('x');
      assert.equal(await tip.isVisible(), true);
      await page.keyboard.press('Tab');
      assert.equal(await tip.isVisible(), false);
    });

    test('where no sound is heard, a refusal flashes the field\'s frame for 150 ms', async () => {
      const page = s.page;
      await h.setText(page, 'Edit1', '1');
      const flashing = () => page.locator('#Edit1').evaluate((e) => e.classList.contains('flash'));
      await page.keyboard.type('a');
      assert.equal(await flashing(), false, 'heard: no flash');
      await page.evaluate(() => { window.uc3842Page.sound = () => false; });
      await page.keyboard.type('a');
      assert.equal(await flashing(), true);
      await page.clock.runFor(149);
      assert.equal(await flashing(), true);
      await page.clock.runFor(1);
      assert.equal(await flashing(), false);
      await page.evaluate(() => { window.uc3842Page.sound = () => true; });
      await page.keyboard.press('Tab');
    });

    test('Up and Down keys and the arrows step the text\'s value', async () => {
      const page = s.page;
      const cases = [
        // field, text, up, down
        ['Edit1', '41', '41', '42', '40'],
        ['Edit1', 'abc', 'abc', '1', '-1'],
        ['Edit1', '0', '0', '1', '-1'], // never clamped
        ['Edit1', '007', '007', '8', '6'],
        ['Edit1', ' 7', ' 7', '8', '6'],
        ['SpinEdit8', '50', '50', '150', '-50'],
        ['SpinEdit8', '800', '800', '900', '700'],
        ['Edit1', '12,8', local('12,8'), local('13,8'), local('11,8')],
        ['Edit1', '99999999999999999', '99999999999999999', '100000000000000000', '99999999999999998'],
        ['Edit1', '2147483647', '2147483647', '2147483648', '2147483646'], // past 32 bits, exactly
      ];
      for (const [name, , text, up, down] of cases) {
        const index = name === 'SpinEdit8' ? 2 : 0;
        await h.showPage(page, index);
        await h.setText(page, name, text);
        await page.keyboard.press('ArrowUp');
        assert.equal(await h.text(page, name), up, `Up on ${text}`);
        await h.setText(page, name, text);
        await page.keyboard.press('Shift+ArrowDown'); // modifiers are not looked at
        assert.equal(await h.text(page, name), down, `Down on ${text}`);
        await h.setText(page, name, text);
        await h.arrow(page, name, 'up').click();
        assert.equal(await h.text(page, name), up, `up arrow on ${text}`);
      }
      await h.showPage(page, 0);
    });

    test('an arrow: a click steps once at the release; held, after 400 ms and every 100 ms', async () => {
      const page = s.page;
      const up = h.arrow(page, 'Edit2', 'up');
      const at = await h.center(up);
      const cases = [
        // held for, steps
        [0, 1],
        [399, 1],
        [400, 2],
        [950, 7], // 400, 500, ... 900 and the release
      ];
      for (const [held, steps] of cases) {
        await h.setText(page, 'Edit2', '0');
        await page.mouse.move(at.x, at.y);
        await page.mouse.down();
        assert.equal(await up.evaluate((e) => e.classList.contains('down')), true, 'drawn pressed');
        if (held) await page.clock.runFor(held);
        await page.mouse.up();
        assert.equal(await h.text(page, 'Edit2'), String(steps), `held ${held} ms`);
      }
    });

    test('an arrow: off it the repeat pauses, and a release there gives no step', async () => {
      const page = s.page;
      const down = h.arrow(page, 'Edit2', 'dn');
      const at = await h.center(down);
      await h.setText(page, 'Edit2', '10');
      await page.mouse.move(at.x, at.y);
      await page.mouse.down();
      await page.clock.runFor(450); // one step
      await page.mouse.move(at.x + 60, at.y + 60);
      assert.equal(await down.evaluate((e) => e.classList.contains('down')), false, 'drawn up while off');
      await page.clock.runFor(500); // none
      assert.equal(await h.text(page, 'Edit2'), '9');
      await page.mouse.move(at.x, at.y);
      await page.clock.runFor(100); // steps resume
      assert.equal(await h.text(page, 'Edit2'), '8');
      await page.mouse.move(at.x + 60, at.y + 60);
      await page.mouse.up();
      assert.equal(await h.text(page, 'Edit2'), '8');
    });

    test('the arrows are named buttons that a screen reader can press, outside the Tab order', async () => {
      const page = s.page;
      await h.setText(page, 'Edit3', '5');
      const up = page.getByRole('button', { name: 'Nahoru' }).nth(2); // Edit3's
      await up.evaluate((e) => e.click()); // an activation with no mouse
      assert.equal(await h.text(page, 'Edit3'), '6');
      await page.getByRole('button', { name: 'Dolů' }).nth(2).evaluate((e) => e.click());
      assert.equal(await h.text(page, 'Edit3'), '5');
      assert.equal(await up.evaluate((e) => e.tabIndex), -1);
    });

    test('an arrow: the right and middle buttons do nothing; the left moves the focus in', async () => {
      const page = s.page;
      await h.setText(page, 'Edit3', '5');
      await page.locator('.tab').first().focus();
      for (const button of ['right', 'middle']) {
        await h.arrow(page, 'Edit3', 'up').click({ button });
        assert.equal(await h.text(page, 'Edit3'), '5', button);
      }
      assert.notEqual(await page.evaluate(() => document.activeElement.id), 'Edit3');
      const at = await h.center(h.arrow(page, 'Edit3', 'up'));
      await page.mouse.move(at.x, at.y);
      await page.mouse.down();
      assert.equal(await page.evaluate(() => document.activeElement.id), 'Edit3');
      await page.mouse.up();
      assert.equal(await h.text(page, 'Edit3'), '6');
    });

    test('paste through the clipboard: one line, as copied unless the whole text is a grouping', async () => {
      const page = s.page;
      const cases = [
        // only under, the field's text (all of it selected, or the caret at its end), clipboard,
        // text after, refusals
        [null, '0', true, 'abc', 'abc', 0],
        [null, '0', true, ' 2.5e3 ', ' 2.5e3 ', 0],
        [null, '0', true, '12\r\n', '12', 0],
        [null, '5000', true, '\n1234', '1234', 0], // the one line that is not blank
        [null, '5000', true, '12\n34', '5000', 1], // two lines: refused whole
        [null, '0', true, '7\u20288', '0', 1],
        [null, '0', true, local('1_234,5\n2_000'), '0', 1],
        [null, '0', true, '', '0', 1], // no text
        [null, '0', true, local('3_380'), '3380', 0],
        [null, '0', true, local('3_380 V'), local('3_380 V'), 0],
        // A grouping beside other characters would make another number: it goes in as copied.
        ['en-US', '0.', false, '1,000', '0.1,000', 0],
        [null, '1000', false, '2,000', '10002,000', 0],
        ['en-US', '0', true, '0,470', '0,470', 0],
        // Any space groups where the thousands separator is a space.
        ['cs-CZ', '0', true, '1 234,5', '1234,5', 0],
        ['cs-CZ', '0', true, '1\u202F234,5', '1234,5', 0],
        ['cs-CZ', '0', true, '1\u00A0234,5', '1234,5', 0],
      ];
      for (const [only, text, selected, clip, expected, refused] of cases) {
        if (only && only !== locale) continue;
        await h.setText(page, 'Edit4', text);
        if (selected) await page.evaluate(() => document.getElementById('Edit4').select());
        await page.evaluate((t) => navigator.clipboard.writeText(t), clip);
        const before_ = await h.refusals(page);
        await page.keyboard.press('Control+V');
        assert.equal(await h.text(page, 'Edit4'), expected, JSON.stringify(clip));
        assert.equal(await h.refusals(page) - before_, refused, JSON.stringify(clip));
      }
      // A cut takes the selection to the clipboard.
      await h.setText(page, 'Edit4', '987');
      await page.evaluate(() => document.getElementById('Edit4').setSelectionRange(1, 3));
      await page.keyboard.press('Control+X');
      assert.equal(await h.text(page, 'Edit4'), '9');
      assert.equal(await page.evaluate(() => navigator.clipboard.readText()), '87');
      // Pasted into a text as a part of it, and undone in one step.
      await h.setText(page, 'Edit4', '1');
      await page.evaluate((t) => navigator.clipboard.writeText(t), local('3_380'));
      await page.keyboard.press('Control+V');
      assert.equal(await h.text(page, 'Edit4'), '13380');
      await page.keyboard.press('Control+Z');
      assert.equal(await h.text(page, 'Edit4'), '1');
    });

    test('the text takes up to its limit; a longer paste or a key past it is refused', async () => {
      const page = s.page;
      const limit = 16384;
      const half = '7'.repeat(limit / 2);
      await h.setText(page, 'Edit5', half);
      await page.evaluate((t) => navigator.clipboard.writeText(t), half);
      await page.keyboard.press('Control+V'); // exactly the limit
      assert.equal((await h.text(page, 'Edit5')).length, limit);
      let before_ = await h.refusals(page);
      await page.keyboard.type('1');
      assert.equal((await h.text(page, 'Edit5')).length, limit);
      assert.equal(await h.refusals(page) - before_, 1);
      assert.equal(await page.locator('#Edit5-refusal').textContent(), shared.refusalText('TooLong'));

      await h.setText(page, 'Edit5', '12');
      await page.evaluate((t) => navigator.clipboard.writeText(t), '9'.repeat(limit - 1));
      before_ = await h.refusals(page);
      await page.keyboard.press('Control+V'); // refused whole
      assert.equal(await h.text(page, 'Edit5'), '12');
      assert.equal(await h.refusals(page) - before_, 1);
      await h.setText(page, 'Edit5', '0');
    });

    test('long edits leave no undo steps; short ones are undone', async () => {
      const page = s.page;
      const cases = [
        // pasted over a selected "0", undone gives
        ['5'.repeat(1023), '0'], // with its undo step
        ['5'.repeat(1025), null], // without: the history is gone, Ctrl+Z changes nothing
      ];
      for (const [clip, undone] of cases) {
        await h.setText(page, 'Edit5', '0');
        await page.evaluate(() => document.getElementById('Edit5').select());
        await page.evaluate((t) => navigator.clipboard.writeText(t), clip);
        await page.keyboard.press('Control+V');
        assert.equal(await h.text(page, 'Edit5'), clip);
        await page.keyboard.press('Control+Z');
        assert.equal(await h.text(page, 'Edit5'), undone === null ? clip : undone, `${clip.length} pasted`);
      }
      // Cutting one: copied whole, removed, and no undo step.
      await h.setText(page, 'Edit5', '5'.repeat(1000) + '6'.repeat(1100));
      await page.evaluate(() => document.getElementById('Edit5').setSelectionRange(1000, 2100));
      await page.keyboard.press('Control+X');
      assert.equal(await h.text(page, 'Edit5'), '5'.repeat(1000));
      assert.equal(await page.evaluate(() => navigator.clipboard.readText()), '6'.repeat(1100));
      await page.keyboard.press('Control+Z');
      assert.equal(await h.text(page, 'Edit5'), '5'.repeat(1000));
      // Removing a long selection: no undo step either, and the caret where it was.
      await h.setText(page, 'Edit5', '5'.repeat(2000));
      await page.evaluate(() => document.getElementById('Edit5').setSelectionRange(2, 1500));
      await page.keyboard.press('Delete');
      assert.equal(await h.text(page, 'Edit5'), '5'.repeat(502));
      assert.equal(await page.evaluate(() => document.getElementById('Edit5').selectionStart), 2);
      await page.keyboard.press('Control+Z');
      assert.equal(await h.text(page, 'Edit5'), '5'.repeat(502));
      await h.setText(page, 'Edit5', '0');
    });

    test('the undo budget: past 4096 characters changed the history goes', async () => {
      const page = s.page;
      const cases = [
        // pastes of 1000 characters, whether Ctrl+Z then undoes anything
        [4, true], // 4000 changed
        [5, false], // 5000 changed: the history is gone
      ];
      for (const [pastes, undone] of cases) {
        await h.setText(page, 'Edit5', '');
        await page.evaluate((t) => navigator.clipboard.writeText(t), '1'.repeat(1000));
        for (let k = 0; k < pastes; ++k) await page.keyboard.press('Control+V');
        assert.equal((await h.text(page, 'Edit5')).length, pastes * 1000);
        await page.keyboard.press('Control+Z');
        assert.equal((await h.text(page, 'Edit5')).length < pastes * 1000, undone, `${pastes} pastes`);
      }
      // A run of steps is one undo step: after any number of them, typing can still be undone.
      await h.setText(page, 'Edit5', '0');
      for (let k = 0; k < 300; ++k) await page.keyboard.press('ArrowUp');
      assert.equal(await h.text(page, 'Edit5'), '300');
      await page.keyboard.type('5');
      await page.keyboard.press('Control+Z');
      assert.equal(await h.text(page, 'Edit5'), '300');
      await h.setText(page, 'Edit5', '0');
    });

    test('undo and redo bring back only texts the field held, and only in the field they are in', async () => {
      const page = s.page;
      await h.setText(page, 'Edit1', '5');
      const cases = [
        // key, the text after it
        ['Control+A', '5'],
        ['Backspace', ''],
        ['1', '1'],
        ['2', '12'],
        ['ArrowUp', '13'],
        ['Control+Z', '12'],
        ['Control+Z', ''],
        ['Control+Z', '5'],
        ['Control+Z', '5'], // nothing more to undo
        ['Control+Y', ''],
        ['Control+Shift+Z', '12'],
        ['Control+Y', '13'],
        ['Control+Y', '13'], // nothing more to redo
      ];
      for (const [key, expected] of cases) {
        await page.keyboard.press(key);
        assert.equal(await h.text(page, 'Edit1'), expected, key);
      }
      // Each field its own history: an undo in one never changes another.
      await h.setText(page, 'Edit2', '3');
      await page.keyboard.type('4');
      await page.keyboard.press('Control+Z');
      await page.keyboard.press('Control+Z');
      assert.deepEqual([await h.text(page, 'Edit1'), await h.text(page, 'Edit2')], ['13', '3']);
      await page.locator('#Edit1').focus();
      await page.keyboard.press('Control+Z');
      assert.deepEqual([await h.text(page, 'Edit1'), await h.text(page, 'Edit2')], ['12', '3']);
      await h.setText(page, 'Edit1', '0');
      await h.setText(page, 'Edit2', '0');
    });

    test('each kind of beforeinput is translated for the control, and none edits the field by itself', async () => {
      const page = s.page;
      const cases = [
        // the field's text, the caret, inputType, its data, text after, refusals
        ['12 34', 5, 'deleteWordBackward', null, '12 ', 0],
        ['12 34', 0, 'deleteWordForward', null, '34', 0],
        ['1234', 2, 'deleteSoftLineBackward', null, '34', 0],
        ['1234', 2, 'deleteHardLineForward', null, '12', 0],
        ['1234', 2, 'deleteContentForward', null, '124', 0],
        ['1234', 2, 'insertReplacementText', '5', '12534', 0],
        ['1234', 2, 'insertFromPaste', '5\n6', '1234', 1], // a paste without its own event
        ['1234', 2, 'insertLineBreak', null, '1234', 1],
        ['1234', 2, 'insertFromDrop', '5', '1234', 1], // a drop is refused
        ['1234', 2, 'deleteByDrag', null, '1234', 0],
        ['1234', 2, 'formatBold', null, '1234', 0],
      ];
      for (const [text, caret, inputType, data, expected, refused] of cases) {
        await h.setText(page, 'Edit1', text);
        const before_ = await h.refusals(page);
        const prevented = await page.evaluate(([at, type, d]) => {
          const i = document.getElementById('Edit1');
          i.setSelectionRange(at, at);
          const init = { inputType: type, cancelable: true, data: d };
          if (type === 'insertFromPaste' || type === 'insertFromDrop') {
            init.data = null;
            init.dataTransfer = new DataTransfer();
            init.dataTransfer.setData('text/plain', d);
          }
          return !i.dispatchEvent(new InputEvent('beforeinput', init));
        }, [caret, inputType, data]);
        assert.equal(prevented, true, inputType);
        assert.equal(await h.text(page, 'Edit1'), expected, inputType);
        assert.equal(await h.refusals(page) - before_, refused, inputType);
      }
      await h.setText(page, 'Edit1', '0');
    });

    test('an input method\'s commit enters whole through the rules, its preview leaving nothing behind', async () => {
      const page = s.page;
      const ime = await page.context().newCDPSession(page);
      const cases = [
        // the field's text, composed and committed, text after, refusals
        ['65', '1', '651', 0],
        ['65', '1a2', '65', 1], // a character refused: the whole commit refused
        ['65', '\u3042', '65', 1],
        ['7'.repeat(16383), '12', '7'.repeat(16383), 1], // too long: refused whole, never cut
      ];
      for (const [text, committed, expected, refused] of cases) {
        await h.setText(page, 'Edit1', text);
        const before_ = await h.refusals(page);
        await ime.send('Input.imeSetComposition', { text: committed, selectionStart: committed.length, selectionEnd: committed.length });
        assert.equal(await h.text(page, 'Edit1'), text + committed, 'the preview shows');
        await ime.send('Input.insertText', { text: committed });
        assert.equal(await h.text(page, 'Edit1'), expected, JSON.stringify(committed));
        assert.equal(await h.refusals(page) - before_, refused, JSON.stringify(committed));
      }
      await ime.detach();
      await h.setText(page, 'Edit1', '0');
    });

    test('entered by Tab a field selects its whole text; a click into it places the caret', async () => {
      const page = s.page;
      await h.setText(page, 'Edit2', '1234');
      await page.locator('#Edit1').focus();
      await page.keyboard.press('Tab');
      assert.deepEqual(await page.evaluate(() => { const i = document.activeElement; return [i.id, i.selectionStart, i.selectionEnd]; }), ['Edit2', 0, 4]);
      await page.keyboard.type('9'); // typing replaces it
      assert.equal(await h.text(page, 'Edit2'), '9');
      await page.locator('#Edit1').focus();
      await page.locator('#Edit2').click({ position: { x: 4, y: 11 } });
      assert.deepEqual(await page.evaluate(() => { const i = document.activeElement; return [i.selectionStart, i.selectionEnd]; }), [0, 0]);
      await h.setText(page, 'Edit2', '0');
    });

    test('a result wider than its field shows from its start, its whole text as a tooltip', async () => {
      const page = s.page;
      const result = page.locator('#Edit9');
      await h.setText(page, 'Edit8', '9'.repeat(40));
      await page.clock.runFor(500);
      const long = await result.inputValue();
      assert.ok(long.length > 14, long);
      assert.equal(await result.getAttribute('title'), long);
      assert.equal(await result.evaluate((e) => e.scrollLeft), 0);
      await h.setText(page, 'Edit8', '7640');
      await page.clock.runFor(500);
      assert.equal(await result.inputValue(), dec(kDefaultResults.Edit9));
      assert.equal(await result.getAttribute('title'), '');
    });

    test('results can be selected and copied but not changed', async () => {
      const page = s.page;
      await page.clock.runFor(500);
      const result = page.locator('#Edit9');
      const shown = await result.inputValue();
      await result.click();
      await page.keyboard.type('123');
      await page.keyboard.press('Backspace');
      assert.equal(await result.inputValue(), shown);
      await page.keyboard.press('Control+A');
      await page.keyboard.press('Control+C');
      assert.equal(await page.evaluate(() => navigator.clipboard.readText()), shown);
      // Pasted into a field, a result's text gives the same number.
      await h.setText(page, 'Edit1', '');
      await page.keyboard.press('Control+V');
      assert.equal(await h.text(page, 'Edit1'), shown);
      await h.setText(page, 'Edit1', '0');
    });

    test('a text that is no number is reported once while open, and again after OK', async () => {
      const page = s.page;
      await page.clock.runFor(500);
      const shownBefore = await page.evaluate(() => window.uc3842Page.reportsShown);
      await h.setText(page, 'Edit1', 'abc');
      await page.clock.runFor(500);
      const report = page.locator('#report');
      assert.equal(await report.evaluate((d) => d.open), true);
      assert.equal(await page.locator('#report-caption').textContent(), 'UC3842');
      assert.equal(await page.locator('#report-text').textContent(), "'abc' is not a valid floating point value.");
      assert.equal(await page.locator('#report .stop').count(), 1);
      // While open, the ticks go on but no second report opens, and the window takes no keys.
      await page.clock.runFor(3000);
      assert.equal(await page.evaluate(() => window.uc3842Page.reportsShown), shownBefore + 1);
      await page.keyboard.type('7');
      assert.equal(await h.text(page, 'Edit1'), 'abc');
      const closed = report.evaluate((d) => new Promise((resolve) => d.addEventListener('close', resolve, { once: true })));
      await page.getByRole('button', { name: 'OK' }).click();
      await closed;
      assert.equal(await report.evaluate((d) => d.open), false);
      // The focus is back in the field that had it, with its selection, and keys go on into it.
      assert.equal(await page.evaluate(() => document.activeElement.id), 'Edit1');
      assert.deepEqual(await page.evaluate(() => [document.activeElement.selectionStart, document.activeElement.selectionEnd]), [3, 3]);
      await page.keyboard.type('7');
      assert.equal(await h.text(page, 'Edit1'), 'abc7');
      await page.clock.runFor(500);
      assert.equal(await report.evaluate((d) => d.open), true, 'again at the next tick');
      await page.keyboard.press('Enter'); // OK by the keyboard
      assert.equal(await report.evaluate((d) => d.open), false);
      await h.setText(page, 'Edit1', '0');
      await page.clock.runFor(500);
      assert.equal(await report.evaluate((d) => d.open), false, 'corrected');
    });

    test('a held arrow ends when a report opens', async () => {
      const page = s.page;
      await h.setText(page, 'Edit1', 'x');
      const at = await h.center(h.arrow(page, 'Edit2', 'up'));
      await h.setText(page, 'Edit2', '0');
      await page.mouse.move(at.x, at.y);
      await page.mouse.down();
      await page.evaluate(() => document.getElementById('Edit1').value = 'x');
      await page.clock.runFor(500); // a report, and the press ends
      assert.equal(await page.locator('#report').evaluate((d) => d.open), true);
      const stepped = await h.text(page, 'Edit2');
      await page.clock.runFor(1000);
      assert.equal(await h.text(page, 'Edit2'), stepped);
      await page.keyboard.press('Escape');
      await page.mouse.up();
      await h.setText(page, 'Edit1', '0');
      await page.clock.runFor(500);
    });

    test('the link labels: hover text on its own label only, the caption back exactly, a click opens the home page', async () => {
      const page = s.page;
      const form = await page.evaluate(() => window.UC3842_FORM);
      const links = ['Label10', 'Label13', 'Label22'];
      for (const [index, name] of links.entries()) {
        await h.showPage(page, index);
        await page.locator('#' + name).hover();
        assert.equal(await page.locator('#' + name).textContent(), form.hoverCaption);
        for (const other of links.filter((l) => l !== name)) {
          assert.equal(await page.locator('#' + other).textContent(), form.linkCaption);
        }
        await page.evaluate(() => { window.opened = []; window.uc3842Page.openUrl = (u) => window.opened.push(u); });
        await page.locator('#' + name).click();
        assert.deepEqual(await page.evaluate(() => window.opened), [form.linkAddress]);
        await page.mouse.move(1, 1);
        assert.equal(await page.locator('#' + name).textContent(), form.linkCaption);
      }
      assert.equal(form.linkCaption, '  ' + form.linkAddress.replace('/SMPS.htm', '') + '      ');
      await h.showPage(page, 0);
    });
  });
}

describe('the report text', () => {
  let s;
  before(async () => { s = await h.open(browser, served.url, 'cs-CZ'); });
  after(async () => { await s.context.close(); });

  // The page's report text, the core's, on the cases shared with the desktop's tests.
  // The messages (of up to 10 MB) are written out in the page, not sent to it.
  test('the full stop rule and a long message by its start and end', async () => {
    const written = shared.writtenCases('report');
    const shown = await s.page.evaluate(([decodeSource, messages]) => {
      const decode = eval('(' + decodeSource + ')');
      return messages.map((m) => window.uc3842Page.reportText(decode(m, { i: 0 }, false)));
    }, [shared.decode.toString(), written.map(([message]) => message)]);
    for (const [k, [message, expected]] of shared.sharedCases('report').entries())
      assert.equal(shown[k], expected, written[k][0]);
  });

  test('the report is plain text, shows a NUL and a line break as their marks, and reads left to right', async () => {
    const page = s.page;
    const cases = [
      ['<b>1</b>', "'<b>1</b>' is not a valid floating point value."],
      ['1\u00002', "'1\u24002' is not a valid floating point value."],
      ['1\n\r\t2', "'1\u240a\u240d\u24092' is not a valid floating point value."],
    ];
    for (const [field, shown] of cases) {
      await h.setText(page, 'Edit1', field);
      await page.clock.runFor(500);
      assert.equal(await page.locator('#report-text').textContent(), shown);
      assert.equal(await page.locator('#report-text').evaluate((e) => getComputedStyle(e).direction), 'ltr');
      await page.keyboard.press('Escape');
    }
    await h.setText(page, 'Edit1', '0');
  });
});

test('before the core has loaded, an entry is refused with the signal; after, it is taken', async () => {
  const context = await browser.newContext({ locale: 'cs-CZ' });
  let release;
  const loaded = new Promise((resolve) => { release = resolve; });
  await context.route('**/uc3842-core.js', async (route) => {
    await loaded;
    await route.continue();
  });
  const { page, errors } = await h.pageWithClock(context);
  await page.goto(served.url + 'index.html', { waitUntil: 'domcontentloaded' }); // the core held back
  await page.evaluate(() => { window.uc3842Page.sound = () => true; });
  await page.locator('#Edit1').focus();
  for (const key of ['7', 'Backspace', 'ArrowUp', 'Control+V']) {
    const before_ = await h.refusals(page);
    await page.keyboard.press(key);
    assert.equal(await h.text(page, 'Edit1'), '0', key);
    assert.equal(await h.refusals(page) - before_, 1, key);
  }
  release();
  await page.evaluate(() => window.uc3842Page.ready);
  await page.keyboard.press('7');
  assert.equal(await h.text(page, 'Edit1'), '07');
  assert.deepEqual(errors, []);
  await context.close();
});

test('opened from disk, the page shows its results', async () => {
  const context = await browser.newContext({ locale: 'cs-CZ' });
  const { page, errors } = await h.pageWithClock(context);
  await page.goto(pathToFileURL(path.join(h.site, 'index.html')).href);
  await page.evaluate(() => window.uc3842Page.ready);
  await page.clock.runFor(500);
  assert.equal(await page.locator('#Edit9').inputValue(), '59,6');
  // The window font is the page's own, not a fallback; the marks font loads only for a mark.
  assert.deepEqual(await page.evaluate(() => Array.from(document.fonts, (f) => [f.family.replace(/"/g, ''), f.weight, f.status])),
    [['UC3842 Sans', 'normal', 'loaded'], ['UC3842 Sans', 'bold', 'loaded'], ['UC3842 Marks', 'normal', 'unloaded']]);
  assert.deepEqual(errors, []);
  await context.close();
});
