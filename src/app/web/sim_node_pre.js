// Node 18 and later have fetch, which this emscripten takes for a browser's and fails on a
// file path: hand it the .wasm from beside this script instead.
Module['wasmBinary'] = require('fs').readFileSync(require('path').join(__dirname, 'quiver-sim.wasm'));
