# Copies the script FROM to TO without its source-map comment:
#   cmake -DFROM=... -DTO=... -P without_source_map.cmake
file(READ ${FROM} script)
string(REGEX REPLACE "\n//# sourceMappingURL=[^\n]*" "" script "${script}")
file(WRITE ${TO} "${script}")
