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
  'tests/wasi/file_line_test',
  'tests/wasi/launcher_flags_test',
  'tools/mutate-web',
];

// The page's folders (web/*/) hold the modules that the build bundles;
// but web/wasi/ holds the page's WASI code, a classic script in the page
// and a CommonJS module under Node (tests/wasi/run-page-wasm), web/worker/
// the service worker, which runs in a worker of its own, and web/tools/
// the build's own scripts, which Node runs.
const pageModules = ['web/*/*.js'];
const classicScripts = ['web/wasi/*.js'];
const workers = ['web/worker/*.js'];
// Modules that Node runs: the build's and the tests of the page's modules.
const nodeModules = ['web/tools/*.js', 'tests/web/*.mjs'];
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
      'tests/web/trace_answers.js',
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
