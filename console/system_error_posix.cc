#include "console/system_error_posix.h"

#include <errno.h>

namespace console {

Failure FailureFromErrno(int error, StandardStream stream) {
  // EPERM: e.g. a file sealed against writing.
  static constexpr ErrorNumbers Numbers = {
      EBADF, {EACCES, EPERM}, ENOENT, ENOTDIR, {EMFILE, ENFILE}};
  return FailureOfError(error, stream, Numbers);
}

}  // namespace console
