// What the line reader reads: standard input, with the hint that lets a long
// line from a file get its room at once.

#ifndef CONSOLE_INPUT_SOURCE_H_
#define CONSOLE_INPUT_SOURCE_H_

#include <cstddef>
#include <cstdint>

#include "console/failure.h"

namespace console {

class InputSource {
 public:
  virtual ~InputSource() = default;

  // Reads up to `capacity` bytes into `buffer`. Returns the number of bytes
  // read, 0 at the end of the input (also when a pipe's writing end has
  // closed), or -1 with `*failure` set when the read failed.
  virtual std::ptrdiff_t ReadInput(char* buffer, std::size_t capacity,
                                   Failure* failure) = 0;

  // How many bytes the input still holds, or -1 when the system cannot tell
  // (a pipe or a terminal). Only a hint, which lets a long line get its room
  // at once: the input may still end sooner or grow.
  virtual std::int64_t InputBytesLeft() { return -1; }
};

}  // namespace console

#endif  // CONSOLE_INPUT_SOURCE_H_
