// The three-line report that ends a program whose console failed.

#ifndef CONSOLE_FAILURE_REPORT_H_
#define CONSOLE_FAILURE_REPORT_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "console/platform.h"

namespace console {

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

#endif  // CONSOLE_FAILURE_REPORT_H_
