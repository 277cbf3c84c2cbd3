#include "console/long_line_room.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace console {

void LongLineRoom::Grow(std::string* line) {
  if (line->size() < block_size_) return;
  if (!given_) {
    given_ = true;
    MakeRoom(line);
  }
  // A long line's memory is mostly fresh: the pages that the next block's
  // bytes go to are made ready at once rather than by one fault each.
  const std::size_t next =
      std::min(line->capacity() - line->size(), block_size_);
  input_.PrepareForWriting(line->data() + line->size(), next);
}

void LongLineRoom::Fit(std::string* line) {
  given_ = false;
  // Room for much more than the line holds (its bytes were mostly carriage
  // returns, or the input changed after the look ahead) goes back: the price
  // of the room given, not a speed-up of its own.
  if (line->capacity() - line->size() > line->size() + block_size_) {
    line->shrink_to_fit();
  }
}

void LongLineRoom::MakeRoom(std::string* line) {
  // How far the line still goes: up to the next line feed or byte 26, or
  // the end of the input, looked at ahead without taking a byte. Room for
  // just that, not for the rest of the input: a line of L bytes never holds
  // more than L of room, however much input follows it.
  std::size_t rest = 0;
  for (;;) {
    const std::ptrdiff_t count = input_.ReadAhead(block_, block_size_, rest);
    if (count < 0) return;  // no look ahead: the line grows the ordinary way
    if (count == 0) break;
    const auto size = static_cast<std::size_t>(count);
    const void* feed = std::memchr(block_, LineFeed, size);
    const std::size_t before_feed =
        feed ? static_cast<const char*>(feed) - block_ : size;
    const void* stop = std::memchr(block_, EndOfInput, before_feed);
    rest += stop ? static_cast<const char*>(stop) - block_ : before_feed;
    if (feed || stop) break;
    if (rest >= line->max_size() - line->size()) return;
  }
  // The room is only a hint: where the system would not give that much at
  // once, the line grows the ordinary way. malloc says so by returning null;
  // reserve would end the program with the report of memory running out.
  const std::size_t room = line->size() + rest;
  void* probe = std::malloc(room + 1);
  if (probe == nullptr) return;
  std::free(probe);
  line->reserve(room);
}

}  // namespace console
