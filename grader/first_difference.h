// Where two outputs first differ, told the way a student reads it: line and
// column, and a few lines of both sides made visible.

#ifndef GRADER_FIRST_DIFFERENCE_H_
#define GRADER_FIRST_DIFFERENCE_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace grader {

struct ContextLine {
  std::size_t number = 0;  // from 1
  std::string shown;       // the line and its terminator, made Visible
};

struct Difference {
  std::size_t expected_offset = 0;  // from 0
  std::size_t actual_offset = 0;
  std::size_t line = 0;    // from 1, in the real program's output
  std::size_t column = 0;  // from 1, in bytes
  std::vector<ContextLine> expected_context;
  std::vector<ContextLine> actual_context;
};

// The lines shown before the differing one, and after it.
inline constexpr std::size_t ContextBefore = 3;
inline constexpr std::size_t ContextAfter = 1;
// A shown line longer than this is cut around the difference.
inline constexpr std::size_t ShownLineLength = 100;

Difference DescribeDifference(std::string_view expected,
                              std::string_view actual,
                              std::size_t expected_offset,
                              std::size_t actual_offset);

// The lines of `text` around the one that holds `offset`, made visible:
// ContextBefore before it and ContextAfter after it.
std::vector<ContextLine> ContextAround(std::string_view text,
                                       std::size_t offset);

// The line of `text` that holds `offset` (an offset at the very end belongs
// to the last line), without its line feed.
std::string_view LineAt(std::string_view text, std::size_t offset);

}  // namespace grader

#endif  // GRADER_FIRST_DIFFERENCE_H_
