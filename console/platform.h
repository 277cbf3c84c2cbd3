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
#include <cstdint>
#include <string>

namespace console {

// Why a system call on a standard stream failed, in the words the failure
// report uses for it.
enum class FailureCause {
  AccessDenied,      // "File access denied"
  FileNotFound,      // "File not found"
  InvalidFilename,   // "Invalid filename"
  TooManyOpenFiles,  // "Too many open files"
  Numbered,          // "I/O error " and `number`
};

struct Failure {
  FailureCause cause = FailureCause::Numbered;
  int number = 0;  // the system's error number; only Numbered shows it
};

// The error number reported when standard input cannot be used at all.
inline constexpr int InputNotOpen = 104;
// The error number reported when standard output is missing or unusable.
inline constexpr int OutputNotOpen = 105;

// What standard output is, which decides when buffered output leaves.
enum class OutputKind {
  Terminal,  // a character device: shown after every prompt and line
  Buffered,  // a file, a pipe or a socket: written out when the buffer fills
  Unusable,  // missing, closed, or of another kind
};

class Platform {
 public:
  virtual ~Platform() = default;

  // Reads up to `capacity` bytes of standard input into `buffer`. Returns the
  // number of bytes read, 0 at the end of the input (also when a pipe's
  // writing end has closed), or -1 with `*failure` set when the read failed.
  virtual std::ptrdiff_t ReadInput(char* buffer, std::size_t capacity,
                                   Failure* failure) = 0;

  // How many bytes standard input still holds, or -1 when the system cannot
  // tell (a pipe or a terminal). Only a hint, which lets a long line get its
  // room at once: the input may still end sooner or grow.
  virtual std::int64_t InputBytesLeft() { return -1; }

  // Gets the process's own memory [address, address + size) ready for
  // writing in one go where the system can, so that filling a large buffer
  // does not stop at each of its pages. Only a hint: the bytes are not
  // changed, and a system that cannot do it does nothing.
  virtual void PrepareForWriting(char* /*address*/, std::size_t /*size*/) {}

  // Tells what standard output is. Called once, before the first write.
  virtual OutputKind ProbeOutput() = 0;

  // Writes all `size` bytes to standard output, continuing interrupted and
  // short writes. Returns true on success, false with `*failure` set.
  virtual bool WriteOutput(const char* bytes, std::size_t size,
                           Failure* failure) = 0;

  // Writes to standard error. A failure here is not noticed: nothing is left
  // that could report it.
  virtual void WriteError(const char* bytes, std::size_t size) = 0;

  // The running program's file name, without its directory.
  virtual std::string ModuleName() = 0;

  // Ends the process with `status`. Never returns to its caller.
  [[noreturn]] virtual void Exit(int status) = 0;
};

}  // namespace console

#endif  // CONSOLE_PLATFORM_H_
