// JSON string literals of any bytes.

#ifndef GRADER_JSON_TEXT_H_
#define GRADER_JSON_TEXT_H_

#include <string>
#include <string_view>

namespace grader {

// `bytes` as a JSON string, quotes included. UTF-8 passes as it is;
// control characters are escaped, and a byte that is no part of UTF-8
// becomes the character of the same number (as Latin-1 reads it), so that
// the result is always valid JSON.
std::string JsonString(std::string_view bytes);

}  // namespace grader

#endif  // GRADER_JSON_TEXT_H_
