// Standard input cut into commands and lines the plainest way, one byte at
// a time, as the rules of the dialogue tell it: the yardstick the fuzzers
// hold the real, block-wise line cutting against.

#ifndef FUZZ_REFERENCE_INPUT_H_
#define FUZZ_REFERENCE_INPUT_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

class ReferenceInput {
 public:
  explicit ReferenceInput(std::string_view bytes) : bytes_(bytes) {}

  // The first byte of the next line, the rest of which is passed over; an
  // empty line yields its first terminator byte. Nothing at end of input.
  std::optional<char> ReadCommand();

  // The next line without its terminator and its carriage returns. Nothing
  // at end of input.
  std::optional<std::string> ReadLine();

  // How many bytes have been consumed: a byte 26 never is.
  std::size_t consumed() const { return pos_; }

 private:
  // Whether the input has ended here: at the end of the bytes or at a
  // byte 26, for good.
  bool AtEnd();

  // Consumes the rest of the line up to its terminator or the end of the
  // input, keeping its bytes in `*line` unless that is null.
  void CutRestOfLine(std::string* line);

  std::string_view bytes_;
  std::size_t pos_ = 0;
  bool ended_ = false;
};

#endif  // FUZZ_REFERENCE_INPUT_H_
