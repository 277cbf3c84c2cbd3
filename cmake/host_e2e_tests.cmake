# A cross build's programs are tested end to end by the host's own runner
# (e2e_tests of a native Linux build, such as the default preset's), which
# starts each program through a launcher: Wine for the Windows programs,
# Node for the WebAssembly ones.

set(HASHDEMO_HOST_E2E_TESTS "" CACHE FILEPATH
    "The end-to-end runner built for this host (the default preset's)")

# Adds the test `name`: the host's runner against the programs `directhash`
# and `probehash` built for `system`, each started through `launcher`.
function(hashdemo_add_host_e2e_tests name system launcher directhash probehash)
  if(NOT HASHDEMO_HOST_E2E_TESTS)
    message(FATAL_ERROR
      "HASHDEMO_HOST_E2E_TESTS must name the host's build of e2e_tests, "
      "which runs the end-to-end tests of the ${system} programs.")
  endif()
  add_test(NAME ${name} COMMAND ${HASHDEMO_HOST_E2E_TESTS})
  set_property(TEST ${name} PROPERTY ENVIRONMENT
    HASHDEMO_E2E_SYSTEM=${system}
    HASHDEMO_E2E_LAUNCHER=${launcher}
    HASHDEMO_E2E_DIRECTHASH=${directhash}
    HASHDEMO_E2E_PROBEHASH=${probehash})
endfunction()
