// The cause a failure report names for an error number of a POSIX system.

#ifndef CONSOLE_SYSTEM_ERROR_POSIX_H_
#define CONSOLE_SYSTEM_ERROR_POSIX_H_

#include "console/platform.h"

namespace console {

// Returns the failure for a read or write that failed with errno `error`:
// refused access, a missing file or path and too many open files by name,
// any other number as it is.
Failure FailureFromErrno(int error);

}  // namespace console

#endif  // CONSOLE_SYSTEM_ERROR_POSIX_H_
