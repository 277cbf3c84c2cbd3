// The failure reported for an error code of Windows.

#ifndef CONSOLE_SYSTEM_ERROR_WINDOWS_H_
#define CONSOLE_SYSTEM_ERROR_WINDOWS_H_

#include "console/failure.h"

namespace console {

// Returns the failure for a read or write of `stream` whose GetLastError()
// was `error` (a DWORD): an invalid handle as the stream not being open,
// refused access, a missing file or path and too many open files by name,
// any other code as it is.
Failure FailureFromError(unsigned long error, StandardStream stream);

}  // namespace console

#endif  // CONSOLE_SYSTEM_ERROR_WINDOWS_H_
