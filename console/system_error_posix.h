// The failure reported for an error number of a POSIX system.

#ifndef CONSOLE_SYSTEM_ERROR_POSIX_H_
#define CONSOLE_SYSTEM_ERROR_POSIX_H_

#include "console/failure.h"

namespace console {

// Returns the failure for a read or write of `stream` that failed with errno
// `error`: a bad descriptor as the stream not being open, refused access, a
// missing file or path and too many open files by name, any other number as
// it is.
Failure FailureFromErrno(int error, StandardStream stream);

}  // namespace console

#endif  // CONSOLE_SYSTEM_ERROR_POSIX_H_
