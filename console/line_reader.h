// Cuts standard input into lines.
//
// A line ends with a line feed; a carriage return is never part of a text:
// directly before a line feed it belongs to the terminator, anywhere else it
// is dropped. The input ends for good where the stream has no more bytes or
// at the first byte 26 (Ctrl+Z), after which nothing is taken: a file is
// left just after that byte. Input is read in large blocks, so a line costs
// one scan of its bytes.

#ifndef CONSOLE_LINE_READER_H_
#define CONSOLE_LINE_READER_H_

#include <cstddef>
#include <memory>
#include <string>

#include "console/long_line_room.h"
#include "console/platform.h"

namespace console {

inline constexpr char LineFeed = '\n';
inline constexpr char EndOfInput = 26;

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

  // Reads the next line, of any length, into `*line`, without its
  // terminator and its carriage returns.
  ReadStatus ReadLine(std::string* line);

  // Takes the first byte of the next line into `*first` and skips the rest
  // of it; an empty line yields its terminator's first byte, 13 or 10.
  ReadStatus ReadFirstByte(char* first);

  // Why the last Failed read failed.
  const Failure& failure() const { return failure_; }

 private:
  // Takes the rest of the line, appending it to `*line` unless `line` is
  // null; `taken` says whether a byte of the line is consumed already.
  ReadStatus TakeRestOfLine(std::string* line, bool taken);

  // Ends the input at the byte 26 at block_[stop].
  void EndAt(std::size_t stop);

  // Refills the empty block: false at the end of the input or on a failure.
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
