/*
 * Turns the errno of a failed read or write into the failure cause that is reported.
 */
#include <errno.h>

#include "console/platform/system_error.h"

namespace console {

Failure FailureOfPosixError(int error, StandardStream stream) {
  using enum FailureCause;
  static constexpr NamedError Named[] = {
      {EACCES, AccessDenied},
      {EPERM, AccessDenied},  // e.g. a file sealed against writing
      {ENOENT, FileNotFound},
      {ENOTDIR, InvalidFilename},
      {EMFILE, TooManyOpenFiles},
      {ENFILE, TooManyOpenFiles},
  };
  // EBADF is compared before the table is searched, so a row for it would never be reached.
  return FailureOfSystemError(error, stream, EBADF, Named);
}

}  // namespace console
