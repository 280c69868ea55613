// The same random field events through both editions: the page in Debian's chromium (playwright
// key, paste and mouse events) and the desktop's field (Qt's events, build/tests/ui/field-replay).
// After every event the two must show the same text and have given the same refusals.
//
//   node web/tests/field-differential.js <events> [seed] [locale...]
//
// Prints one summary line per locale and exits non-zero at the first difference, with the events
// that led to it. UC3842_DESKTOP_BUILD names the desktop build (build/ by default).
'use strict';

const fs = require('node:fs');
const os = require('node:os');
const path = require('node:path');
const { execFileSync } = require('node:child_process');
const h = require('./harness');

const FIELD = 'Edit1';
// Some with characters that show as marks (a line break, a tab, a NUL, a carriage return).
const STARTS = ['0', '12', '7640', '2147483647', '$7FFFFFFF', '1.5', '1,5', '', 'abc', '-', '99999999999999999', '0.',
  '1\n000', '\t7', '4\u00002', '2\r5'];
const TYPED = '0123456789.,-+e a';
const CLIPS = ['1,000', '2,000', '0,470', '0.250', '\n1234', '1 234,5', '1\u00a0234,5', '1\u202f234,5', '1 234.5',
  '1\n2', '', 'abc', '12.5', '3,380', '-1,234.5', '  ', '7\r\n', '5e3', '1.234,5', '\n\n', '007'];
const KEYS = ['ArrowUp', 'ArrowDown', 'Backspace', 'Delete', 'Enter', 'Home', 'End', 'ArrowLeft', 'ArrowRight',
  'Shift+ArrowLeft', 'Shift+ArrowRight', 'Shift+Home', 'Shift+End', 'Control+a', 'Control+z', 'Control+y',
  'Control+Shift+z', 'Control+x', 'Control+Backspace', 'Control+Delete', 'NumpadDecimal', 'Shift+NumpadDecimal'];

// A small seeded generator, so that a run can be repeated from its seed.
function random(seed) {
  let a = seed >>> 0;
  return (n) => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return (((t ^ (t >>> 14)) >>> 0) % n);
  };
}

// `count` events in runs of up to 40, each run from a text set from outside. An event is a field
// command by its name in the core's vocabulary (setText, type, paste, step) or a key, with its
// argument.
function events(count, seed) {
  const r = random(seed);
  const pick = (list) => list[r(list.length)];
  const out = [];
  while (out.length < count) {
    out.push(['setText', pick(STARTS)]);
    for (let n = 1 + r(40); n > 0 && out.length < count; n--) {
      const kind = r(10);
      if (kind < 3) {
        let t = '';
        for (let k = 1 + r(3); k > 0; k--) t += pick(TYPED);
        out.push(['type', t]);
      } else if (kind < 5) {
        out.push(['paste', pick(CLIPS)]);
      } else if (kind < 9) {
        out.push(['key', pick(KEYS)]);
      } else {
        out.push(['step', r(2) ? '1' : '-1']); // by a click on an arrow
      }
    }
  }
  return out;
}

async function replayInBrowser(browser, base, locale, list) {
  const s = await h.open(browser, base, locale);
  const { page } = s;
  const settings = await h.separators(page);
  const up = h.arrow(page, FIELD, 'up');
  const down = h.arrow(page, FIELD, 'dn');
  const shown = [];
  for (const [kind, arg] of list) {
    if (kind === 'setText') {
      await h.setText(page, FIELD, arg);
    } else if (kind === 'type') {
      await page.keyboard.type(arg);
    } else if (kind === 'paste') {
      await page.evaluate((t) => navigator.clipboard.writeText(t), arg);
      await page.keyboard.press('Control+V');
    } else if (kind === 'key') {
      await h.press(page, arg);
    } else {
      await (arg === '1' ? up : down).click();
    }
    shown.push(JSON.stringify([await h.text(page, FIELD), await h.refusals(page)]));
  }
  await s.context.close();
  return { settings, shown };
}

function replayOnDesktop(settings, list) {
  const build = process.env.UC3842_DESKTOP_BUILD || path.join(h.root, 'build');
  const replay = path.join(build, 'tests', 'ui', 'field-replay');
  const file = path.join(fs.mkdtempSync(path.join(os.tmpdir(), 'uc3842-events-')), 'events.txt');
  fs.writeFileSync(file, list.map(([kind, arg]) => kind + '\t' + JSON.stringify(arg) + '\n').join(''));
  const out = execFileSync(replay, [file, JSON.stringify(settings.decimal), JSON.stringify(settings.thousands)],
    { encoding: 'utf8', maxBuffer: 1 << 28 });
  fs.rmSync(path.dirname(file), { recursive: true });
  return out.split('\n').filter((line) => line !== '');
}

async function main() {
  const count = Number(process.argv[2] || 1000);
  const seed = Number(process.argv[3] || Date.now() % 1e9);
  const locales = process.argv.length > 4 ? process.argv.slice(4) : ['cs-CZ', 'en-US'];
  const browser = await h.launch();
  const served = await h.serve();
  let failed = false;
  try {
    for (const locale of locales) {
      const list = events(Math.ceil(count / locales.length), seed);
      const web = await replayInBrowser(browser, served.url, locale, list);
      const desk = replayOnDesktop(web.settings, list);
      const at = list.findIndex((_, i) => web.shown[i] !== desk[i]);
      if (at < 0) {
        console.log(`${locale}: ${list.length} events (seed ${seed}), the editions agree after every one`);
        continue;
      }
      failed = true;
      const from = list.map((e) => e[0]).lastIndexOf('setText', at);
      console.log(`${locale}: differ after event ${at} (seed ${seed}); the events from the last start:`);
      for (let i = from; i <= at; i++) {
        console.log(`  ${list[i][0]} ${JSON.stringify(list[i][1])}  web ${web.shown[i]}  desktop ${desk[i]}`);
      }
      break;
    }
  } finally {
    await browser.close();
    served.server.close();
  }
  process.exit(failed ? 1 : 0);
}

main().catch((e) => {
  console.error(e);
  process.exit(1);
});
