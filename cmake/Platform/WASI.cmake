# WASI, the system interface of WebAssembly outside the browser: programs are
# .wasm modules, linked statically.
set(CMAKE_EXECUTABLE_SUFFIX .wasm)
set_property(GLOBAL PROPERTY TARGET_SUPPORTS_SHARED_LIBS FALSE)
