// Why a read or a write of a standard stream failed, and the three-line
// report that ends a program whose console failed or whose memory ran out.

#ifndef CONSOLE_FAILURE_H_
#define CONSOLE_FAILURE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace console {

// Why a system call on a standard stream failed, in the report's words.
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

// The error numbers of standard input and of standard output not being
// open: missing, closed, or a descriptor or handle the system calls bad.
inline constexpr int InputNotOpen = 104;
inline constexpr int OutputNotOpen = 105;

enum class StandardStream { Input, Output };

// The failure of `stream` not being open, the same on every system.
constexpr Failure NotOpen(StandardStream stream) {
  return {FailureCause::Numbered,
          stream == StandardStream::Input ? InputNotOpen : OutputNotOpen};
}

// The console operation in which a failure was noticed, which the report's
// first line names by a fixed number, so the same failure reads the same.
enum class FailurePlace : std::uint32_t {
  Prompt = 0x00401010,
  ReadCommand = 0x00401020,
  ReadInputLine = 0x00401030,
  WriteLine = 0x00401040,
  EndProgram = 0x00401050,   // the final write-out
  OutOfMemory = 0x00401060,  // any allocation, whoever asked for it
};

// The message that names `failure`'s cause, e.g. "I/O error 32".
std::string FailureMessage(const Failure& failure);

// Where the first control character of `name` starts (npos where none), with
// its width in bytes in `*width`: a byte below 0x20, 0x7F, U+0080 to U+009F,
// or a byte 0x80 to 0x9F outside a well-formed UTF-8 character.
std::size_t FindControl(std::string_view name, std::size_t* width);

// Hands `put` the report, piece by piece and allocating nothing, so that it
// can tell of memory running out: "Exception <exception> in module <module>
// at <place in eight upper-case hex digits>.", the message with a final
// point, and an empty line, each ended by CR LF. The module name shows every
// control character as '?': it can neither move the cursor, retitle the
// terminal nor forge a line of the report.
template <typename Put>
void ComposeReport(std::string_view exception, std::string_view module,
                   FailurePlace place, std::string_view message, Put&& put) {
  char address[8];
  auto value = static_cast<std::uint32_t>(place);
  for (int digit = 7; digit >= 0; --digit, value >>= 4) {
    address[digit] = "0123456789ABCDEF"[value & 0xF];
  }
  put("Exception ");
  put(exception);
  put(" in module ");
  for (std::size_t at, width; (at = FindControl(module, &width)) != module.npos;
       module.remove_prefix(at + width)) {
    put(module.substr(0, at));
    put("?");
  }
  put(module);
  put(" at ");
  put(std::string_view(address, sizeof address));
  put(".\r\n");
  put(message);
  if (!message.ends_with('.')) put(".");
  put("\r\n\r\n");
}

// The whole report of `failure`, noticed in `place`, as "EInOutError".
std::string FormatFailureReport(std::string_view module, FailurePlace place,
                                const Failure& failure);

}  // namespace console

#endif  // CONSOLE_FAILURE_H_
