// Texts that a browser's <input> cannot show as they are, in Debian's chromium: a field opened from
// a link or a file with a line break, a carriage return, a tab, a NUL or a lone surrogate holds
// that text (the <input> would strip a line break), shows each character as a visible mark at its
// own place, and typing, selecting, copying, pasting, deleting and undoing act on the text the
// control holds, as on the desktop (tests/ui/test_spinedit.cpp, tests/app/test_document.cpp).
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

// Each kind: the field, its text, as a design's link and file write it, and as the field shows it.
const kinds = [
  { kind: 'line break', name: 'Edit1', text: '1\n000', escaped: '1\\u000A000', shown: '1\u240a000' },
  { kind: 'carriage return', name: 'Edit2', text: '2\r5', escaped: '2\\u000D5', shown: '2\u240d5' },
  { kind: 'tab', name: 'Edit3', text: '3\t7', escaped: '3\\u00097', shown: '3\u24097' },
  { kind: 'NUL', name: 'Edit4', text: '4\u00002', escaped: '4\\u00002', shown: '4\u24002' },
  { kind: 'lone surrogate', name: 'Edit5', text: '5\ud8009', escaped: '5\\uD8009', shown: '5\ufffd9' },
];
const held = (page, name) => page.evaluate((n) => window.uc3842Page.fieldText(n), name);
const selection = (page, name) => page.locator('#' + name).evaluate((i) => [i.selectionStart, i.selectionEnd]);
const select = (page, name, start, end) => page.locator('#' + name).evaluate((i, [a, b]) => {
  i.focus();
  i.setSelectionRange(a, b); // as the mouse selects: the browser's own selection
}, [start, end]);

describe('a field opened with texts it cannot show as they are', () => {
  let s;
  before(async () => {
    const hash = '#uc3842-design=1&' + kinds.map((k) => `${k.name}=${encodeURIComponent(k.escaped)}`).join('&');
    s = await h.open(browser, served.url, 'cs-CZ', { url: served.url + 'index.html' + hash });
  });
  after(async () => {
    assert.deepEqual(s.errors, []);
    assert.deepEqual(s.foreign, []);
    await s.context.close();
  });

  test('opened from a link, each field holds its text and shows every character as a mark at its place', async () => {
    const page = s.page;
    for (const k of kinds) {
      assert.equal(await held(page, k.name), k.text, k.kind);
      assert.equal(await h.text(page, k.name), k.shown, k.kind);
    }
    // Drawn by the page's own marks font, whatever fonts the system has.
    const marks = await page.evaluate(async () => {
      await document.fonts.ready;
      const face = Array.from(document.fonts).find((f) => f.family.replace(/"/g, '') === 'UC3842 Marks');
      return [face.status, document.fonts.check('11px "UC3842 Marks"', '\u240a\u240d\u2409\u2400\ufffd')];
    });
    assert.deepEqual(marks, ['loaded', true]);
    assert.equal(await page.evaluate(() => window.uc3842Page.noticesShown), 0);
    // The report and the printed sheet show the marks too.
    await page.clock.runFor(500);
    assert.equal(await page.locator('#report-text').textContent(), "'1\u240a000' is not a valid floating point value.");
    await page.keyboard.press('Escape');
    const sheet = await page.locator('#print-sheet').textContent();
    for (const k of kinds) assert.ok(sheet.includes(k.shown.replace('\ufffd', '?')), k.kind); // the cycle's "?"
  });

  test('typing, selecting, copying, pasting, deleting and undoing act on the text held', async () => {
    const page = s.page;
    for (const k of kinds) {
      const character = k.text[1];
      const mark = k.shown[1];
      // The mark selected: typed over, it goes; undone, it comes back with its selection.
      await select(page, k.name, 1, 2);
      await page.keyboard.press('Control+C');
      // The control's character, not its mark; the system's clipboard holds UTF-8, in which a
      // lone surrogate becomes U+FFFD.
      const copied = k.kind === 'lone surrogate' ? '\ufffd' : character;
      assert.equal(await page.evaluate(() => navigator.clipboard.readText()), copied, `${k.kind}: copied`);
      await page.keyboard.type('0');
      assert.equal(await held(page, k.name), k.text.slice(0, 1) + '0' + k.text.slice(2), k.kind);
      await page.keyboard.press('Control+Z');
      assert.equal(await held(page, k.name), k.text, k.kind);
      assert.equal(await h.text(page, k.name), k.shown, k.kind);
      assert.deepEqual(await selection(page, k.name), [1, 2], k.kind);

      // The caret over the mark by a key, a paste after it, the mark deleted.
      await page.keyboard.press('Home');
      await page.keyboard.press('ArrowRight');
      await page.keyboard.press('ArrowRight');
      assert.deepEqual(await selection(page, k.name), [2, 2], k.kind);
      await page.evaluate(() => navigator.clipboard.writeText('8'));
      await page.keyboard.press('Control+V');
      assert.equal(await held(page, k.name), k.text.slice(0, 2) + '8' + k.text.slice(2), k.kind);
      assert.equal(await h.text(page, k.name), k.shown.slice(0, 2) + '8' + k.shown.slice(2), k.kind);
      assert.deepEqual(await selection(page, k.name), [3, 3], k.kind);
      await select(page, k.name, 2, 2);
      await page.keyboard.press('Backspace');
      assert.equal(await held(page, k.name), k.text.slice(0, 1) + '8' + k.text.slice(2), k.kind);
      // Shift+Arrow selects the mark as one character.
      await page.keyboard.press('Control+Z');
      await page.keyboard.press('Control+Z');
      assert.equal(await held(page, k.name), k.text, k.kind);
      await select(page, k.name, 1, 1);
      await page.keyboard.press('Shift+ArrowRight');
      assert.deepEqual(await selection(page, k.name), [1, 2], k.kind);
      assert.equal(await h.text(page, k.name), k.shown, k.kind);
    }
    // The link carries the texts held.
    assert.ok((await page.evaluate(() => location.hash)).includes('Edit1=1%5Cu000A000'));
  });

  test('opened from a file, each field holds its text, one undo step that brings back the one before', async () => {
    const page = s.page;
    for (const k of kinds) await h.setText(page, k.name, '6');
    const file = 'uc3842-design=1\n' + kinds.map((k) => `${k.name}=${k.escaped}\n`).join('');
    await page.setInputFiles('#design-file', { name: 'znaky.uc3842', mimeType: 'application/x-uc3842-design', buffer: Buffer.from(file, 'utf8') });
    await page.evaluate(() => window.uc3842Page.opened);
    for (const k of kinds) {
      assert.equal(await held(page, k.name), k.text, k.kind);
      assert.equal(await h.text(page, k.name), k.shown, k.kind);
      await page.locator('#' + k.name).focus();
      await page.keyboard.press('Control+Z');
      assert.equal(await held(page, k.name), '6', k.kind);
      await page.keyboard.press('Control+Y');
      assert.equal(await held(page, k.name), k.text, k.kind);
      assert.equal(await h.text(page, k.name), k.shown, k.kind);
    }
  });
});
