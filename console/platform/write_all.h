// The loop that writes a whole block to a standard stream, the same on every
// system.

#ifndef CONSOLE_PLATFORM_WRITE_ALL_H_
#define CONSOLE_PLATFORM_WRITE_ALL_H_

#include <cstddef>

namespace console {

// Writes all `size` bytes through `write_some(bytes, size, &count)`, which
// writes a first part of what it is given and returns the system's error
// (Error{} for none) with the number of bytes taken in `count`; it tries an
// interrupted write again itself. A short write goes on where it stopped. A
// write that takes no byte without an error would never get further: it
// ends the loop with `stalled`. Returns Error{} once all bytes are written.
template <typename Error, typename WriteSome>
Error WriteAll(const char* bytes, std::size_t size, Error stalled,
               WriteSome write_some) {
  while (size > 0) {
    std::size_t count = 0;
    const Error error = write_some(bytes, size, &count);
    if (error != Error{}) return error;
    if (count == 0) return stalled;
    bytes += count;
    size -= count;
  }
  return Error{};
}

}  // namespace console

#endif  // CONSOLE_PLATFORM_WRITE_ALL_H_
