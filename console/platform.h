// The console's only door to the operating system: standard input, standard
// output and standard error, what output goes to, the program's own file
// name and ending the process. There is one implementation per operating
// system (platform/) and an in-memory one for tests, which can fail any
// chosen read or write.

#ifndef CONSOLE_PLATFORM_H_
#define CONSOLE_PLATFORM_H_

#include <cstddef>
#include <cstdint>
#include <string>

#include "console/failure.h"

namespace console {

// Standard input: all the line reader reads, and all it asks of the system.
class InputSource {
 public:
  virtual ~InputSource() = default;

  // Reads up to `capacity` bytes into `buffer`: returns their number, 0 at
  // the end of the input, or -1 with `*failure` set.
  virtual std::ptrdiff_t ReadInput(char* buffer, std::size_t capacity,
                                   Failure* failure) = 0;

  // Reads, without taking them, up to `capacity` bytes that lie `skip` bytes
  // past the next one ReadInput delivers: returns their number, 0 past the
  // end, or -1 where the input is no regular file or the read failed. A
  // hint only (the file may change before it is read), so that a long line
  // gets its room at once.
  virtual std::ptrdiff_t ReadAhead(char* /*buffer*/, std::size_t /*capacity*/,
                                   std::uint64_t /*skip*/) {
    return -1;
  }

  // Gets the memory [address, address + size) ready for writing in one go
  // where the system can, so that a long line filling it does not stop at
  // each page; a hint, which changes no byte.
  virtual void PrepareForWriting(char* /*address*/, std::size_t /*size*/) {}

  // Puts the last `count` bytes ReadInput delivered back where the input can
  // seek (a file), so that whatever reads it next starts with them.
  virtual void GiveBack(std::size_t /*count*/) {}
};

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

  // Tells what standard output is; called once, before the first write.
  virtual OutputKind ProbeOutput() = 0;

  // Writes all bytes to standard output, going on after interrupted and
  // short writes: false with `*failure` set where a write fails or takes no
  // byte without the system naming an error.
  virtual bool WriteOutput(const char* bytes, std::size_t size,
                           Failure* failure) = 0;

  // Writes to standard error, whose failure nothing is left to report.
  virtual void WriteError(const char* bytes, std::size_t size) = 0;

  // The running program's file name without its directory, as the system
  // gives it.
  virtual std::string ModuleName() = 0;

  // Ends the process with `status`.
  [[noreturn]] virtual void Exit(int status) = 0;
};

// The process's own platform, set up on the first call; the build picks the
// file of its system.
Platform& SystemPlatform();

}  // namespace console

#endif  // CONSOLE_PLATFORM_H_
