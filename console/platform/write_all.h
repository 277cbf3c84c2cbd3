// The loop that writes a whole block to a standard stream on every system.

#ifndef CONSOLE_PLATFORM_WRITE_ALL_H_
#define CONSOLE_PLATFORM_WRITE_ALL_H_

#include <cstddef>

namespace console {

// Writes all `size` bytes through `write_some(bytes, size, &count)`, which
// writes a first part of them, trying an interrupted write again itself,
// and returns the system's error (Error{} for none) with the bytes taken in
// `count`. A short write goes on where it stopped; one that takes no byte
// without an error would get no further, and ends the loop with `stalled`.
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
