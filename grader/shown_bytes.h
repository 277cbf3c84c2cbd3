// Bytes written out for a reader: every byte that is not printable ASCII
// as an escape.

#ifndef GRADER_SHOWN_BYTES_H_
#define GRADER_SHOWN_BYTES_H_

#include <string>
#include <string_view>

namespace grader {

// `bytes` with every byte that is not printable ASCII shown as an escape:
// \r, \n, \t, \\ and \xHH.
std::string Visible(std::string_view bytes);

// Appends the two upper-case hexadecimal digits of `byte` to `*out`.
void AppendHex(std::string* out, unsigned char byte);

}  // namespace grader

#endif  // GRADER_SHOWN_BYTES_H_
