// The failure reported for an error number of WASI, the system interface of
// WebAssembly. It needs none of WASI's headers, so the tests of any build can
// check it.

#ifndef CONSOLE_SYSTEM_ERROR_WASI_H_
#define CONSOLE_SYSTEM_ERROR_WASI_H_

#include <cstdint>

#include "console/failure.h"

namespace console {

// WASI's error numbers that the mapping names; its own, fixed by its
// interface (the WASI build checks them against the system's header).
namespace wasi_errno {
inline constexpr std::uint16_t Acces = 2;
inline constexpr std::uint16_t Badf = 8;
inline constexpr std::uint16_t Mfile = 33;
inline constexpr std::uint16_t Nfile = 41;
inline constexpr std::uint16_t Noent = 44;
inline constexpr std::uint16_t Notdir = 54;
inline constexpr std::uint16_t Perm = 63;
}  // namespace wasi_errno

// Returns the failure for a read or write of `stream` that failed with WASI
// error `error`: a bad descriptor as the stream not being open, refused
// access, a missing file or path and too many open files by name (the same
// causes as on POSIX systems), any other number as it is.
Failure FailureFromWasiErrno(std::uint16_t error, StandardStream stream);

}  // namespace console

#endif  // CONSOLE_SYSTEM_ERROR_WASI_H_
