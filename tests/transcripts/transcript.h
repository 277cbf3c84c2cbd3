// A transcript: the input bytes of one run and what the program writes.

#ifndef TESTS_TRANSCRIPTS_TRANSCRIPT_H_
#define TESTS_TRANSCRIPTS_TRANSCRIPT_H_

#include <ostream>
#include <string>
#include <string_view>

struct Transcript {
  const char* name;
  std::string input;
  std::string output;  // standard output after the menu; the status is 0
};

inline void PrintTo(const Transcript& transcript, std::ostream* os) {
  *os << transcript.name;
}

// Returns `text` with every line feed preceded by a carriage return, so that
// expected output can be written as plain lines.
inline std::string Crlf(std::string_view text) {
  std::string result;
  for (const char byte : text) {
    if (byte == '\n') result += '\r';
    result += byte;
  }
  return result;
}

#endif  // TESTS_TRANSCRIPTS_TRANSCRIPT_H_
