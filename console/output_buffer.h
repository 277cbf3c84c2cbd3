// The console's output buffer, and the short way into it that the dialogue's
// writing operations take when standard output is a file or a pipe.
//
// The buffer is declared here rather than hidden in the module so that the
// commonest write, a short line into a buffer with room to spare, is a few
// moves in the caller and no call: a long session writes millions of lines,
// and the system's own cost for them is only one write per 128 bytes.
// Everything else (a terminal, a full buffer, a failure) takes the general
// way in console_dialogue.cc.

#ifndef CONSOLE_OUTPUT_BUFFER_H_
#define CONSOLE_OUTPUT_BUFFER_H_

#include <charconv>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

namespace console {

inline constexpr std::size_t OutputBufferSize = 128;

namespace detail {

struct OutputBuffer {
  char bytes[OutputBufferSize];
  std::size_t used = 0;
  // Standard output is a file or a pipe, taken into use, and no failure has
  // been met: what leaves room may go straight in. Never set for a terminal,
  // which is shown every prompt and line.
  bool direct = false;
};
extern OutputBuffer output;

// The general ways, one item at a time: they take standard output into use,
// write the buffer out when it fills, show a terminal each line and notice
// failures.
void AppendTextSlowly(std::string_view text);
void AppendIntegerSlowly(std::int64_t number);
void EndLineSlowly();
// Appends `line`, whose line break it holds, the general way and ends it.
void AppendLineSlowly(std::string_view line);

// 20 bytes hold any 64-bit integer in decimal.
inline constexpr std::size_t MostIntegerBytes = 20;

// Copies `text` to `to` and returns the end of the copy. A text of up to 32
// bytes takes two moves of a fixed width, which for the short texts that
// make up most output cost far less than a call of memcpy.
inline char* CopyBytes(std::string_view text, char* to) {
  const char* from = text.data();
  const std::size_t size = text.size();
  if (size > 32) {
    std::memcpy(to, from, size);
  } else if (size >= 16) {
    std::memcpy(to, from, 16);
    std::memcpy(to + size - 16, from + size - 16, 16);
  } else if (size >= 8) {
    std::memcpy(to, from, 8);
    std::memcpy(to + size - 8, from + size - 8, 8);
  } else if (size >= 4) {
    std::memcpy(to, from, 4);
    std::memcpy(to + size - 4, from + size - 4, 4);
  } else if (size > 0) {
    to[0] = from[0];
    to[size / 2] = from[size / 2];
    to[size - 1] = from[size - 1];
  }
  return to + size;
}

inline std::size_t MostBytes(std::string_view text) { return text.size(); }
inline std::size_t MostBytes(std::int64_t) { return MostIntegerBytes; }

inline char* Put(std::string_view text, char* to) {
  return CopyBytes(text, to);
}
inline char* Put(std::int64_t number, char* to) {
  return std::to_chars(to, to + MostIntegerBytes, number).ptr;
}

inline void AppendSlowly(std::string_view text) { AppendTextSlowly(text); }
inline void AppendSlowly(std::int64_t number) { AppendIntegerSlowly(number); }

// Puts the parts and a line break at `to`, which has room for them; returns
// the end of the line.
template <typename... Parts>
char* PutLine(char* to, const Parts&... parts) {
  ((to = Put(parts, to)), ...);
  to[0] = '\r';
  to[1] = '\n';
  return to + 2;
}

// Appends the parts of a line and its line break. A line that leaves room
// in the buffer goes in as a whole, without a test for each part. Any other
// takes the general way: as a whole when it is short, as it is for every
// line on a terminal and for the one line in ten that fills the buffer.
template <typename... Parts>
void AppendLine(const Parts&... parts) {
  const std::size_t most = (MostBytes(parts) + ... + 2);
  if (output.direct && most < OutputBufferSize - output.used) {
    output.used = static_cast<std::size_t>(
        PutLine(output.bytes + output.used, parts...) - output.bytes);
  } else if (most <= 2 * OutputBufferSize) {
    char line[2 * OutputBufferSize];
    AppendLineSlowly(std::string_view(
        line, static_cast<std::size_t>(PutLine(line, parts...) - line)));
  } else {
    (AppendSlowly(parts), ...);
    EndLineSlowly();
  }
}

// Appends a text without a line break, as a prompt is, if it leaves room in
// a buffer that takes items directly. Returns whether it did.
inline bool AppendDirectly(std::string_view text) {
  if (!output.direct || text.size() >= OutputBufferSize - output.used) {
    return false;
  }
  output.used = static_cast<std::size_t>(
      CopyBytes(text, output.bytes + output.used) - output.bytes);
  return true;
}

}  // namespace detail

}  // namespace console

#endif  // CONSOLE_OUTPUT_BUFFER_H_
