#include "console/failure.h"

#include <cstdio>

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
  return "I/O error " + std::to_string(failure.number);
}

std::string FormatFailureReport(std::string_view module, FailurePlace place,
                                const Failure& failure) {
  char address[9];
  std::snprintf(address, sizeof address, "%08X", static_cast<unsigned>(place));
  std::string message = FailureMessage(failure);
  if (message.empty() || message.back() != '.') message += '.';
  std::string report = "Exception EInOutError in module ";
  report.append(module);
  report += " at ";
  report += address;
  report += ".\r\n";
  report += message;
  report += "\r\n\r\n";
  return report;
}

}  // namespace console
