# The WebAssembly build's tests: the host's end-to-end runner against the
# .wasm programs of the web page under Node's WASI, and the page itself in
# Chromium.

set(HASHDEMO_HOST_E2E_TESTS "" CACHE FILEPATH
    "The end-to-end runner built for this host (the default preset's)")
if(NOT HASHDEMO_HOST_E2E_TESTS)
  message(FATAL_ERROR
    "HASHDEMO_HOST_E2E_TESTS must name the host's build of e2e_tests, which "
    "runs the end-to-end tests of the WebAssembly programs.")
endif()

# The host's runner starts each .wasm through the Node launcher.
add_test(NAME e2e_tests COMMAND ${HASHDEMO_HOST_E2E_TESTS})
set_tests_properties(e2e_tests PROPERTIES
  LABELS e2e
  ENVIRONMENT "HASHDEMO_E2E_SYSTEM=wasi;HASHDEMO_E2E_LAUNCHER=${CMAKE_CURRENT_SOURCE_DIR}/wasi/run-wasm;HASHDEMO_E2E_DIRECTHASH=${PROJECT_BINARY_DIR}/web/directhash.wasm;HASHDEMO_E2E_PROBEHASH=${PROJECT_BINARY_DIR}/web/probehash.wasm")

# The page in the system's Chromium (Debian package chromium), driven by
# puppeteer-core at the version tests/web/package-lock.json pins, which npm
# ci installs into this build directory. Nothing downloads a browser.
set(browser_npm_dir ${CMAKE_CURRENT_BINARY_DIR}/web-npm)
add_custom_command(
  OUTPUT ${browser_npm_dir}/node_modules/puppeteer-core/package.json
  COMMAND ${CMAKE_COMMAND} -E copy
          ${CMAKE_CURRENT_SOURCE_DIR}/web/package.json
          ${CMAKE_CURRENT_SOURCE_DIR}/web/package-lock.json ${browser_npm_dir}
  COMMAND ${HASHDEMO_NPM} ci --prefix ${browser_npm_dir} --no-audit --no-fund
          --prefer-offline --loglevel=error
  DEPENDS web/package.json web/package-lock.json
  COMMENT "Installing puppeteer-core with npm ci")
add_custom_target(browser_test_packages ALL DEPENDS
  ${browser_npm_dir}/node_modules/puppeteer-core/package.json)

add_test(NAME browser_test
  COMMAND ${HASHDEMO_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/web/browser_test.js
          ${PROJECT_BINARY_DIR}/web ${PROJECT_SOURCE_DIR}/README.md)
set_tests_properties(browser_test PROPERTIES
  LABELS browser
  ENVIRONMENT NODE_PATH=${browser_npm_dir}/node_modules)

# The page's line discipline on its own, under Node.
add_test(NAME line_discipline_test
  COMMAND ${HASHDEMO_NODE} ${CMAKE_CURRENT_SOURCE_DIR}/web/line_discipline_test.js
          ${PROJECT_SOURCE_DIR}/web/line_discipline.js)
set_tests_properties(line_discipline_test PROPERTIES LABELS browser)

# The zip of the page, as cpack makes it.
add_test(NAME web_zip
  COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/web/zip_test ${CMAKE_CPACK_COMMAND}
          ${PROJECT_BINARY_DIR} ${PROJECT_VERSION})
set_tests_properties(web_zip PROPERTIES LABELS browser)
