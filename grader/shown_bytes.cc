/*
 * Turns bytes into printable ASCII, with an escape for what cannot be shown as it is.
 */
#include "grader/shown_bytes.h"

namespace grader {

// The high four bits come first, so 233 gives E9.
void AppendHex(std::string* out, unsigned char byte) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  *out += kHex[byte >> 4];
  *out += kHex[byte & 15];
}

std::string Visible(std::string_view bytes) {
  std::string shown;
  for (const char c : bytes) {
    const auto byte = static_cast<unsigned char>(c);
    switch (byte) {
      case '\r':
        shown += "\\r";
        break;
      case '\n':
        shown += "\\n";
        break;
      case '\t':
        shown += "\\t";
        break;
      // Doubled so that a typed backslash and n differ from a line feed.
      case '\\':
        shown += "\\\\";
        break;
      default:
        if (byte >= 32 && byte < 127) {
          shown += c;
        } else {
          shown += "\\x";
          AppendHex(&shown, byte);
        }
    }
  }
  return shown;
}

}  // namespace grader
