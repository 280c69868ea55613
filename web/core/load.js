// loadUC3842Core(): starts gmp-wasm (the arithmetic's MPFR; its start is asynchronous), then the
// core module over it, and resolves with the core's functions and constants. In a page,
// gmp-wasm's UMD script comes first and leaves `gmp`; under Node it is required.
async function loadUC3842Core() {
  var gmpLibrary = typeof gmp !== 'undefined' ? gmp : require('gmp-wasm');
  var binding = (await gmpLibrary.init()).binding;
  var core = await createUC3842Core({ gmp: binding });
  return {
    setNumberSettings: core.setNumberSettings,
    formControls: core.formControls,
    pageCaptions: core.pageCaptions,
    runCycle: core.runCycle,
    typed: core.typed,
    paste: core.paste,
    step: core.step,
    isValidChar: core.isValidChar,
    enterRefusalText: core.enterRefusalText,
    changedLength: core.changedLength,
    reportText: core.reportText,
    backendName: core.backendName,
    textLimit: core.textLimit,
    undoLimit: core.undoLimit,
    undoBudget: core.undoBudget,
  };
}
if (typeof module === 'object' && module.exports) {
  module.exports = { createUC3842Core: createUC3842Core, loadUC3842Core: loadUC3842Core };
}
