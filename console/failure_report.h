// The three-line report that ends a program whose console failed.

#ifndef CONSOLE_FAILURE_REPORT_H_
#define CONSOLE_FAILURE_REPORT_H_

#include <cstdint>
#include <string>
#include <string_view>

#include "console/platform.h"

// Returns the message that names `failure`'s cause, e.g. "I/O error 32".
std::string FailureMessage(const Failure& failure);

// Returns the whole report: "Exception EInOutError in module <module> at
// <place as eight upper-case hex digits>.", the message with a final point,
// and an empty line, each ended by a carriage return and a line feed.
std::string FormatFailureReport(std::string_view module, std::uint32_t place,
                                const Failure& failure);

#endif  // CONSOLE_FAILURE_REPORT_H_
