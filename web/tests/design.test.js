// The design as a document in the browser edition, under a Czech and an English locale: kept in the
// page's link as it changes, opened from a link (also a broken one), from the address bar and from
// a design file picked or dropped, and printed on one sheet (chromium's PDF read back as text).
'use strict';

const { describe, test, after } = require('node:test');
const assert = require('node:assert/strict');
const { execFileSync } = require('node:child_process');
const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { pathToFileURL } = require('node:url');
const h = require('./harness');

let browser;
let served;
h.useBrowser((b, s) => {
  browser = b;
  served = s;
});

// Every input field's name, in the form's order, and what it shows: as UTF-16 code units, so that
// a lone surrogate is compared as it is.
const inputNames = (page) => page.evaluate(() =>
  window.UC3842_FORM.pages.flatMap((p) => p.controls.filter((c) => c.kind === 'input').map((c) => c.name)));
const shownTexts = (page) => page.evaluate(() => Object.fromEntries(
  Array.from(document.querySelectorAll('.field.input'), (i) => [i.id, Array.from(i.value, (_, k) => i.value.charCodeAt(k))])));
// Every input field's text as its control holds it, as code units.
const heldTexts = (page) => page.evaluate(() => Object.fromEntries(
  Array.from(document.querySelectorAll('.field.input'), (i) => {
    const t = window.uc3842Page.fieldText(i.id);
    return [i.id, Array.from(t, (_, k) => t.charCodeAt(k))];
  })));
const codeUnits = (t) => Array.from(t, (_, k) => t.charCodeAt(k));
// A character that a field could not show as it is: a control character, a line or paragraph
// separator, an object replacement, a lone surrogate.
const invisible = /[\u0000-\u001f\u007f-\u009f\u2028\u2029\ufffc]|[\ud800-\udbff](?![\udc00-\udfff])|(?<![\ud800-\udbff])[\udc00-\udfff]/;
const state = (page) => page.evaluate(() => ({
  hash: location.hash, notices: window.uc3842Page.noticesShown, notice: window.uc3842Page.notice,
  reports: window.uc3842Page.reportsShown, history: history.length,
}));

// A file as the page's picker or a drop hands it over.
const designFile = (text, name = 'zdroj-65W.uc3842') =>
  ({ name, mimeType: 'application/x-uc3842-design', buffer: Buffer.isBuffer(text) ? text : Buffer.from(text, 'utf8') });

for (const locale of ['cs-CZ', 'en-US']) {
  describe(locale, () => {
    const opened = [];
    const openPage = async (options) => {
      const s = await h.open(browser, served.url, locale, options);
      opened.push(s);
      return s;
    };
    after(async () => {
      for (const s of opened) {
        assert.deepEqual(s.errors.map(String), []);
        assert.deepEqual(s.foreign, []);
        await s.context.close();
      }
    });

    test('every input goes round the link: set, read from the address, opened in a new page', async () => {
      const { page } = await openPage();
      const sep = await h.separators(page);
      assert.equal((await state(page)).hash, '', 'the initial design leaves the address bare');
      // Texts of every kind a field can hold, one a field.
      const texts = [
        '12', `1${sep.decimal}5`, '-2.5e-3', '', 'abc', 'a=b&c%20+#?', '\\u0041', '\\', ' 1 000 ',
        '\u{1D7D9}\u00e9\u4e00', '1\u00002', '\t7\u007f', '\u2028', '\ud800x\udc00', '7'.repeat(16384),
        '%', '&&==', '<b>x</b>', `3${sep.thousands}380`, '+0', '%E9', 'Špatné rozměry', '0.0',
      ];
      const names = await inputNames(page);
      assert.equal(names.length, texts.length);
      await page.evaluate(([n, t]) => n.forEach((name, k) => window.uc3842Page.setText(name, t[k])), [names, texts]);
      const { hash } = await state(page);
      assert.match(hash, /^#uc3842-design=1&/);
      assert.match(hash, /^[#A-Za-z0-9\-._~,%&=]*$/, 'an address\'s own characters only');

      const other = await openPage({ url: served.url + 'index.html' + hash });
      const held = await heldTexts(other.page);
      // An empty text opens as the "0" that the next tick would write into it: then the tick
      // changes no field, and the address names what was opened.
      const empty = names[texts.indexOf('')];
      names.forEach((name, k) => assert.deepEqual(held[name], codeUnits(texts[k] || '0'), name));
      // Each shows every character, one for one: a control character as a visible mark.
      const shown = await other.page.evaluate(() => Object.fromEntries(Array.from(document.querySelectorAll('.field.input'), (i) => [i.id, i.value])));
      names.forEach((name, k) => {
        assert.equal(shown[name].length, (texts[k] || '0').length, name);
        assert.ok(!invisible.test(shown[name]), name);
      });
      const after_ = await state(other.page);
      assert.equal(after_.hash, hash.replace(`&${empty}=&`, '&'));
      assert.equal(after_.notices, 0);
      await other.page.clock.runFor(500);
      assert.deepEqual(await heldTexts(other.page), held);
      assert.equal((await state(other.page)).hash, after_.hash);
    });

    test('the address follows each edit in place, with no history entry, and a flood of edits in bursts', async () => {
      const { page } = await openPage();
      const before_ = await state(page);
      const hash = async () => (await state(page)).hash;
      await page.locator('#Edit1').click();
      await page.keyboard.press('Control+A');
      await page.keyboard.type('42');
      assert.equal(await hash(), '#uc3842-design=1&Edit1=42', 'at once, with no tick');
      await page.keyboard.press('ArrowUp');
      assert.equal(await hash(), '#uc3842-design=1&Edit1=43');
      for (let k = 0; k < 3; ++k) await page.keyboard.press('Control+Z');
      assert.equal(await hash(), '#uc3842-design=1', 'the initial design, named');
      // The cycle's "0" in an emptied field is in the address too.
      await page.keyboard.press('Backspace');
      assert.equal(await hash(), '#uc3842-design=1&Edit1=');
      await page.clock.runFor(500);
      assert.equal(await hash(), '#uc3842-design=1');
      assert.equal((await state(page)).history, before_.history);

      // A held key's hundred steps in no time: browsers refuse a page that replaces its address
      // too often, so they come in fewer writes, the last step among them.
      await page.evaluate(() => {
        window.writes = 0;
        const replace = history.replaceState.bind(history);
        history.replaceState = (...args) => { window.writes++; replace(...args); };
      });
      for (let k = 0; k < 100; ++k) await page.keyboard.press('ArrowUp');
      const writes = await page.evaluate(() => window.writes);
      assert.ok(writes > 20 && writes < 50, `${writes} writes`);
      await page.clock.runFor(250);
      assert.equal(await hash(), '#uc3842-design=1&Edit1=100');
      assert.ok(await page.evaluate(() => window.writes) <= writes + 1);
    });

    test('a reload keeps the design', async () => {
      const { page } = await openPage();
      await h.showPage(page, 2);
      await page.locator('#SpinEdit8').click();
      await page.keyboard.press('Control+A');
      await page.keyboard.type('650');
      await h.setText(page, 'Edit6', 'x y');
      const before_ = await shownTexts(page);
      await page.reload();
      await page.evaluate(() => window.uc3842Page.ready);
      assert.deepEqual(await shownTexts(page), before_);
      assert.equal(await h.text(page, 'SpinEdit8'), '650');
      assert.equal((await state(page)).notices, 0);
    });

    test('a broken or newer link opens what it can, says so once, and reports no error', async () => {
      const cases = [
        // the fragment, each field it changes (the rest stay initial), the notice, the address after
        {
          hash: '#uc3842-design=2&Edit1=12&Edit2=%ZZ&Bogus=1&Edit9=5&SpinEdit1=33&Edit3',
          fields: { Edit1: '12', SpinEdit1: '33' },
          notice: 'Návrh je ve formátu verze 2, tento program zná verzi 1: přečteno je jen to, čemu rozumí. ' +
            'Vynecháno, co nešlo přečíst: část 3 (poškozený text pole Edit2), část 4 (neznámé pole Bogus), ' +
            'část 5 (pole Edit9 není vstupní), část 7 (chybí „=“).',
          after: '#uc3842-design=1&Edit1=12&SpinEdit1=33',
        },
        { hash: '#top', fields: {}, notice: 'Odkaz nenese návrh UC3842: otevřen je výchozí návrh.', after: '#uc3842-design=1' },
        { hash: '#uc3842-design=x&Edit1=5', fields: {}, notice: 'Odkaz nenese návrh UC3842: otevřen je výchozí návrh.', after: '#uc3842-design=1' },
      ];
      const initial = await shownTexts((await openPage()).page);
      for (const c of cases) {
        const { page } = await openPage({ url: served.url + 'index.html' + c.hash });
        const expected = { ...initial };
        for (const [name, text] of Object.entries(c.fields)) expected[name] = codeUnits(text);
        assert.deepEqual(await shownTexts(page), expected, c.hash);
        const notice = page.locator('.design-notice');
        assert.equal(await notice.isVisible(), true, c.hash);
        assert.equal(await page.locator('.design-notice-text').textContent(), c.notice);
        await page.clock.runFor(3000); // ticks go on: still one notice, and no report
        let s = await state(page);
        assert.deepEqual([s.notices, s.reports, s.hash], [1, 0, c.after], c.hash);
        assert.equal(await page.locator('#report').evaluate((d) => d.open), false);
        await page.getByRole('button', { name: 'Zavřít oznámení' }).click();
        assert.equal(await notice.isVisible(), false);
        // The address names what was opened: a reload says nothing more.
        await page.reload();
        await page.evaluate(() => window.uc3842Page.ready);
        s = await state(page);
        assert.deepEqual([s.notices, s.hash], [0, c.after], c.hash);
        assert.deepEqual(await shownTexts(page), expected, c.hash);
      }
    });

    test('another design\'s link in the address bar opens as edits, and Back brings the one before', async () => {
      const { page } = await openPage();
      await h.setText(page, 'Edit1', '5');
      const mine = (await state(page)).hash;
      await page.evaluate(() => new Promise((resolve) => {
        window.addEventListener('hashchange', resolve, { once: true });
        location.hash = '#uc3842-design=1&Edit2=42&SpinEdit8=700';
      }));
      assert.deepEqual([await h.text(page, 'Edit1'), await h.text(page, 'Edit2'), await h.text(page, 'SpinEdit8')], ['0', '42', '700']);
      // Each field's opening is its own undo step.
      await page.locator('#Edit2').focus();
      await page.keyboard.press('Control+Z');
      assert.equal(await h.text(page, 'Edit2'), '0');
      await page.locator('#Edit1').focus();
      await page.keyboard.press('Control+Z');
      assert.equal(await h.text(page, 'Edit1'), '5');
      await page.keyboard.press('Control+Y');
      assert.equal(await h.text(page, 'Edit1'), '0');
      assert.equal((await state(page)).hash, '#uc3842-design=1&SpinEdit8=700');
      await page.goBack();
      assert.equal((await state(page)).hash, mine);
      assert.deepEqual([await h.text(page, 'Edit1'), await h.text(page, 'Edit2'), await h.text(page, 'SpinEdit8')], ['5', '0', '800']);
      assert.equal((await state(page)).notices, 0);
    });

    test('a design opened is undone to the selection its field had, the field focused or left', async () => {
      const { page } = await openPage();
      const selection = () => page.evaluate(() => [document.activeElement.selectionStart, document.activeElement.selectionEnd]);
      const open = (fragment) => page.evaluate((f) => new Promise((resolve) => {
        window.addEventListener('hashchange', resolve, { once: true });
        location.hash = f;
      }), fragment);
      await page.locator('#Edit1').click();
      await page.keyboard.type('123');
      await page.keyboard.press('Home');
      await page.keyboard.press('Tab');
      await page.keyboard.press('Shift+Tab'); // the whole text selected, by the browser alone
      await open('#uc3842-design=1&Edit1=7&Edit7=25');
      assert.equal(await h.text(page, 'Edit1'), '7');
      await page.keyboard.press('Control+z');
      assert.equal(await h.text(page, 'Edit1'), '0123');
      assert.deepEqual(await selection(), [0, 4], 'focused');
      await page.keyboard.press('Tab'); // left: its caret at the end, and no selection
      await open('#uc3842-design=1&Edit1=8&Edit7=25');
      await page.locator('#Edit1').click();
      await page.keyboard.press('Control+z');
      assert.equal(await h.text(page, 'Edit1'), '0123');
      assert.deepEqual(await selection(), [4, 4], 'left');
    });

    test('"Kopírovat odkaz" copies the design\'s address, through the clipboard or the copy command', async () => {
      const { page } = await openPage();
      await h.setText(page, 'Edit7', '30');
      for (const clipboard of ['available', 'refused']) {
        await page.evaluate(() => navigator.clipboard.writeText('-'));
        if (clipboard === 'refused') {
          await page.evaluate(() => {
            navigator.clipboard.writeText = () => Promise.reject(new DOMException('refused', 'NotAllowedError'));
          });
        }
        await page.getByRole('button', { name: 'Kopírovat odkaz' }).click();
        const copied = await page.evaluate(() => navigator.clipboard.readText());
        assert.equal(copied, served.url + 'index.html#uc3842-design=1&Edit7=30', clipboard);
        assert.equal(await page.locator('.caption-status').textContent(), 'Odkaz je ve schránce');
        assert.equal(await page.evaluate(() => document.activeElement.id), 'copy-link');
        await page.clock.runFor(3000);
        assert.equal(await page.locator('.caption-status').textContent(), '');
      }
    });

    test('the caption bar\'s controls are small, right-aligned, before the licences, and leave the title whole', async () => {
      const { page } = await openPage();
      const bar = await page.locator('.frame > .caption').boundingBox();
      const tools = await page.locator('.caption.bar .tools').boundingBox();
      const design = await page.locator('#caption-tools').boundingBox();
      const licence = await page.locator('.caption.bar .tools a[href="licence.html"]').boundingBox();
      assert.equal(bar.height, 22);
      assert.ok(tools.y >= bar.y && tools.y + tools.height <= bar.y + bar.height, 'within the bar');
      assert.ok(bar.x + bar.width - (tools.x + tools.width) <= 8, 'at its right end');
      assert.ok(design.x + design.width <= licence.x, 'the design\'s controls before the licences');
      const whole = await page.evaluate(() => {
        const title = document.getElementById('caption');
        return title.scrollWidth <= title.clientWidth;
      });
      assert.ok(whole, 'the title is not cut');
    });

    test('the printed sheet: every input and result with its label, the warnings, the date and the link', async () => {
      const { page } = await openPage();
      const sep = await h.separators(page);
      // The lowest input voltage above the highest: a design out of its formulas' range.
      const given = { Edit1: '40', Edit2: '21', Edit7: `65${sep.decimal}5`, SpinEdit11: '<b>7</b>', SpinEdit8: '700', SpinEdit1: '400' };
      for (const [name, text] of Object.entries(given)) await h.setText(page, name, text);
      await h.setText(page, 'SpinEdit11', '30');
      await page.clock.runFor(500);
      // Changed after the last tick: the sheet follows the design at once.
      await h.setText(page, 'SpinEdit10', '<b>7</b>');
      const fields = await page.evaluate(() => window.UC3842_FORM.pages.flatMap((p) => p.controls
        .filter((c) => c.kind === 'input' || c.kind === 'result')
        .map((c) => [c.accessibleName, document.getElementById(c.name).value])));
      assert.equal(fields.length, 36);
      // The signs' warnings, one a line, each with its field's label.
      const warnings = await page.evaluate(() => {
        const label = new Map(window.UC3842_FORM.pages.flatMap((p) => p.controls.map((c) => [c.name, c.accessibleName])));
        return window.UC3842_FORM.pages.flatMap((p) => p.controls.filter((c) => c.kind === 'sign'))
          .map((c) => [label.get(c.field), document.getElementById(c.name)])
          .filter(([, sign]) => !sign.hidden)
          .flatMap(([field, sign]) => sign.title.split('\n').map((message) => [field, message]));
      });
      assert.ok(warnings.some(([label]) => label === 'Vstupní napětí minimální [V]'), JSON.stringify(warnings));
      const link = await page.evaluate(() => location.href);

      const pdf = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'uc3842-print-')), 'sheet.pdf');
      fs.writeFileSync(pdf, await page.pdf({ format: 'A4' }));
      const text = execFileSync('pdftotext', ['-layout', '-enc', 'UTF-8', pdf, '-'], { encoding: 'utf8' });
      fs.rmSync(path.dirname(pdf), { recursive: true });
      const plain = (t) => t.replace(/[\u00a0\u202f]/g, ' ');
      const lines = plain(text).split('\n');

      // The three pages on one sheet, the transformer design window (with its drawings) after it.
      const sheets = text.split('\f').filter((p) => p.trim() !== '');
      assert.ok(sheets.length >= 2, 'the window after the pages');
      assert.ok(!sheets[0].includes('Návrh transformátoru') && sheets[1].includes('Návrh transformátoru'));
      assert.ok(lines.some((l) => l.trim() === 'UC3842...'));
      for (const caption of ['Výkon trafa', 'Sycení jádra', 'Flyback s UC3842']) assert.ok(lines.some((l) => l.trim() === caption), caption);
      // Each field's label and text on one line, the text after the label.
      for (const [label, value] of fields) {
        const escaped = (t) => plain(t).replace(/[.*+?^${}()|[\]\\]/g, '\\$&');
        const row = new RegExp(`(^|\\s)${escaped(label)}\\s+${escaped(value)}(\\s|$)`);
        assert.ok(lines.some((l) => row.test(l)), `${label}: ${value}`);
      }
      assert.ok(lines.some((l) => /\b40\b/.test(l) && l.includes('A [mm]')));
      // Each warning after its field's label, however the lines break it.
      const bare = plain(text).replace(/\s+/g, '');
      assert.ok(lines.some((l) => l.trim() === 'Upozornění'));
      for (const [label, message] of warnings) assert.ok(bare.includes((label + message).replace(/\s+/g, '')), `${label}: ${message}`);
      const date = { 'cs-CZ': '5. 1. 2026', 'en-US': 'Jan 5, 2026' }[locale];
      assert.ok(lines.some((l) => l.trim() === `Datum: ${date}`), date);
      // The link, however the line breaks it.
      assert.ok(text.replace(/\s+/g, '').includes(`Odkaz:${link}`), link);
      // The window itself is not printed.
      assert.ok(!text.includes('Vytvořil'), 'no author line');
      assert.ok(!text.includes('Kopírovat odkaz'));
    });

    test('a design file picked or dropped opens as edits; anything else changes nothing', async () => {
      const { page } = await openPage();
      const sep = await h.separators(page);
      const initial = await shownTexts(page);
      const design = `uc3842-design=1\nEdit1=40\nEdit7=65${sep.decimal}5\nSpinEdit11=a\\u000Ab\n`;
      const [chooser] = await Promise.all([
        page.waitForEvent('filechooser'),
        page.getByRole('button', { name: 'Otevřít návrh…' }).click(),
      ]);
      assert.equal(chooser.isMultiple(), false);
      await chooser.setFiles(designFile(design));
      await page.evaluate(() => window.uc3842Page.opened);
      const expected = { ...initial, Edit1: codeUnits('40'), Edit7: codeUnits(`65${sep.decimal}5`), SpinEdit11: codeUnits('a\nb') };
      assert.deepEqual(await heldTexts(page), expected);
      assert.deepEqual(await shownTexts(page), { ...expected, SpinEdit11: codeUnits('a\u240ab') }); // the line break as its mark
      let s = await state(page);
      assert.equal(s.hash, `#uc3842-design=1&Edit1=40&Edit7=65${sep.decimal === ',' ? ',' : '.'}5&SpinEdit11=a%5Cu000Ab`);
      assert.equal(s.notices, 0);
      // Undone field by field; Back brings the design the file replaced.
      await page.locator('#Edit1').focus();
      await page.keyboard.press('Control+Z');
      assert.equal(await h.text(page, 'Edit1'), '0');
      await page.goBack();
      assert.deepEqual(await shownTexts(page), initial);

      // Ctrl+O opens the picker too, from anywhere on the page. The file's bytes reach the core
      // as they are: a broken UTF-8 sequence is named, and leaves its field as it was.
      await page.locator('#Edit3').focus();
      const [byKey] = await Promise.all([page.waitForEvent('filechooser'), page.keyboard.press('Control+O')]);
      await h.setText(page, 'Edit1', '8');
      await byKey.setFiles(designFile(Buffer.concat([Buffer.from('uc3842-design=1\nEdit4=9\nEdit1='), Buffer.from([0xc3, 0x0a])])));
      await page.evaluate(() => window.uc3842Page.opened);
      assert.deepEqual([await h.text(page, 'Edit1'), await h.text(page, 'Edit4')], ['8', '9']);
      assert.equal((await state(page)).notice, 'Vynecháno, co nešlo přečíst: řádek 3 (poškozený text pole Edit1).');

      // Dropped anywhere on the page, a field included.
      const drop = (files) => page.evaluate((given) => {
        const data = new DataTransfer();
        for (const [name, text] of given) data.items.add(new File([text], name));
        const target = document.getElementById('Edit2');
        const taken = ['dragenter', 'dragover', 'drop'].map((type) =>
          !target.dispatchEvent(new DragEvent(type, { bubbles: true, cancelable: true, dataTransfer: data })));
        return window.uc3842Page.opened.then(() => taken);
      }, files);
      assert.deepEqual(await drop([['a.uc3842', 'uc3842-design=1\r\nEdit2=17\r\n']]), [true, true, true]);
      assert.equal(await h.text(page, 'Edit2'), '17');
      const designed = await shownTexts(page);

      // Not a design, too large, several files at once: one notice each, nothing changed.
      const before_ = await state(page);
      const refused = [
        [() => drop([['notes.txt', 'Edit1=5\n']]), 'Soubor není návrh UC3842: jeho první řádek není „uc3842-design=1“.'],
        [() => page.setInputFiles('#design-file', designFile(Buffer.alloc(1024 * 1024 + 1, 0x31), 'big.uc3842')),
          'Soubor „big.uc3842“ je větší než 1 MB, takže to není návrh UC3842. Nic se nezměnilo.'],
        [() => drop([['a.uc3842', 'uc3842-design=1\nEdit1=1\n'], ['b.uc3842', 'uc3842-design=1\nEdit1=2\n']]),
          'Otevřít lze jen jeden návrh najednou: přetáhněte jeden soubor. Nic se nezměnilo.'],
      ];
      for (const [k, [give, notice]] of refused.entries()) {
        await give();
        await page.evaluate(() => window.uc3842Page.opened);
        s = await state(page);
        assert.equal(s.notice, notice);
        assert.equal(s.notices, before_.notices + k + 1);
        assert.equal(await page.locator('.design-notice-text').textContent(), notice);
        assert.deepEqual(await shownTexts(page), designed);
        assert.equal(s.hash, before_.hash);
        assert.equal(s.history, before_.history);
      }
      // A file of exactly the largest size is read: a design with its last line padded.
      const padded = Buffer.alloc(1024 * 1024, 0x37);
      Buffer.from('uc3842-design=1\nEdit3=').copy(padded);
      padded[padded.length - 1] = 0x0a;
      await page.setInputFiles('#design-file', designFile(padded));
      await page.evaluate(() => window.uc3842Page.opened);
      assert.equal((await state(page)).notice, 'Vynecháno, co nešlo přečíst: řádek 2 (text pole Edit3 je delší než 16384 znaků).');
    });
  });
}

test('opened from disk, the page takes its design from the link and keeps it there', async () => {
  const context = await browser.newContext({ locale: 'cs-CZ' });
  const { page, errors } = await h.pageWithClock(context);
  const file = pathToFileURL(path.join(h.site, 'index.html')).href;
  await page.goto(file + '#uc3842-design=1&Edit8=5000');
  await page.evaluate(() => window.uc3842Page.ready);
  await page.clock.runFor(500);
  assert.equal(await page.locator('#Edit9').inputValue(), '39,0');
  await page.evaluate(() => window.uc3842Page.setText('Edit7', '30'));
  assert.equal(await page.evaluate(() => location.href), file + '#uc3842-design=1&Edit7=30&Edit8=5000');
  assert.deepEqual(errors, []);
  await context.close();
});
