// The page's record of its programs (web/program/programs.js) for the
// CommonJS checks of the page. The record is an ES module, which Node 18
// cannot require(): browser_test.js imports it once (load) before anything
// takes from it, and the checks take it from here (programs), so that each
// fact stays written once, in the record the page bundles.
'use strict';

let record = null;

// Imports the record; resolves once programs() can give it.
async function load() {
  record = await import('../../web/program/programs.js');
}

// Whether load() has resolved.
function loaded() {
  return record !== null;
}

// The record's exports, once load() has resolved.
function programs() {
  if (record === null) {
    throw new Error('the programs record is used before it was loaded');
  }
  return record;
}

module.exports = { load, loaded, programs };
