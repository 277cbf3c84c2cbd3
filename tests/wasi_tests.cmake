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
