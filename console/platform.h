// The console's only door to the operating system.
//
// Everything the dialogue needs from the system (reading standard input,
// writing standard output and standard error, telling a terminal from a file
// or a pipe, the program's own file name, ending the process) goes through
// this interface. There is one implementation per operating system and an
// in-memory one for tests, which can fail any chosen read or write.

#ifndef CONSOLE_PLATFORM_H_
#define CONSOLE_PLATFORM_H_

#include <cstddef>
#include <string>

#include "console/failure.h"
#include "console/input_source.h"

namespace console {

// What standard output is, which decides when buffered output leaves.
enum class OutputKind {
  Terminal,  // a character device: shown after every prompt and line
  Buffered,  // a file, a pipe or a socket: written out when the buffer fills
  Unusable,  // missing, closed, or of another kind
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Standard input, alive as long as the platform.
  virtual InputSource& Input() = 0;

  // Tells what standard output is. Called once, before the first write.
  virtual OutputKind ProbeOutput() = 0;

  // Writes all `size` bytes to standard output, continuing interrupted and
  // short writes. Returns true on success, false with `*failure` set, also
  // when a write takes no byte without the system naming an error.
  virtual bool WriteOutput(const char* bytes, std::size_t size,
                           Failure* failure) = 0;

  // Writes to standard error. A failure here is not noticed: nothing is left
  // that could report it.
  virtual void WriteError(const char* bytes, std::size_t size) = 0;

  // The running program's file name, without its directory, as the system
  // gives it (a report shows it as plain text, see PutPlainName).
  virtual std::string ModuleName() = 0;

  // Ends the process with `status`. Never returns to its caller.
  [[noreturn]] virtual void Exit(int status) = 0;
};

// Returns the process's own platform, set up on the first call. Each
// operating system has its own implementation file (platform/); the build
// picks one.
Platform& SystemPlatform();

}  // namespace console

#endif  // CONSOLE_PLATFORM_H_
