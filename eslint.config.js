// ESLint's rules for the project's JavaScript, which tools/check-format
// applies: the recommended ones, with the globals of where each file runs.
'use strict';

const js = require('@eslint/js');
const globals = require('globals');

// The scripts that Node runs without a .js ending.
const nodeScripts = ['tests/wasi/run-wasm', 'tests/wasi/run-page-wasm'];

// The page's scripts share one global scope (web/index.html): xterm.js and
// its fit addon, then these in order, each using the classes of those before
// it. Under Node they are CommonJS modules.
const pageScripts = [
  'web/line_discipline.js',
  'web/wasi_program.js',
  'web/table_view.js',
  'web/page.js',
];
const pageGlobals = {
  ...globals.browser,
  module: 'writable',
};

module.exports = [
  { ignores: ['build/'] },
  js.configs.recommended,
  {
    files: ['**/*.js', ...nodeScripts],
    languageOptions: {
      ecmaVersion: 2022,
      sourceType: 'commonjs',
      globals: globals.node,
    },
  },
  {
    files: pageScripts,
    languageOptions: { sourceType: 'script', globals: pageGlobals },
  },
  {
    files: ['web/page.js'],
    languageOptions: {
      globals: {
        ...pageGlobals,
        Terminal: 'readonly',
        FitAddon: 'readonly',
        LineDiscipline: 'readonly',
        WasiProgram: 'readonly',
        TableView: 'readonly',
      },
    },
  },
  {
    // Functions that the browser test and the screenshots hand to the page
    // run there.
    files: [
      'tests/web/browser_test.js',
      'tests/web/browsers.js',
      'tests/web/table_view_checks.js',
      'tools/screenshots.js',
    ],
    languageOptions: {
      globals: {
        ...globals.node,
        ...globals.browser,
        LineDiscipline: 'readonly',
      },
    },
  },
];
