// ESLint's rules for the project's JavaScript, which tools/check-format
// applies: the recommended ones, with the globals of where each file runs.
'use strict';

const js = require('@eslint/js');
const globals = require('globals');

// The scripts that Node runs without a .js ending.
const nodeScripts = [
  'tests/wasi/run-wasm',
  'tests/wasi/run-page-wasm',
  'tests/wasi/out_of_memory_test',
  'tools/mutate-web',
];

// The page's own modules, which the build bundles into one script; but
// wasi_program.js is a classic script in the page and a CommonJS module
// under Node (tests/wasi/run-page-wasm).
const pageModules = ['web/*.js'];
const classicScripts = ['web/wasi_program.js'];
// The service worker runs in a worker of its own, not in the page.
const workers = ['web/service_worker.js'];
// Modules that Node runs: the build's and the tests of the page's modules.
const nodeModules = ['web/embed-wasm.js', 'tests/web/*.mjs'];
const pageGlobals = {
  ...globals.browser,
  // The classic scripts before the page's bundle (web/index.html).
  Terminal: 'readonly',
  FitAddon: 'readonly',
  WasiProgram: 'readonly',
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
    files: pageModules,
    ignores: [...classicScripts, ...nodeModules, ...workers],
    languageOptions: { sourceType: 'module', globals: pageGlobals },
  },
  {
    files: nodeModules,
    languageOptions: { sourceType: 'module', globals: globals.node },
  },
  {
    files: classicScripts,
    languageOptions: {
      sourceType: 'script',
      globals: { ...globals.browser, module: 'writable' },
    },
  },
  {
    files: workers,
    languageOptions: { sourceType: 'script', globals: globals.serviceworker },
  },
  {
    // Functions that the browser test and the screenshots hand to the page
    // run there.
    files: [
      'tests/web/browser_test.js',
      'tests/web/browsers.js',
      'tests/web/*_checks.js',
      'tests/web/script_input.js',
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
