// The platform of the operating system the program was built for.

#ifndef CONSOLE_SYSTEM_PLATFORM_H_
#define CONSOLE_SYSTEM_PLATFORM_H_

#include "console/platform.h"

namespace console {

// Returns the process's own platform, set up on the first call. Each
// operating system has its own implementation file; the build picks one.
Platform& SystemPlatform();

}  // namespace console

#endif  // CONSOLE_SYSTEM_PLATFORM_H_
