# How the two programs are linked. Most of a short session goes into
# starting the program, and on Linux most of that into loading the shared
# C++ runtime: linked into the program, GCC's C++ runtime and support library
# need no loading (500 sessions of "4": 32-33% less processor time).
# The C library stays shared, as Debian's packages want it. The Windows
# programs are linked statically as a whole by the MinGW-w64 toolchain file.
# A WebAssembly program gets the room where the web page keeps its stack
# (saved_stack/).
function(hashdemo_link_program target)
  if(CMAKE_SYSTEM_NAME STREQUAL "WASI")
    target_link_libraries(${target} PRIVATE saved_stack)
  endif()
  if(CMAKE_SYSTEM_NAME STREQUAL "Linux" AND CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_link_options(${target} PRIVATE -static-libstdc++ -static-libgcc)
  endif()
endfunction()
