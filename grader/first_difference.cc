/*
 * Turns the two byte offsets at which a pair of outputs part into a line, a column and a few
 * visible lines of each side. DescribeDifference takes line and column from the expected text
 * alone, then has ContextAround cut each text around its own offset. Only a line feed ends a line
 * here, so a carriage return stays in the line's bytes.
 */
#include "grader/first_difference.h"

#include <algorithm>

#include "grader/shown_bytes.h"

namespace grader {

namespace {

// The search starts one byte back, so a line feed belongs to the line it ends: in "ab\ncd" offset
// 2 gives 0 and offset 3 gives 3.
std::size_t LineStart(std::string_view text, std::size_t offset) {
  if (offset == 0) return 0;
  const std::size_t feed = text.rfind('\n', offset - 1);
  return feed == std::string_view::npos ? 0 : feed + 1;
}

// A line as shown: visible, and cut around `column` when it is long.
std::string Shown(std::string_view line, std::size_t column) {
  if (line.size() <= ShownLineLength) return Visible(line);
  // `column` counts from 0: column 150 of a 300-byte line shows bytes 110 to 209, with dots on
  // both sides.
  const std::size_t from = column > 40 ? column - 40 : 0;
  return (from > 0 ? "..." : "") + Visible(line.substr(from, ShownLineLength)) +
         (from + ShownLineLength < line.size() ? "..." : "");
}

}  // namespace

std::vector<ContextLine> ContextAround(std::string_view text,
                                       std::size_t offset) {
  std::vector<std::size_t> starts = {0};
  for (std::size_t i = 0; i < text.size(); ++i) {
    // A line feed that ends the text opens no further line.
    if (text[i] == '\n' && i + 1 < text.size()) starts.push_back(i + 1);
  }
  const std::size_t here = static_cast<std::size_t>(
      std::upper_bound(starts.begin(), starts.end(), offset) - starts.begin() -
      1);
  std::vector<ContextLine> lines;
  // The sizes are unsigned, so subtracting near the top would wrap around.
  const std::size_t first = here > ContextBefore ? here - ContextBefore : 0;
  const std::size_t last = std::min(here + ContextAfter, starts.size() - 1);
  for (std::size_t i = first; i <= last; ++i) {
    const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : text.size();
    const std::size_t column = i == here ? offset - starts[i] : 0;
    lines.push_back(
        {i + 1, Shown(text.substr(starts[i], end - starts[i]), column)});
  }
  return lines;
}

// The result points into `text` and must not outlive its bytes.
std::string_view LineAt(std::string_view text, std::size_t offset) {
  offset = std::min(offset, text.size());
  const std::size_t start = LineStart(text, offset);
  std::size_t end = text.find('\n', start);
  if (end == std::string_view::npos) end = text.size();
  return text.substr(start, end - start);
}

Difference DescribeDifference(std::string_view expected,
                              std::string_view actual,
                              std::size_t expected_offset,
                              std::size_t actual_offset) {
  Difference difference;
  difference.expected_offset = expected_offset;
  difference.actual_offset = actual_offset;
  const std::size_t start = LineStart(expected, expected_offset);
  difference.line = static_cast<std::size_t>(std::count(
                        expected.begin(), expected.begin() + start, '\n')) +
                    1;
  difference.column = expected_offset - start + 1;
  difference.expected_context = ContextAround(expected, expected_offset);
  difference.actual_context = ContextAround(actual, actual_offset);
  return difference;
}

}  // namespace grader
