# Cross-compiles 64-bit Windows console programs with Debian's MinGW-w64
# (package g++-mingw-w64-x86-64-posix) and runs them, for tests, under Wine.

set(CMAKE_SYSTEM_NAME Windows)
set(CMAKE_SYSTEM_PROCESSOR x86_64)

set(mingw_prefix x86_64-w64-mingw32)
set(CMAKE_C_COMPILER ${mingw_prefix}-gcc-posix)
set(CMAKE_CXX_COMPILER ${mingw_prefix}-g++-posix)
set(CMAKE_RC_COMPILER ${mingw_prefix}-windres)

# Headers and libraries come from the MinGW-w64 tree only; programs that the
# build runs (the host's) from the host.
set(CMAKE_FIND_ROOT_PATH /usr/${mingw_prefix})
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)

# Everything linked in statically (libgcc, libstdc++, winpthreads), so that
# each .exe runs on a bare Windows machine with only the system's own DLLs.
set(CMAKE_EXE_LINKER_FLAGS_INIT -static)

# Wine (packages wine and wine64), where installed, runs the built programs
# wherever the build or CTest runs them.
find_program(HASHDEMO_WINE wine)
if(HASHDEMO_WINE)
  set(CMAKE_CROSSCOMPILING_EMULATOR ${HASHDEMO_WINE})
endif()
