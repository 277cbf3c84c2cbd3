// What the line reader reads: standard input, with the look ahead that lets
// a long line from a file get its room at once.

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
};

}  // namespace console

#endif  // CONSOLE_INPUT_SOURCE_H_
