/*
 * Turns a Windows error code into a Failure by giving FailureOfSystemError the code as an int, the
 * stream, ERROR_INVALID_HANDLE and a table that pairs four codes with named causes.
 */
#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include "console/platform/system_error.h"

namespace console {

Failure FailureOfWindowsError(unsigned long error, StandardStream stream) {
  using enum FailureCause;
  static constexpr NamedError Named[] = {
      {ERROR_ACCESS_DENIED, AccessDenied},
      {ERROR_FILE_NOT_FOUND, FileNotFound},
      {ERROR_PATH_NOT_FOUND, InvalidFilename},
      {ERROR_TOO_MANY_OPEN_FILES, TooManyOpenFiles},
  };
  return FailureOfSystemError(static_cast<int>(error), stream,
                              ERROR_INVALID_HANDLE, Named);
}

}  // namespace console
