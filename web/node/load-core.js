// The core module for the Node scripts, as a page loads it: gmp-wasm's script first (as the
// global `gmp`), then uc3842-core.js from the built site (build-web/site, or UC3842_WEB_SITE).
'use strict';
const path = require('path');

const site = process.env.UC3842_WEB_SITE || path.join(__dirname, '..', '..', 'build-web', 'site');

async function loadCore() {
  globalThis.gmp = require(path.join(site, 'gmp-wasm.umd.min.js'));
  const { loadUC3842Core } = require(path.join(site, 'uc3842-core.js'));
  return loadUC3842Core();
}

module.exports = { loadCore, site };
