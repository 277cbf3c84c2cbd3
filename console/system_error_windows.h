// The cause a failure report names for an error code of Windows.

#ifndef CONSOLE_SYSTEM_ERROR_WINDOWS_H_
#define CONSOLE_SYSTEM_ERROR_WINDOWS_H_

#include "console/platform.h"

namespace console {

// Returns the failure for a read or write whose GetLastError() was `error`
// (a DWORD): refused access, a missing file or path and too many open files
// by name, any other code as it is.
Failure FailureFromError(unsigned long error);

}  // namespace console

#endif  // CONSOLE_SYSTEM_ERROR_WINDOWS_H_
