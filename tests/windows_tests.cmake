# The Windows build's tests, run under Wine: the unit test executables, the
# Windows platform's own tests, and the host's end-to-end runner against the
# .exe programs. Wine keeps its Windows tree (the prefix) in this build
# directory.

if(NOT CMAKE_CROSSCOMPILING_EMULATOR)
  message(FATAL_ERROR
    "Testing the Windows programs needs Wine (Debian packages wine and "
    "wine64); to build the programs alone, configure with HASHDEMO_TESTS=OFF.")
endif()

include(${PROJECT_SOURCE_DIR}/cmake/host_e2e_tests.cmake)

# The platform on handles that only Windows itself can make.
add_executable(windows_platform_tests windows_platform_test.cc)
target_link_libraries(windows_platform_tests PRIVATE console GTest::gtest_main)

# Each suite runs as one process: every start of a program under Wine costs.
set(wine_tests console_tests program_tests table_view_tests
               windows_platform_tests)
foreach(suite IN LISTS wine_tests)
  add_test(NAME ${suite} COMMAND ${suite})
endforeach()

# The module name once more from a copy whose path is longer than MAX_PATH,
# so that the name is read into a buffer grown to fit it.
string(REPEAT "d" 120 long_name)
set(long_dir ${CMAKE_CURRENT_BINARY_DIR}/long-path/${long_name}/${long_name})
add_custom_command(TARGET windows_platform_tests POST_BUILD
  COMMAND ${CMAKE_COMMAND} -E make_directory ${long_dir}
  COMMAND ${CMAKE_COMMAND} -E copy $<TARGET_FILE:windows_platform_tests>
          ${long_dir})
add_test(NAME module_name_from_a_long_path
  COMMAND ${CMAKE_CROSSCOMPILING_EMULATOR}
          ${long_dir}/$<TARGET_FILE_NAME:windows_platform_tests>
          --gtest_filter=WindowsPlatformTest.ModuleName*)
list(APPEND wine_tests module_name_from_a_long_path)

# The host's runner starts each .exe through Wine.
hashdemo_add_host_e2e_tests(e2e_tests windows
  "${CMAKE_CROSSCOMPILING_EMULATOR}"
  $<TARGET_FILE:directhash> $<TARGET_FILE:probehash>)
list(APPEND wine_tests e2e_tests)

# Wine is brought up once before the tests (creating the prefix on the first
# run) and taken down after them.
set(wine_session sh ${CMAKE_CURRENT_SOURCE_DIR}/wine-session)
add_test(NAME wine_start COMMAND ${wine_session} start)
add_test(NAME wine_stop COMMAND ${wine_session} stop)
set_tests_properties(wine_start PROPERTIES FIXTURES_SETUP wine)
set_tests_properties(wine_stop PROPERTIES FIXTURES_CLEANUP wine)
set_tests_properties(${wine_tests} PROPERTIES FIXTURES_REQUIRED wine)

foreach(test IN LISTS wine_tests ITEMS wine_start wine_stop)
  set_property(TEST ${test} APPEND PROPERTY ENVIRONMENT
    WINEPREFIX=${CMAKE_BINARY_DIR}/wine-prefix
    # Wine's own diagnostics would land in the programs' standard error.
    WINEDEBUG=-all
    # No offer to install .NET or a web engine into a new prefix.
    WINEDLLOVERRIDES=mscoree,mshtml=)
  # The programs are console programs: Wine needs no display for them.
  set_property(TEST ${test} PROPERTY ENVIRONMENT_MODIFICATION
    DISPLAY=unset: WAYLAND_DISPLAY=unset:)
endforeach()
