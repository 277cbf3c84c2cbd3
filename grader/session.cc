/*
 * Spells a program's name and joins a session's lines into input bytes, where a line ending in
 * LineEnd::None adds its text alone.
 */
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

}  // namespace grader
