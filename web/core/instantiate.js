// Part of the core module (--pre-js, inside its scope): how it starts its WebAssembly. SINGLE_FILE
// keeps the WebAssembly in this script as a data: address, which the module's own start would
// first try to fetch; the page's Content-Security-Policy lets it connect to nothing, so the bytes
// are decoded here and compiled (what the policy allows, 'wasm-unsafe-eval'), with no fetch.
Module['instantiateWasm'] = function (imports, receiveInstance) {
  WebAssembly.instantiate(tryParseAsDataURI(wasmBinaryFile), imports).then(function (output) {
    receiveInstance(output.instance, output.module);
  }, abort);
  return {};
};
