// The design as a document in the browser: kept in the page's link, opened from a link or a design
// file, and printed on one sheet. What a link or a file says, what a design's link is and what the
// sheet shows are the core's (the desktop's documents are the same unit): this script carries the
// address, a file's bytes and the print to it, and shows what it answers.
'use strict';

(function () {
  const api = window.uc3842Page;
  const T = window.UC3842_FORM.texts;
  const frame = document.querySelector('.frame');
  const tools = document.getElementById('caption-tools');
  const sheetEl = document.getElementById('print-sheet');
  let core = null;
  // The fragment that the page last wrote or opened ("#..."): an address with another one is a
  // design to open.
  let written = null;
  let initialHash = null; // the initial design's fragment, for which a bare address stays bare
  let addressDue = false;
  let tooLong = false; // the last design was too long for an address
  let sheetShown = '';

  api.noticesShown = 0;
  api.notice = null; // the last notice's text
  api.opened = null; // a file's opening, once it has been picked or dropped

  function el(tag, className, attrs) {
    const e = document.createElement(tag);
    if (className) e.className = className;
    for (const [k, v] of Object.entries(attrs || {})) e.setAttribute(k, v);
    return e;
  }

  // ---- The notice: what a link or a file could not give, said once, in a row of its own under
  // the caption bar (covering no control, and next in the Tab order after the bar's), until it is
  // closed or another takes its place. Never an error report: nothing failed.

  const noticeEl = el('div', 'design-notice', { role: 'status', hidden: '' });
  const noticeText = el('p', 'design-notice-text');
  const noticeClose = el('button', 'design-notice-close', { type: 'button', 'aria-label': T.CloseNotice });
  noticeClose.textContent = T.CloseMark;
  noticeClose.addEventListener('click', () => { noticeEl.hidden = true; });
  noticeEl.append(noticeText, noticeClose);
  frame.insertBefore(noticeEl, document.getElementById('window'));

  function showNotice(text) {
    noticeEl.hidden = false; // shown first, so that a screen reader hears the text arrive
    noticeText.textContent = text;
    api.noticesShown++;
    api.notice = text;
  }

  // ---- The caption bar's controls.

  const copyButton = el('button', 'caption-button', { type: 'button', id: 'copy-link', title: T.CopyLinkTip });
  copyButton.textContent = T.CopyLinkButton;
  const openButton = el('button', 'caption-button', { type: 'button', id: 'open-design', title: T.OpenDesignTip, 'aria-keyshortcuts': 'Control+O' });
  openButton.textContent = T.OpenCommand;
  const picker = el('input', '', { type: 'file', id: 'design-file', accept: '.uc3842,application/x-uc3842-design', hidden: '', 'aria-label': T.DesignFileInput });
  const status = el('span', 'caption-status', { role: 'status' });
  tools.append(status, copyButton, openButton, picker);

  let statusTimer = 0;
  function showStatus(text) {
    status.textContent = text;
    clearTimeout(statusTimer);
    statusTimer = setTimeout(() => { status.textContent = ''; }, 3000);
  }

  // ---- The design in the address: replaced in place as the design changes, so that no
  // keystroke leaves a history entry; an opened file makes one, so that Back returns to the
  // design it replaced. Browsers refuse a page that replaces its address too often (Safari more
  // than 100 times in 10 s): edits at a typist's pace are written at once, each, from a budget of
  // kAddressBurst writes that grows back by one every kAddressInterval ms; beyond it a run of
  // edits is written once, when the budget allows.

  const kAddressBurst = 40;
  const kAddressInterval = 250;
  let budget = kAddressBurst;
  let budgetAt = performance.now();
  let addressTimer = 0;

  function writesAvailable() {
    const now = performance.now();
    budget = Math.min(kAddressBurst, budget + (now - budgetAt) / kAddressInterval);
    budgetAt = now;
    return budget;
  }

  function writeAddress(push) {
    addressDue = false;
    clearTimeout(addressTimer);
    const hash = '#' + core.designFragment();
    if (location.hash === hash || (location.hash === '' && hash === initialHash)) {
      written = location.hash;
    } else {
      writesAvailable();
      budget -= 1;
      try {
        history[push ? 'pushState' : 'replaceState'](history.state, '', hash);
        tooLong = false;
      } catch (e) {
        // An address the browser does not take (a longer one than it holds): it is left without
        // the design rather than with an older one, and that is said once.
        history.replaceState(history.state, '', location.href.replace(/#.*$/, ''));
        if (!tooLong) showNotice(T.AddressTooLong);
        tooLong = true;
      }
      written = location.hash;
    }
    refreshSheet();
  }

  // The fields changed: the address follows, once for all the fields that one event changed (a
  // design opened changes many).
  function designChanged() {
    if (!core || addressDue) return;
    addressDue = true;
    const available = writesAvailable();
    if (available >= 1) queueMicrotask(() => { if (addressDue) writeAddress(false); });
    else addressTimer = setTimeout(() => writeAddress(false), (1 - available) * kAddressInterval);
  }

  // Written now if a write waits: before the address is copied or printed, or the page left.
  function flushAddress() {
    if (addressDue) writeAddress(false);
  }

  // The core opens the design (each field's change an edit of its own, or, as the page opens, the
  // text it starts with); the page shows the fields it changed.
  function openDesign(bytes, fromLink, asEdits) {
    api.syncSelection();
    const opening = core.openDesign(bytes, fromLink, asEdits);
    api.showFields(opening.changed);
    return opening;
  }

  function openAddress(asEdits) {
    if (location.hash === written) return; // the page's own address
    const opening = openDesign(location.hash, true, asEdits);
    writeAddress(false); // the address now names what was opened, and only that
    if (opening.notice) showNotice(opening.notice);
  }

  // ---- A design file, picked or dropped.

  const quoted = (name) => api.text('QuotedName', name);

  function openFile(file) {
    const name = file.name;
    if (file.size > core.designFileLimit) {
      showNotice(api.text('FileTooLarge', quoted(name), String(core.designFileLimit / 1048576)) + T.NothingChanged);
      return;
    }
    return file.arrayBuffer().then((bytes) => {
      const opening = openDesign(new Uint8Array(bytes), false, true);
      if (opening.opened) writeAddress(true);
      if (opening.notice) showNotice(opening.notice);
    }, () => {
      showNotice(api.text('FileUnreadable', quoted(name)) + T.NothingChanged);
    });
  }

  function openFiles(files) {
    if (files.length === 0) return;
    if (files.length > 1) {
      showNotice(T.OneDesignAtATime);
      return;
    }
    const file = files[0];
    api.opened = api.ready.then(() => openFile(file), () => {}); // no core: the page reports it
  }

  openButton.addEventListener('click', () => picker.click());
  // Ctrl+O as on the desktop, in place of the browser's own opening of a file.
  document.addEventListener('keydown', (e) => {
    if (!(e.ctrlKey || e.metaKey) || e.shiftKey || e.altKey || api.shortcutLetter(e) !== 'o') return;
    if (document.getElementById('report').open) return;
    e.preventDefault();
    picker.click();
  });
  picker.addEventListener('change', () => {
    const files = Array.from(picker.files);
    picker.value = ''; // the same file may be picked again
    openFiles(files);
  });

  // A file dragged over the page is taken anywhere on it; a dragged text is left to the fields.
  const carriesFiles = (e) => e.dataTransfer && Array.from(e.dataTransfer.types).includes('Files');
  for (const type of ['dragenter', 'dragover']) {
    document.addEventListener(type, (e) => {
      if (!carriesFiles(e)) return;
      e.preventDefault();
      e.dataTransfer.dropEffect = 'copy';
      frame.classList.add('dropping');
    });
  }
  document.addEventListener('dragleave', (e) => {
    if (e.relatedTarget === null) frame.classList.remove('dropping');
  });
  document.addEventListener('drop', (e) => {
    frame.classList.remove('dropping');
    if (!carriesFiles(e)) return;
    e.preventDefault();
    openFiles(Array.from(e.dataTransfer.files));
  });

  // ---- Copying the link: the clipboard, or where it is not to be had (an older browser, a page
  // that may not write to it), the browser's copy command over the address.

  function copyByCommand(text) {
    const source = el('textarea', 'copy-source', { readonly: '', 'aria-hidden': 'true' });
    source.value = text;
    document.body.appendChild(source);
    source.select();
    let copied = false;
    try { copied = document.execCommand('copy'); } catch (e) { copied = false; }
    source.remove();
    copyButton.focus();
    return copied;
  }

  copyButton.addEventListener('click', () => {
    if (core) flushAddress();
    const link = location.href;
    const done = () => showStatus(T.LinkCopied);
    const fallback = () => {
      if (copyByCommand(link)) done();
      else showNotice(T.LinkCopyFailed);
    };
    if (!navigator.clipboard) {
      fallback();
      return;
    }
    navigator.clipboard.writeText(link).then(done, fallback);
  });

  // ---- The printed sheet: the core's description of every field with the link and the date,
  // which the print stylesheet shows in place of the window. Kept up to date with the fields, and
  // refreshed once more as printing starts.

  function today() {
    return new Intl.DateTimeFormat(navigator.language, { dateStyle: 'medium' }).format(new Date());
  }

  function refreshSheet() {
    if (!core) return;
    const html = core.sheetHtml(location.href, today());
    if (html === sheetShown) return;
    sheetEl.innerHTML = html; // the core's sheet: every text in it is escaped
    if (api.fillSheetDrawings) api.fillSheetDrawings(sheetEl);
    sheetShown = html;
  }

  window.addEventListener('beforeprint', () => {
    flushAddress();
    refreshSheet();
  });
  window.addEventListener('pagehide', flushAddress);

  api.changed = designChanged;
  // After a tick that wrote anything: the results on the sheet, and the "0" that the cycle
  // writes into an empty field in the address; after one that changed the warnings, those on
  // the sheet.
  let warningsShown = '{}';
  api.ticked = (result) => {
    if (!core) return;
    const warnings = JSON.stringify(result.warnings || {});
    if (Object.keys(result.changed).length > 0) designChanged();
    else if (warnings !== warningsShown) refreshSheet();
    warningsShown = warnings;
  };

  api.ready.then((c) => {
    core = c;
    initialHash = '#' + core.designFragment();
    openAddress(false);
    // Another design's link in the address bar, or Back to an opened file's design.
    window.addEventListener('hashchange', () => openAddress(true));
    window.addEventListener('popstate', () => openAddress(true));
  }).catch(() => {}); // the page reports a core that did not load
})();
