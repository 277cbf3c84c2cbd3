#include "console/long_line_room.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "console/line_reader.h"

namespace console {

void LongLineRoom::Grow(std::string* line) {
  if (line->size() < block_size_) return;
  if (!given_) {
    given_ = true;
    MakeRoom(line);
  }
  // The pages the next block goes to are fresh memory: made ready at once
  // rather than by one fault each.
  const std::size_t next =
      std::min(line->capacity() - line->size(), block_size_);
  input_.PrepareForWriting(line->data() + line->size(), next);
}

void LongLineRoom::Fit(std::string* line) {
  given_ = false;
  // Room for much more than the line holds (its bytes were mostly carriage
  // returns, or the file changed after the look ahead) goes back.
  if (line->capacity() - line->size() > line->size() + block_size_) {
    line->shrink_to_fit();
  }
}

void LongLineRoom::MakeRoom(std::string* line) {
  // Up to the next line feed or byte 26 or the end of the input, not for the
  // rest of the input: a line of L bytes never holds more than L of room.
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
  // Where the system would not give that much at once, the line grows the
  // ordinary way: malloc says so with null, where reserve would end the
  // program as out of memory.
  const std::size_t room = line->size() + rest;
  void* probe = std::malloc(room + 1);
  if (probe == nullptr) return;
  std::free(probe);
  line->reserve(room);
}

}  // namespace console
