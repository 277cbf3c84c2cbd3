// Which failure each system's error number of a failed read or write is
// reported as. Every system names the same causes by its own numbers: one
// rule, and one table of numbers per system, each compiled in that system's
// build (WASI's needs none of WASI's headers, so the tests of any build
// check it too).

#ifndef CONSOLE_PLATFORM_SYSTEM_ERROR_H_
#define CONSOLE_PLATFORM_SYSTEM_ERROR_H_

#include <cstdint>

#include "console/failure.h"

namespace console {

// A system's error numbers for the stream not being open and for each cause
// that the report names by a word. A cause with one number leaves its second
// place 0, which no failure has.
struct ErrorNumbers {
  int not_open;  // a bad descriptor or handle
  int access_denied[2];
  int file_not_found;
  int invalid_filename;
  int too_many_open_files[2];
};

// The rule of every system: the failure for a read or write of `stream` that
// failed with error `error`, named by a word where `numbers` names it, the
// stream not being open as NotOpen says, and reported as it is otherwise.
constexpr Failure FailureOfSystemError(int error, StandardStream stream,
                                       const ErrorNumbers& numbers) {
  const auto either = [error](const int(&pair)[2]) {
    return error != 0 && (error == pair[0] || error == pair[1]);
  };
  if (error == numbers.not_open) return NotOpen(stream);
  if (either(numbers.access_denied)) {
    return {FailureCause::AccessDenied, error};
  }
  if (error == numbers.file_not_found) {
    return {FailureCause::FileNotFound, error};
  }
  if (error == numbers.invalid_filename) {
    return {FailureCause::InvalidFilename, error};
  }
  if (either(numbers.too_many_open_files)) {
    return {FailureCause::TooManyOpenFiles, error};
  }
  return {FailureCause::Numbered, error};
}

// Each system's table under that rule: a bad descriptor or handle as the
// stream not being open; refused access, a missing file, a missing path and
// too many open files by name; any other number as it is.

// POSIX, for errno `error` (system_error_posix.cc).
Failure FailureOfPosixError(int error, StandardStream stream);

// Windows, for a GetLastError() code `error`, a DWORD
// (system_error_windows.cc).
Failure FailureOfWindowsError(unsigned long error, StandardStream stream);

// WASI, the system interface of WebAssembly, for its error number `error`
// (system_error_wasi.cc).
Failure FailureOfWasiError(std::uint16_t error, StandardStream stream);

// WASI's error numbers that its table names; its own, fixed by its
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

}  // namespace console

#endif  // CONSOLE_PLATFORM_SYSTEM_ERROR_H_
