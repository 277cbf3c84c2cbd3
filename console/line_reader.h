// Cuts standard input into lines.
//
// A line ends with a line feed; a carriage return is never part of a text:
// directly before a line feed it belongs to the terminator, anywhere else it
// is dropped. The input ends for good where the stream has no more bytes or
// at the first byte 26 (Ctrl+Z), and nothing after that byte is taken: a
// file is left just after it. Input is read ahead in large blocks, so a
// line costs one scan of its bytes, and a long line from a file is given
// room for all of it at once (long_line_room.h).

#ifndef CONSOLE_LINE_READER_H_
#define CONSOLE_LINE_READER_H_

#include <cstddef>
#include <memory>
#include <string>

#include "console/input_source.h"
#include "console/long_line_room.h"

namespace console {

enum class ReadStatus {
  Line,    // a line was read; the last one may lack its terminator
  End,     // the input had ended before any byte of a line was taken
  Failed,  // the system failed a read; failure() tells why
};

class LineReader {
 public:
  explicit LineReader(InputSource& input);

  LineReader(const LineReader&) = delete;
  LineReader& operator=(const LineReader&) = delete;

  // Reads the next line into `*line`, without its terminator and without
  // carriage returns. A line of any length comes back whole.
  ReadStatus ReadLine(std::string* line);

  // Takes the first byte of the next line into `*first` and discards the
  // rest of that line without storing it. An empty line yields the first
  // byte of its terminator: 13 for a carriage return, else 10.
  ReadStatus ReadFirstByte(char* first);

  // Why the last Failed read failed.
  const Failure& failure() const { return failure_; }

 private:
  // Takes the rest of the current line, appending its bytes to `*line`
  // unless `line` is null. `taken` says whether a byte of the line has been
  // consumed already, which makes a line of what the end of input cuts off.
  ReadStatus TakeRestOfLine(std::string* line, bool taken);

  // Ends the input at the byte 26 at block_[stop].
  void EndAt(std::size_t stop);

  // Refills the empty read-ahead block. Returns false at the end of the
  // input or on a failed read.
  bool Fill();

  static constexpr std::size_t BlockSize = 64 * 1024;

  InputSource& input_;
  std::unique_ptr<char[]> block_;
  LongLineRoom room_;
  std::size_t pos_ = 0;  // next byte not yet consumed
  std::size_t end_ = 0;  // end of the bytes read ahead
  bool ended_ = false;   // never reverts once set
  bool failed_ = false;
  Failure failure_;
};

}  // namespace console

#endif  // CONSOLE_LINE_READER_H_
