// Where two byte strings part, told so that a test can report a mismatch of
// megabytes of output without printing them.

#ifndef TESTS_SUPPORT_FIRST_DIFFERENCE_H_
#define TESTS_SUPPORT_FIRST_DIFFERENCE_H_

#include <algorithm>
#include <string>
#include <string_view>

// Returns "" when `got` equals `expected`, else one line: both sizes, the
// offset of the first byte that differs, and up to 40 bytes of each from
// there.
inline std::string FirstDifference(std::string_view got,
                                   std::string_view expected) {
  if (got == expected) return "";
  const std::size_t at = static_cast<std::size_t>(
      std::mismatch(got.begin(), got.end(), expected.begin(), expected.end())
          .first -
      got.begin());
  return std::to_string(got.size()) + " bytes where " +
         std::to_string(expected.size()) +
         " were due, first difference at byte " + std::to_string(at) + ": \"" +
         std::string(got.substr(at, 40)) + "\" where \"" +
         std::string(expected.substr(std::min(at, expected.size()), 40)) +
         "\" was due";
}

#endif  // TESTS_SUPPORT_FIRST_DIFFERENCE_H_
