// SPDX-License-Identifier: MIT
// Makes the page's program (bztrd.js: Emscripten's loader with the page's own scripts) smaller in
// place: shorter local names, dead code dropped. Module and FS keep their names; the page's own
// tests and tools reach the game through them. Properties are never renamed.
//   node minify.js site/bztrd.js
'use strict';
const fs = require('fs');
const {minify} = require('terser');

const file = process.argv[2];
minify(fs.readFileSync(file, 'utf8'), {
  ecma: 2020,
  toplevel: true,
  compress: {passes: 2},
  mangle: {reserved: ['Module', 'FS']},
}).then((result) => fs.writeFileSync(file, result.code), (error) => {
  console.error(`${file}: ${error.message}`);
  process.exit(1);
});
