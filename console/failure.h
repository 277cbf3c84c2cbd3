// Why a read or a write of a standard stream failed, and the three-line
// report that ends a program whose console failed or whose memory ran out.

#ifndef CONSOLE_FAILURE_H_
#define CONSOLE_FAILURE_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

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

enum class StandardStream { Input, Output };

// The failure of a standard stream that the process does not have open
// (missing, closed, or a descriptor or handle the system calls bad): the
// same on every system.
constexpr Failure NotOpen(StandardStream stream) {
  return {FailureCause::Numbered,
          stream == StandardStream::Input ? InputNotOpen : OutputNotOpen};
}

// The place that a report's first line names: the console operation in which
// the failed read or write was noticed. The numbers are fixed, so that the
// same failure always reads the same.
enum class FailurePlace : std::uint32_t {
  Prompt = 0x00401010,
  ReadCommand = 0x00401020,
  ReadInputLine = 0x00401030,
  WriteLine = 0x00401040,
  // The final write-out, after the exit command or at the end of the input.
  EndProgram = 0x00401050,
  // The one handler of a failed allocation, whichever operation asked for
  // the memory.
  OutOfMemory = 0x00401060,
};

// The exception that a report's first line names: a failed read or write of
// a standard stream, or memory running out.
inline constexpr std::string_view InOutError = "EInOutError";
inline constexpr std::string_view OutOfMemoryError = "EOutOfMemory";

// The second line of the report of memory running out.
inline constexpr std::string_view OutOfMemoryMessage = "Out of memory.";

// Returns the message that names `failure`'s cause, e.g. "I/O error 32".
std::string FailureMessage(const Failure& failure);

// Where the first control character of `name` starts (npos where it holds
// none), with its width in bytes in `*width`: a byte below 0x20, 0x7F, or a
// C1 control, U+0080 to U+009F in UTF-8 or a byte 0x80 to 0x9F outside a
// well-formed UTF-8 character.
std::size_t FindControl(std::string_view name, std::size_t* width);

// Hands the program's file name `name` to `put` in pieces, each a
// std::string_view, as a report shows it: plain text, with every control
// character (FindControl) replaced by '?', so that a name can neither move
// the cursor, retitle the terminal nor forge a line of the report.
// Allocates nothing.
template <typename Put>
void PutPlainName(std::string_view name, Put&& put) {
  std::size_t width = 0;
  for (std::size_t at; (at = FindControl(name, &width)) != name.npos;) {
    put(name.substr(0, at));
    put("?");
    name.remove_prefix(at + width);
  }
  put(name);
}

// Hands a report to `put` piece by piece, each a std::string_view:
// "Exception <exception> in module <module, as PutPlainName gives it> at
// <place as eight upper-case hex digits>.", the message with a final point, and
// an empty line, each ended by a carriage return and a line feed. It allocates
// nothing, so that it can report memory running out.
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
  PutPlainName(module, put);
  put(" at ");
  put(std::string_view(address, sizeof address));
  put(".\r\n");
  put(message);
  if (message.empty() || message.back() != '.') put(".");
  put("\r\n\r\n");
}

// Returns the whole report of `failure` in the operation `place`: the
// exception EInOutError and the message that names the cause.
std::string FormatFailureReport(std::string_view module, FailurePlace place,
                                const Failure& failure);

}  // namespace console

#endif  // CONSOLE_FAILURE_H_
