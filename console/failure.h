// Why a read or a write of a standard stream failed, and the three-line
// report that ends a program whose console failed.

#ifndef CONSOLE_FAILURE_H_
#define CONSOLE_FAILURE_H_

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
};

// Returns the message that names `failure`'s cause, e.g. "I/O error 32".
std::string FailureMessage(const Failure& failure);

// Returns the whole report: "Exception EInOutError in module <module> at
// <place as eight upper-case hex digits>.", the message with a final point,
// and an empty line, each ended by a carriage return and a line feed.
std::string FormatFailureReport(std::string_view module, FailurePlace place,
                                const Failure& failure);

}  // namespace console

#endif  // CONSOLE_FAILURE_H_
