// What the line reader reads, and its only door to the system: standard
// input, with what lets a long line from a file get its room at once, and
// what gives a file back the bytes read ahead past the end of the input.

#ifndef CONSOLE_INPUT_SOURCE_H_
#define CONSOLE_INPUT_SOURCE_H_

#include <cstddef>
#include <cstdint>

#include "console/failure.h"

namespace console {

// The bytes that cut the input: a line feed ends a line, and the first byte
// 26 (Ctrl+Z) the whole input.
inline constexpr char LineFeed = '\n';
inline constexpr char EndOfInput = 26;

class InputSource {
 public:
  virtual ~InputSource() = default;

  // Reads up to `capacity` bytes into `buffer`. Returns the number of bytes
  // read, 0 at the end of the input (also when a pipe's writing end has
  // closed), or -1 with `*failure` set when the read failed.
  virtual std::ptrdiff_t ReadInput(char* buffer, std::size_t capacity,
                                   Failure* failure) = 0;

  // Reads up to `capacity` bytes of the input into `buffer` without taking
  // them: those that lie `skip` bytes past the next byte ReadInput would
  // deliver, which a later ReadInput still delivers. Returns the number of
  // bytes read, 0 past the end of the input, or -1 when the system cannot
  // read ahead (anything but a regular file) or the read failed. Only a
  // hint, which lets a long line get its room at once: the input may still
  // change before it is read.
  virtual std::ptrdiff_t ReadAhead(char* /*buffer*/, std::size_t /*capacity*/,
                                   std::uint64_t /*skip*/) {
    return -1;
  }

  // Gets the process's own memory [address, address + size), room that a
  // long line is about to fill, ready for writing in one go where the
  // system can, so that filling it does not stop at each of its pages. Only
  // a hint: the bytes are not changed.
  virtual void PrepareForWriting(char* /*address*/, std::size_t /*size*/) {}

  // Puts the last `count` bytes that ReadInput delivered back, where the
  // input can seek (a file), so that whatever reads it next starts with
  // them. Elsewhere (a pipe, a terminal) they stay read.
  virtual void GiveBack(std::size_t /*count*/) {}
};

}  // namespace console

#endif  // CONSOLE_INPUT_SOURCE_H_
