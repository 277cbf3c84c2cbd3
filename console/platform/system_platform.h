// The platform of the operating system the program was built for, and the
// one thing it does for the process's own memory.

#ifndef CONSOLE_PLATFORM_SYSTEM_PLATFORM_H_
#define CONSOLE_PLATFORM_SYSTEM_PLATFORM_H_

#include <cstddef>

#include "console/platform.h"

namespace console {

// Returns the process's own platform, set up on the first call. Each
// operating system has its own implementation file; the build picks one.
Platform& SystemPlatform();

// Gets the process's own memory [address, address + size) ready for writing
// in one go where the system can, so that filling a large buffer does not
// stop at each of its pages. Only a hint: the bytes are not changed, and a
// system that cannot do it does nothing.
void PrepareForWriting(char* address, std::size_t size);

}  // namespace console

#endif  // CONSOLE_PLATFORM_SYSTEM_PLATFORM_H_
