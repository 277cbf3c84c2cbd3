/*
 * Walks the bytes with one position that only moves forward; AtEnd is asked before a byte is read
 * and, once true, stays true.
 */
#include "fuzz/reference_input.h"

bool ReferenceInput::AtEnd() {
  if (pos_ == bytes_.size() || bytes_[pos_] == 26) ended_ = true;
  return ended_;
}

void ReferenceInput::CutRestOfLine(std::string* line) {
  while (!AtEnd()) {
    const char byte = bytes_[pos_++];
    if (byte == '\n') return;
    if (byte == '\r') {
      if (!AtEnd() && bytes_[pos_] == '\n') {
        ++pos_;
        return;
      }
      continue;  // a lone carriage return is dropped
    }
    if (line != nullptr) *line += byte;
  }
}

std::optional<char> ReferenceInput::ReadCommand() {
  if (AtEnd()) return std::nullopt;
  const char first = bytes_[pos_++];
  // A line feed has already ended its line, so cutting here would swallow the next one.
  if (first != '\n') CutRestOfLine(nullptr);
  return first;
}

std::optional<std::string> ReferenceInput::ReadLine() {
  if (AtEnd()) return std::nullopt;
  std::string line;
  CutRestOfLine(&line);
  return line;
}
