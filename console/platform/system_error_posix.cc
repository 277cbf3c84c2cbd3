#include <errno.h>

#include "console/platform/system_error.h"

namespace console {

Failure FailureOfPosixError(int error, StandardStream stream) {
  // EPERM: e.g. a file sealed against writing.
  static constexpr ErrorNumbers Numbers = {
      EBADF, {EACCES, EPERM}, ENOENT, ENOTDIR, {EMFILE, ENFILE}};
  return FailureOfSystemError(error, stream, Numbers);
}

}  // namespace console
