/*
 * Words a stream failure and wraps that message in the shared report layout, gathered into one
 * string.
 */
#include "console/failure.h"

namespace console {

std::string FailureMessage(const Failure& failure) {
  switch (failure.cause) {
    case FailureCause::AccessDenied:
      return "File access denied";
    case FailureCause::FileNotFound:
      return "File not found";
    case FailureCause::InvalidFilename:
      return "Invalid filename";
    case FailureCause::TooManyOpenFiles:
      return "Too many open files";
    case FailureCause::Numbered:
      break;
  }
  // Standard output that is not open carries number 105 and reads "I/O error 105"; ComposeReport
  // adds the final point.
  return "I/O error " + std::to_string(failure.number);
}

std::string FormatFailureReport(std::string_view module, FailurePlace place,
                                const Failure& failure) {
  std::string report;
  // Appending may allocate, so the handler of memory running out calls ComposeReport itself.
  ComposeReport(InOutError, module, place, FailureMessage(failure),
                [&report](std::string_view piece) { report += piece; });
  return report;
}

}  // namespace console
