// Which failure a system's error number of a failed read or write is
// reported as: one rule, and one table of numbers per system, each compiled
// in that system's build (WASI's uses no header of WASI's, so the tests of
// every build check it).

#ifndef CONSOLE_PLATFORM_SYSTEM_ERROR_H_
#define CONSOLE_PLATFORM_SYSTEM_ERROR_H_

#include <cstdint>
#include <span>

#include "console/failure.h"

namespace console {

// A system's error number that the report names by a word.
struct NamedError {
  int number;
  FailureCause cause;
};

// The rule of every system: `error` of a read or write of `stream` is the
// stream not being open where it is the system's `not_open` (a bad
// descriptor or handle), the cause `named` gives it, or else its number.
constexpr Failure FailureOfSystemError(int error, StandardStream stream,
                                       int not_open,
                                       std::span<const NamedError> named) {
  if (error == not_open) return NotOpen(stream);
  for (const NamedError& name : named) {
    if (error == name.number) return {name.cause, error};
  }
  return {FailureCause::Numbered, error};
}

// POSIX's table, for errno `error`.
Failure FailureOfPosixError(int error, StandardStream stream);

// Windows', for a GetLastError() code `error`.
Failure FailureOfWindowsError(unsigned long error, StandardStream stream);

// WASI's, for its error number `error`.
Failure FailureOfWasiError(std::uint16_t error, StandardStream stream);

}  // namespace console

#endif  // CONSOLE_PLATFORM_SYSTEM_ERROR_H_
