#include "grader/session.h"

namespace grader {

std::string_view ProgramName(Program program) {
  return program == Program::DirectHash ? "directhash" : "probehash";
}

std::string SessionBytes(const Session& session) {
  std::string bytes;
  for (const SessionLine& line : session.lines) {
    bytes += line.text;
    if (line.end == LineEnd::CrLf) bytes += "\r\n";
    if (line.end == LineEnd::Lf) bytes += '\n';
  }
  return bytes;
}

std::string Visible(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789ABCDEF";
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
      case '\\':
        shown += "\\\\";
        break;
      default:
        if (byte >= 32 && byte < 127) {
          shown += c;
        } else {
          shown += "\\x";
          shown += kHex[byte >> 4];
          shown += kHex[byte & 15];
        }
    }
  }
  return shown;
}

}  // namespace grader
