# Compiles WebAssembly command modules for WASI (wasm32-wasi) with Debian's
# clang 14, lld 14 and LLVM 14's archiver, against wasi-libc and the WASI
# builds of libc++ (packages clang-14, lld-14, llvm-14, wasi-libc,
# libc++-14-dev-wasm32, libc++abi-14-dev-wasm32 and
# libclang-rt-14-dev-wasm32). The modules run under Node's WASI for tests and
# in a web page.

set(CMAKE_SYSTEM_NAME WASI)
set(CMAKE_SYSTEM_VERSION 1)
set(CMAKE_SYSTEM_PROCESSOR wasm32)
# The platform file cmake/Platform/WASI.cmake.
list(APPEND CMAKE_MODULE_PATH ${CMAKE_CURRENT_LIST_DIR})

set(CMAKE_C_COMPILER clang-14)
set(CMAKE_CXX_COMPILER clang++-14)
set(CMAKE_C_COMPILER_TARGET wasm32-wasi)
set(CMAKE_CXX_COMPILER_TARGET wasm32-wasi)
# The system's ar cannot index WebAssembly objects, and wasm-ld refuses an
# archive without an index: LLVM's archiver and ranlib, never the system's,
# whatever else is installed.
find_program(CMAKE_AR llvm-ar-14)
find_program(CMAKE_RANLIB llvm-ranlib-14)
if(NOT CMAKE_AR OR NOT CMAKE_RANLIB)
  message(FATAL_ERROR "The WebAssembly build needs llvm-ar-14 and "
                      "llvm-ranlib-14 (Debian package llvm-14).")
endif()
# Debian installs wasi-libc and libc++ for WASI under /usr/include/wasm32-wasi
# and /usr/lib/wasm32-wasi, where clang looks with /usr as the system root.
set(CMAKE_SYSROOT /usr)

# WebAssembly without its exception-handling proposal has no way to unwind:
# the programs are built to need none.
set(CMAKE_CXX_FLAGS_INIT -fno-exceptions)

set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE ONLY)
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE ONLY)
