// Cutting the input into lines and commands, at every read size, so that a
// terminator, a carriage return or a byte 26 falling on the edge of a read
// is handled like any other.

#include "console/line_reader.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "tests/support/memory_platform.h"

namespace console {
namespace {

const std::string End = "<end>";

struct Case {
  const char* name;
  std::string input;
  std::string reads;                 // 'C' a command, 'L' a text line
  std::vector<std::string> results;  // a command as its one byte; End
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }

// clang-format off
const Case Cases[] = {
    {"CommandTakesFirstByteAndDiscardsTheRest", "0abc\n2\n", "CCC",
     {"0", "2", End}},
    {"SpaceBeforeDigitIsTheCommand", " 0\n", "CC", {" ", End}},
    {"EmptyCrLfLineYieldsCarriageReturn", "\r\n1\n", "CC", {"\r", "1"}},
    {"EmptyLfLineYieldsLineFeed", "\n1\n", "CC", {"\n", "1"}},
    {"CarriageReturnFirstThenTextYieldsCarriageReturn", "\rx\n4\n", "CC",
     {"\r", "4"}},
    {"LfAndCrLfReadAlike", "0\nab\r\nx y \n", "CLL", {"0", "ab", "x y "}},
    {"EmptyLineIsEmptyText", "\r\n\nz", "LLL", {"", "", "z"}},
    {"LoneCarriageReturnIsDropped", "a\rb\n", "LL", {"ab", End}},
    {"CarriageReturnsBeforeTerminatorAreDropped", "a\r\r\nb", "LL",
     {"a", "b"}},
    {"LastCarriageReturnIsDropped", "ab\r", "LL", {"ab", End}},
    {"LoneCarriageReturnAtEndIsStillALine", "\r", "LL", {"", End}},
    {"UnterminatedLastLineIsALine", "0\nlast", "CLL", {"0", "last", End}},
    {"UnterminatedCommandIsYielded", "2", "CC", {"2", End}},
    {"Byte26EndsTextLineForGood", "a\x1a" "b\nc\n", "LLC", {"a", End, End}},
    {"Byte26AsCommandEndsInput", "\x1a" "0\n", "CLC", {End, End, End}},
    {"Byte26InRestOfCommandLine", "0x\x1a\n2\n", "CC", {"0", End}},
    {"Byte26AfterCarriageReturn", "\r\x1a", "LL", {"", End}},
    {"Byte26StartsTextLine", "0\n\x1a", "CL", {"0", End}},
    {"EmptyInputIsEnd", "", "LC", {End, End}},
    {"HighBytesAreTextLikeAnyOther", "\xff\x80\x7f\n", "L", {"\xff\x80\x7f"}},
    {"NulIsTextLikeAnyOther", std::string("a\0b\n", 4), "L",
     {std::string("a\0b", 3)}},
    {"LongLineComesBackWhole", std::string(3'000'000, 'q') + "\r\n0\n", "LC",
     {std::string(3'000'000, 'q'), "0"}},
    {"LongCommandLineIsDiscarded", "3" + std::string(200'000, 'z') + "\n4\n",
     "CC", {"3", "4"}},
};
// clang-format on

class LineReaderTest
    : public ::testing::TestWithParam<std::tuple<Case, std::size_t>> {};

TEST_P(LineReaderTest, ReadsLikeTheTable) {
  const auto& [c, read_size] = GetParam();
  MemoryInput source(c.input);
  source.read_size = read_size;
  LineReader reader(source);
  ASSERT_EQ(c.reads.size(), c.results.size());
  for (std::size_t i = 0; i < c.reads.size(); ++i) {
    std::string got;
    ReadStatus status;
    if (c.reads[i] == 'C') {
      char first = 0;
      status = reader.ReadFirstByte(&first);
      got.assign(1, first);
    } else {
      status = reader.ReadLine(&got);
    }
    ASSERT_NE(status, ReadStatus::Failed);
    if (status == ReadStatus::End) got = End;
    // Compared as a whole, not printed: some lines are megabytes long.
    EXPECT_TRUE(got == c.results[i]) << "read " << i << " gave " << got.size()
                                     << " bytes: " << got.substr(0, 20);
  }
}

INSTANTIATE_TEST_SUITE_P(EveryReadSize, LineReaderTest,
                         ::testing::Combine(::testing::ValuesIn(Cases),
                                            ::testing::Values(1, 2, 3,
                                                              1 << 20)),
                         [](const auto& info) {
                           return std::string(std::get<0>(info.param).name) +
                                  "_ReadsOf" +
                                  std::to_string(std::get<1>(info.param));
                         });

TEST(LineReaderEnd, NothingIsReadAfterByte26) {
  MemoryInput source(
      "0\n\x1a"
      "2\n4\n");
  source.read_size = 1;
  LineReader reader(source);
  char first;
  ASSERT_EQ(reader.ReadFirstByte(&first), ReadStatus::Line);
  ASSERT_EQ(reader.ReadFirstByte(&first), ReadStatus::End);
  ASSERT_EQ(reader.ReadFirstByte(&first), ReadStatus::End);
  EXPECT_EQ(source.input_taken, 3u);
}

// Read in blocks, the bytes past a byte 26 go back to an input that can
// seek, wherever the byte stands, and stay read where it cannot.
TEST(LineReaderEnd, BytesReadPastByte26GoBackToAFile) {
  const struct {
    const char* input;
    bool command;  // read with ReadFirstByte, else ReadLine
  } rows[] = {
      {"\x1a"
       "after",
       true},
      {"5\x1a"
       "after",
       true},
      {"ab\x1a"
       "after",
       false},
      {"\x1a"
       "after",
       false},
  };
  for (const auto& row : rows) {
    for (const bool seekable : {true, false}) {
      MemoryInput source(row.input);
      source.seekable = seekable;
      LineReader reader(source);
      char first;
      std::string line;
      for (int read = 0; read < 2; ++read) {
        if (row.command)
          reader.ReadFirstByte(&first);
        else
          reader.ReadLine(&line);
      }
      const std::size_t at = std::string(row.input).find('\x1a') + 1;
      EXPECT_EQ(source.input_taken, seekable ? at : std::strlen(row.input))
          << ::testing::PrintToString(row.input);
    }
  }
}

TEST(LineReaderEnd, EndOfStreamIsNotAskedAgain) {
  MemoryInput source("");
  LineReader reader(source);
  std::string line;
  ASSERT_EQ(reader.ReadLine(&line), ReadStatus::End);
  ASSERT_EQ(reader.ReadLine(&line), ReadStatus::End);
  EXPECT_EQ(source.reads, 1u);
}

TEST(LineReaderFailure, FailedReadInsideALineFailsThatRead) {
  MemoryInput source("0abc\n");
  source.read_size = 2;
  source.failing_read = 1;
  LineReader reader(source);
  char first;
  EXPECT_EQ(reader.ReadFirstByte(&first), ReadStatus::Failed);
  EXPECT_EQ(reader.failure().number, 5);
}

// A line longer than the read-ahead block is given room for the rest of it,
// as far as a look ahead finds its end, and for no more of the input that
// follows. The look ahead is only a hint: bytes other than those read later
// (a file that changed), none at all or no look ahead must still bring every
// line back whole, and room the line did not take is not kept.
TEST(LineReaderLongLine, ComesBackWholeWhateverTheLookAheadShows) {
  std::string text;
  for (int i = 0; i < 300'000; ++i) text += static_cast<char>('!' + i % 90);
  std::string input = text.substr(0, 100'000) + "\r" + text.substr(100'000) +
                      "\r\n" + text + "\n0\n" + std::string(2'000'000, 'x');
  const std::optional<std::int64_t> shifts[] = {
      0, -250'000, -700'000, 1'000, 40'000'000, -1, std::nullopt};
  for (const std::optional<std::int64_t> shift : shifts) {
    const std::string trace =
        shift ? "shift " + std::to_string(*shift) : "no look ahead";
    MemoryInput source(input);
    source.read_size = 1 << 20;
    source.read_ahead_shift = shift;
    LineReader reader(source);
    std::string line;
    for (int i = 0; i < 2; ++i) {
      ASSERT_EQ(reader.ReadLine(&line), ReadStatus::Line) << trace;
      EXPECT_TRUE(line == text)
          << "line " << i << ", " << trace << ": " << line.size() << " bytes";
      EXPECT_LT(line.capacity(), 3 * line.size()) << "line " << i;
      if (shift == 0) {
        // Room for the line's own bytes, its carriage returns included.
        EXPECT_LE(line.capacity(), text.size() + 2) << "line " << i;
      }
    }
    char command = 0;
    EXPECT_EQ(reader.ReadFirstByte(&command), ReadStatus::Line);
    EXPECT_EQ(command, '0');
  }
}

// A line is looked ahead once, when it outgrows the first block, and to
// the end of the input where no terminator comes: room for itself, got
// with one look at each block of it.
TEST(LineReaderLongLine, IsLookedAheadOnceToItsEndOrTheInputs) {
  constexpr std::size_t Block = 64 * 1024;
  const std::string text(100 * Block + 5, 'x');
  for (const bool terminated : {true, false}) {
    SCOPED_TRACE(terminated ? "with a line feed" : "the last line");
    MemoryInput source(terminated ? text + "\n" : text);
    source.read_size = Block;
    source.read_ahead_shift = 0;
    LineReader reader(source);
    std::string line;
    ASSERT_EQ(reader.ReadLine(&line), ReadStatus::Line);
    EXPECT_TRUE(line == text) << line.size() << " bytes";
    EXPECT_LE(line.capacity(), text.size() + 2);
    EXPECT_LE(source.read_aheads, text.size() / Block + 2);
  }
}

}  // namespace
}  // namespace console
