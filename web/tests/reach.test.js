// Every control reachable and every message readable, in Debian's chromium: on a phone (390 × 844,
// by touch) a link's notice takes a row of its own and covers no control, and a check's sign is a
// button large enough to touch that shows its message in place until it is closed; in a desktop
// browser (by mouse) the sign keeps its size and its tooltip, and the notice is in the Tab order
// after the caption bar's controls.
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

// A link with a part the page cannot read: it opens with a notice.
const kBrokenLink = '#uc3842-design=1&Edit1=12&Bogus=1';
const kNotice = 'Vynecháno, co nešlo přečíst: část 3 (neznámé pole Bogus).';
// The form's 260 mT is above page 2's largest flux density at 25 kHz: Edit6's sign shows.
const kWarning = 'Sycení 260 mT (orientační max. sycení 191 mT při 25 kHz) je nad orientační mezí sycení pro tuto frekvenci: ztráty v jádře porostou';

async function openAt(viewport, touch) {
  const context = await browser.newContext({ locale: 'cs-CZ', viewport, deviceScaleFactor: touch ? 3 : 1, hasTouch: touch });
  const { page, errors } = await h.pageWithClock(context);
  await page.goto(served.url + 'index.html' + kBrokenLink);
  await page.evaluate(() => window.uc3842Page.ready);
  await page.evaluate(() => { window.uc3842Page.sound = () => true; });
  await page.clock.runFor(500);
  return { context, page, errors };
}

// An element's box, and whether it is what the page finds at its centre (not covered).
function box(locator) {
  return locator.evaluate((e) => {
    const r = e.getBoundingClientRect();
    const hit = document.elementFromPoint(r.left + r.width / 2, r.top + r.height / 2);
    return { left: r.left, top: r.top, right: r.right, bottom: r.bottom, width: r.width, height: r.height, reached: hit === e || e.contains(hit) };
  });
}
const overlap = (a, b) => a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;

describe('phone 390 × 844, by touch', () => {
  let s;
  before(async () => { s = await openAt({ width: 390, height: 844 }, true); });
  after(async () => {
    assert.deepEqual(s.errors, []);
    await s.context.close();
  });

  test('the link\'s notice takes a row of its own: it covers no control, and closes with a tap', async () => {
    const page = s.page;
    const notice = page.locator('.design-notice');
    assert.equal(await page.locator('.design-notice-text').textContent(), kNotice);
    const n = await box(notice);
    const controls = ['#copy-link', '#open-design', '.caption.bar a[href="licence.html"]', '#tab-TabSheet1', '#tab-TabSheet2', '#tab-TabSheet3', '#Edit1'];
    for (const selector of controls) {
      const c = await box(page.locator(selector));
      assert.ok(c.reached && !overlap(c, n), `${selector} ${JSON.stringify(c)} clear of the notice ${JSON.stringify(n)}`);
    }
    // Between the caption bar and the window, as wide as the page.
    const bar = await box(page.locator('.caption.bar'));
    const win = await box(page.locator('#window'));
    assert.ok(Math.abs(n.top - bar.bottom) <= 1 && Math.abs(win.top - n.bottom) <= 1, JSON.stringify({ bar, n, win }));
    assert.equal(n.width, 390);
    const close = await box(page.getByRole('button', { name: 'Zavřít oznámení' }));
    assert.ok(close.width >= 44 && close.height >= 44 && close.reached, JSON.stringify(close));
    await page.getByRole('button', { name: 'Zavřít oznámení' }).tap();
    assert.equal(await notice.isVisible(), false);
    assert.ok(Math.abs((await box(page.locator('#window'))).top - bar.bottom) <= 1, 'the window back under the caption bar');
  });

  test('a sign is a button large enough to touch: a tap shows its message in place until it is closed', async () => {
    const page = s.page;
    await page.locator('.tab').nth(1).tap();
    const sign = page.getByRole('button', { name: 'Upozornění' }).and(page.locator('#Edit6Sign'));
    const message = page.locator('#Edit6Sign-message');
    const b = await box(sign);
    assert.ok(b.width >= 44 && b.height >= 44 && b.reached, JSON.stringify(b));
    assert.equal(await message.isVisible(), false);
    // Tapped while its field is being edited: the message shows, the field keeps the focus.
    await page.locator('#Edit6').tap();
    const fieldBefore = await box(page.locator('#Edit6'));
    await sign.tap();
    assert.equal(await message.isVisible(), true);
    assert.equal(await page.locator('#Edit6Sign-message .sign-message-text').textContent(), kWarning);
    assert.equal(await sign.getAttribute('aria-expanded'), 'true');
    assert.equal(await page.evaluate(() => document.activeElement.id), 'Edit6');
    // In place: under the sign's row, over the field, which moves down and stays reachable.
    const m = await box(message);
    const label = await box(page.locator('#Label11'));
    const field = await box(page.locator('#Edit6'));
    assert.ok(m.top >= Math.max(label.bottom, b.bottom) - 1 && m.bottom <= field.top + 1, JSON.stringify({ b, label, m, field }));
    assert.ok(m.left >= 0 && m.right <= 390 && field.reached && !overlap(m, field));
    assert.ok(field.top > fieldBefore.top);
    // It stays while the ticks go on, until it is closed, and a tap on the sign shows it again.
    await page.clock.runFor(5000);
    assert.equal(await message.isVisible(), true);
    const close = page.getByRole('button', { name: 'Zavřít upozornění' }).and(page.locator('#Edit6Sign-message button'));
    const c = await box(close);
    assert.ok(c.width >= 44 && c.height >= 44 && c.reached, JSON.stringify(c));
    await close.tap();
    assert.equal(await message.isVisible(), false);
    assert.equal(await sign.getAttribute('aria-expanded'), 'false');
    assert.deepEqual(await box(page.locator('#Edit6')), fieldBefore);
    await sign.tap();
    assert.equal(await message.isVisible(), true);
    await sign.tap();
    assert.equal(await message.isVisible(), false);
    // A design back in range takes the sign and its message away.
    await sign.tap();
    await h.setText(page, 'Edit6', '150');
    await page.clock.runFor(500);
    assert.deepEqual([await sign.isVisible(), await message.isVisible()], [false, false]);
    await h.setText(page, 'Edit6', '260');
    await page.clock.runFor(500);
    assert.deepEqual([await sign.isVisible(), await message.isVisible()], [true, false]);
  });
});

describe('desktop browser, by mouse and keyboard', () => {
  let s;
  before(async () => { s = await openAt({ width: 800, height: 520 }, false); });
  after(async () => {
    assert.deepEqual(s.errors, []);
    await s.context.close();
  });

  test('the notice is a row under the caption bar as wide as the window, next in the Tab order after the bar', async () => {
    const page = s.page;
    const n = await box(page.locator('.design-notice'));
    const bar = await box(page.locator('.caption.bar'));
    const win = await box(page.locator('#window'));
    assert.equal(win.width, 710, 'the window as wide as ever');
    assert.ok(Math.abs(n.top - bar.bottom) <= 1 && Math.abs(win.top - n.bottom) <= 1 && n.width === win.width, JSON.stringify({ bar, n, win }));
    await page.locator('.caption.bar a[href="licence.html"]').focus();
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute('aria-label')), 'Zavřít oznámení');
    await page.keyboard.press('Tab');
    assert.equal(await page.evaluate(() => document.activeElement.getAttribute('role')), 'tab');
    await page.keyboard.press('Shift+Tab');
    await page.keyboard.press('Enter'); // closes it
    assert.equal(await page.locator('.design-notice').isVisible(), false);
  });

  test('a sign keeps its size and its tooltip; a click shows its message in place, within the window', async () => {
    const page = s.page;
    await h.showPage(page, 1);
    const sign = page.locator('#Edit6Sign');
    const form = await page.evaluate(() => window.UC3842_FORM.pages[1].controls.find((c) => c.name === 'Edit6Sign').rect);
    const b = await box(sign);
    assert.deepEqual([b.width, b.height], [form[2], form[3]]);
    assert.equal(await sign.getAttribute('title'), kWarning);
    await sign.click();
    const m = await box(page.locator('#Edit6Sign-message'));
    const win = await box(page.locator('#window'));
    assert.ok(m.top >= b.bottom && m.left >= win.left && m.right <= win.right && m.bottom <= win.bottom, JSON.stringify({ b, m, win }));
    await page.locator('#Edit6Sign-message button').click();
    assert.equal(await page.locator('#Edit6Sign-message').isVisible(), false);
  });
});
