#include "console/line_reader.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "console/platform/system_platform.h"

namespace console {

namespace {

constexpr char LineFeed = '\n';
constexpr char CarriageReturn = '\r';
constexpr char EndOfInput = 26;  // Ctrl+Z

// Appends `bytes` to `*text`, leaving out every carriage return, found with
// memchr as the line feed is (see TakeRestOfLine).
void AppendWithoutCarriageReturns(std::string* text, const char* bytes,
                                  std::size_t size) {
  const char* end = bytes + size;
  while (bytes < end) {
    const void* found = std::memchr(bytes, CarriageReturn, end - bytes);
    const char* stop = found ? static_cast<const char*>(found) : end;
    text->append(bytes, stop);
    bytes = found ? stop + 1 : end;
  }
}

}  // namespace

LineReader::LineReader(InputSource& input)
    : input_(input), block_(new char[BlockSize]) {}

ReadStatus LineReader::ReadLine(std::string* line) {
  line->clear();
  const ReadStatus status = TakeRestOfLine(line, false);
  // A line given room for much more than it turned out to hold (its bytes
  // were mostly carriage returns, or the input changed after the look
  // ahead) hands the rest back, so that a stored text holds only what it
  // needs: the price of the room given below, not a speed-up of its own.
  if (line->capacity() - line->size() > line->size() + BlockSize) {
    line->shrink_to_fit();
  }
  return status;
}

ReadStatus LineReader::ReadFirstByte(char* first) {
  if (pos_ == end_ && !Fill()) {
    return failed_ ? ReadStatus::Failed : ReadStatus::End;
  }
  const char byte = block_[pos_];
  if (byte == EndOfInput) {
    ended_ = true;
    pos_ = end_ = 0;
    return ReadStatus::End;
  }
  ++pos_;
  *first = byte;
  if (byte == LineFeed) return ReadStatus::Line;
  // Whatever ends the discarded rest (terminator or end of input), the first
  // byte still counts; only a failed read takes it back.
  return TakeRestOfLine(nullptr, true) == ReadStatus::Failed
             ? ReadStatus::Failed
             : ReadStatus::Line;
}

ReadStatus LineReader::TakeRestOfLine(std::string* line, bool taken) {
  // Whether the line being kept has outgrown a read-ahead block.
  bool long_line = false;
  for (;;) {
    if (pos_ == end_) {
      if (line != nullptr && !long_line && line->size() >= BlockSize) {
        long_line = true;
        // 1 GiB line from a file: 75% less processor time, half the peak.
        MakeRoomForLongLine(line);
      }
      if (!Fill()) {
        if (failed_) return ReadStatus::Failed;
        return taken ? ReadStatus::Line : ReadStatus::End;
      }
    }
    const char* start = block_.get() + pos_;
    const std::size_t available = end_ - pos_;
    // memchr: 67-75% less processor time than a byte loop on a 100 MB line.
    const void* feed = std::memchr(start, LineFeed, available);
    std::size_t size =
        feed ? static_cast<const char*>(feed) - start : available;
    if (const void* stop = std::memchr(start, EndOfInput, size)) {
      size = static_cast<const char*>(stop) - start;
      ended_ = true;
    }
    if (line != nullptr) {
      // A long line's memory is mostly fresh: its pages for these bytes are
      // made ready at once rather than by one fault each (1 GiB line: 37-40%
      // less processor time).
      if (long_line && line->capacity() - line->size() >= size) {
        PrepareForWriting(line->data() + line->size(), size);
      }
      AppendWithoutCarriageReturns(line, start, size);
    }
    if (ended_) {
      pos_ = end_ = 0;
      return taken || size > 0 ? ReadStatus::Line : ReadStatus::End;
    }
    if (feed) {
      pos_ += size + 1;
      return ReadStatus::Line;
    }
    taken = taken || size > 0;
    pos_ = end_;
  }
}

void LineReader::MakeRoomForLongLine(std::string* line) {
  // How far the line still goes: up to the next line feed or byte 26, or
  // the end of the input, looked at ahead without taking a byte, through
  // the read-ahead block, empty here. Room for just that, not for the rest
  // of the input: a line of L bytes never holds more than L of room, however
  // much input follows it.
  std::size_t rest = 0;
  for (;;) {
    const std::ptrdiff_t count =
        input_.ReadAhead(block_.get(), BlockSize, rest);
    if (count < 0) return;  // no look ahead: the line grows the ordinary way
    if (count == 0) break;
    const auto size = static_cast<std::size_t>(count);
    const void* feed = std::memchr(block_.get(), LineFeed, size);
    const std::size_t before_feed =
        feed ? static_cast<const char*>(feed) - block_.get() : size;
    const void* stop = std::memchr(block_.get(), EndOfInput, before_feed);
    rest += stop ? static_cast<const char*>(stop) - block_.get() : before_feed;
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

bool LineReader::Fill() {
  if (ended_ || failed_) return false;
  const std::ptrdiff_t count =
      input_.ReadInput(block_.get(), BlockSize, &failure_);
  if (count < 0) {
    failed_ = true;
    return false;
  }
  if (count == 0) {
    ended_ = true;
    return false;
  }
  pos_ = 0;
  end_ = static_cast<std::size_t>(count);
  return true;
}

}  // namespace console
