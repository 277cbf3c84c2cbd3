#include "console/failure.h"

namespace console {

namespace {

// The length of the well-formed UTF-8 character of two to four bytes that
// starts `text`, or 0 where none does. After some first bytes the second
// byte's range narrows: no overlong form, no surrogate, nothing past
// U+10FFFF.
std::size_t MultiByteLength(std::string_view text) {
  const auto byte = [text](std::size_t at) {
    return static_cast<unsigned char>(text[at]);
  };
  const unsigned first = byte(0);
  const std::size_t length = first >= 0xF0 ? 4 : first >= 0xE0 ? 3 : 2;
  if (first < 0xC2 || first > 0xF4 || text.size() < length) return 0;
  const unsigned low = first == 0xE0 ? 0xA0 : first == 0xF0 ? 0x90 : 0x80;
  const unsigned high = first == 0xED ? 0x9F : first == 0xF4 ? 0x8F : 0xBF;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t at = 2; at < length; ++at) {
    if (byte(at) < 0x80 || byte(at) > 0xBF) return 0;
  }
  return length;
}

}  // namespace

std::size_t FindControl(std::string_view name, std::size_t* width) {
  for (std::size_t at = 0; at < name.size();) {
    const auto byte = static_cast<unsigned char>(name[at]);
    const std::size_t length = MultiByteLength(name.substr(at));
    // U+0080 to U+009F: 0xC2 and a second byte below 0xA0.
    if (length == 2 && byte == 0xC2 &&
        static_cast<unsigned char>(name[at + 1]) < 0xA0) {
      *width = 2;
      return at;
    }
    if (length == 0 && (byte < 0x20 || (byte >= 0x7F && byte < 0xA0))) {
      *width = 1;
      return at;
    }
    at += length == 0 ? 1 : length;
  }
  return name.npos;
}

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
  ComposeReport("EInOutError", module, place, FailureMessage(failure),
                [&report](std::string_view piece) { report += piece; });
  return report;
}

}  // namespace console
