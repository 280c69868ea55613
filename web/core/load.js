// loadUC3842Core(): starts gmp-wasm (the arithmetic's MPFR; its start is asynchronous), then the
// core module over it, and resolves with what the page calls: the number settings, the cycle and
// the input fields (each got once, by name: its methods carry the field's events to its control,
// each method named as its command in the field's vocabulary, which fieldNames lists),
// the design as a document (its link's fragment, a design opened, its printed sheet), the
// catalogue of cores for the core pickers, and the transformer design window.
// In a page, gmp-wasm's UMD script comes first and leaves `gmp`; under Node it is required.
async function loadUC3842Core() {
  var gmpLibrary = typeof gmp !== 'undefined' ? gmp : require('gmp-wasm');
  var binding = (await gmpLibrary.init()).binding;
  var core = await createUC3842Core({ gmp: binding });
  return {
    setNumberSettings: core.setNumberSettings,
    runCycle: core.runCycle,
    inputField: core.inputField,
    fieldNames: core.fieldNames,
    reportText: core.reportText,
    designFragment: core.designFragment,
    openDesign: core.openDesign,
    sheetHtml: core.sheetHtml,
    designFileLimit: core.designFileLimit,
    coresMatching: core.coresMatching,
    pickCore: core.pickCore,
    pickedCore: core.pickedCore,
    coreForEnter: core.coreForEnter,
    transformerFields: core.transformerFields,
    transformerState: core.transformerState,
    transformerDrawing: core.transformerDrawing,
    pickTransformerCore: core.pickTransformerCore,
    pickMaterial: core.pickMaterial,
    materials: core.materials,
    transformerText: core.transformerText,
  };
}
if (typeof module === 'object' && module.exports) {
  module.exports = { createUC3842Core: createUC3842Core, loadUC3842Core: loadUC3842Core };
}
