// The memory the built programs promise to keep within (docs/performance.md):
// a long line read from a file peaks at no more than 1.5 times the line, and
// a million commands or a 100 MB command line stay under a flat 4 MB. Each
// bound is held against the program's own peak; the long line also against
// an address-space limit of its bound, under which a line grown by doubling
// runs out of memory.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <initializer_list>
#include <string>

#include "tests/e2e/expected_output.h"
#include "tests/e2e/peak_memory_run.h"
#include "tests/e2e/programs.h"
#include "tests/support/die.h"

namespace {

// Just past 62,914,560 = 15 * 2^22, one of the capacities a standard string
// doubles through from its first 15 bytes: grown that way, the line would
// need twice its size of memory, and three times its size of address space.
constexpr std::uint64_t LineSize = 63'000'000;
// The program, its libraries and its read-ahead block, which do not grow
// with the line (some 3 MB of address space and 2 MB resident).
constexpr std::uint64_t FixedAllowance = std::uint64_t{8} << 20;
constexpr std::uint64_t LineBound = LineSize * 3 / 2 + FixedAllowance;
// 4 MB, in the KiB that the system reports peaks in.
constexpr long FlatBoundKib = 4'000'000 / 1024;

// A run of the same bytes in an input file: `unit` `times` over.
struct Piece {
  std::string unit;
  std::uint64_t times = 1;
};

// A file of the test's own that is gone when the test is.
class InputFile {
 public:
  // Writes the pieces in blocks of about a megabyte: the test process must
  // not hold the input, so that it never competes with the program for
  // memory.
  explicit InputFile(std::initializer_list<Piece> pieces) {
    const char* dir = std::getenv("TMPDIR");
    path_ = std::string(dir ? dir : "/tmp") + "/hashdemo-memory-" +
            std::to_string(getpid()) + "-" + std::to_string(++files_);
    const int fd = open(path_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (fd < 0) Die("open");
    for (const Piece& piece : pieces) {
      const std::uint64_t per_block =
          std::max<std::uint64_t>(1, (1 << 20) / piece.unit.size());
      std::string block;
      for (std::uint64_t done = 0; done < piece.times; done += per_block) {
        const std::uint64_t count = std::min(per_block, piece.times - done);
        if (block.size() != count * piece.unit.size()) {
          block.clear();
          for (std::uint64_t i = 0; i < count; ++i) block += piece.unit;
        }
        if (write(fd, block.data(), block.size()) !=
            static_cast<ssize_t>(block.size())) {
          Die("write");
        }
      }
    }
    close(fd);
  }
  ~InputFile() { unlink(path_.c_str()); }
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;

  const std::string& path() const { return path_; }

 private:
  static inline int files_ = 0;
  std::string path_;
};

bool MeasuresThePrograms() {
  // Under a launcher the process measured would be Wine or Node.
  return Tested().launcher.empty() && Tested().system == TargetSystem::Posix;
}

std::string Ending(const PeakMemoryResult& result) {
  return (result.signal != 0
              ? "ended by signal " + std::to_string(result.signal)
              : "exit status " + std::to_string(result.status)) +
         ", standard error \"" + result.err + "\"";
}

// What each program answers to the find of a text that is not stored, in a
// fresh table.
std::string FindAnswer(const Program& program) {
  return program.name == std::string("directhash")
             ? Crlf("Enter String: Can`t find string\n")
             : Crlf("Enter Slovo: Hash is empty\n");
}

// The listing command's answer in a fresh table, between two prompts.
std::string ListingAfterStart(const Program& program) {
  return "Enter command: " + FreshListing(program) + "Enter command: ";
}

// The find of a line of LineSize bytes from a file, first at the start of
// the input and then after a discarded command line of half its size (which
// moves the file's offset far from the line's start): exact output and exit
// 0 under an address-space limit of the bound, and a peak within it.
TEST(MemoryBoundTest, LongLineFromAFileTakesAtMostOneAndAHalfTimesItsSize) {
  if (!MeasuresThePrograms()) GTEST_SKIP() << "measured on Linux builds only";
  for (const bool after_command_line : {false, true}) {
    const InputFile input =
        after_command_line ? InputFile({{"3"},
                                        {"x", LineSize / 2 - 1},
                                        {"\n2\n"},
                                        {"b", LineSize},
                                        {"\n4\n"}})
                           : InputFile({{"2\n"}, {"b", LineSize}, {"\n4\n"}});
    for (const Program& program : Tested().programs) {
      SCOPED_TRACE(std::string(program.name) +
                   (after_command_line ? ", after a long command line"
                                       : ", at the start"));
      const std::string expected =
          *program.menu +
          (after_command_line ? ListingAfterStart(program)
                              : "Enter command: ") +
          FindAnswer(program) + "Enter command: ";

      const PeakMemoryResult limited =
          RunMeasuringPeak(CommandFor(program), input.path(), LineBound);
      EXPECT_TRUE(SameBytes(limited.out, expected)) << Ending(limited);
      EXPECT_EQ(limited.err, "");
      EXPECT_EQ(limited.status, 0) << Ending(limited);

      // Without the limit, where a copy the limit would have refused shows.
      const PeakMemoryResult free =
          RunMeasuringPeak(CommandFor(program), input.path());
      EXPECT_EQ(free.status, 0) << Ending(free);
      EXPECT_GT(free.peak_kib, 0) << "the system did not show the peak";
      EXPECT_LE(static_cast<std::uint64_t>(free.peak_kib) * 1024, LineBound)
          << "peak " << free.peak_kib << " KiB for a line of " << LineSize
          << " bytes";
    }
  }
}

// Each program finds the line of `input` (a find command, the line, the
// exit command) under an address-space limit of `limit` bytes, as usual.
void ExpectFindUnderLimit(const InputFile& input, std::uint64_t limit) {
  for (const Program& program : Tested().programs) {
    SCOPED_TRACE(program.name);
    const PeakMemoryResult limited =
        RunMeasuringPeak(CommandFor(program), input.path(), limit);
    EXPECT_TRUE(SameBytes(
        limited.out, *program.menu + "Enter command: " + FindAnswer(program) +
                         "Enter command: "))
        << Ending(limited);
    EXPECT_EQ(limited.err, "");
    EXPECT_EQ(limited.status, 0) << Ending(limited);
  }
}

// A file may hold far more after the line than the system will give the
// program: the room for the rest of the input is then refused, and the line
// grows the ordinary way, which the limit of three times the line allows,
// rather than ending the program.
TEST(MemoryBoundTest, LongLineGrowsWhenTheRoomForTheRestIsRefused) {
  if (!MeasuresThePrograms()) GTEST_SKIP() << "measured on Linux builds only";
  constexpr std::uint64_t Line = 4'000'000;
  constexpr std::uint64_t Limit = 3 * Line + FixedAllowance;
  // Never read: the exit command comes first.
  const InputFile input({{"2\n"}, {"b", Line}, {"\n4\n"}, {"x", 2 * Limit}});
  ExpectFindUnderLimit(input, Limit);
}

// The room that the look ahead finds for a line is only a hint: a line
// mostly of carriage returns, which are dropped, needs far less than its
// bytes in the file, and where the system refuses the room for all of them
// the line grows the ordinary way and is found as usual.
TEST(MemoryBoundTest, LineOfCarriageReturnsGrowsWhenItsRoomIsRefused) {
  if (!MeasuresThePrograms()) GTEST_SKIP() << "measured on Linux builds only";
  constexpr std::uint64_t Text = 1'000'000;
  constexpr std::uint64_t Limit = 3 * Text + FixedAllowance;
  const InputFile input({{"2\n"}, {"b", Text}, {"\r", 2 * Limit}, {"\n4\n"}});
  ExpectFindUnderLimit(input, Limit);
}

// The prompt of each program's find, after which it reads the text.
std::string FindPrompt(const Program& program) {
  return program.name == std::string("directhash") ? "Enter String: "
                                                   : "Enter Slovo: ";
}

std::string OutOfMemoryReport(const Program& program) {
  return "Exception EOutOfMemory in module " + program.module +
         " at 00401060.\r\nOut of memory.\r\n\r\n";
}

// A line that the address-space limit leaves no room for ends the program
// with the report of memory running out and exit status 1, never a signal,
// after the output still buffered (the last 15 bytes for directhash, all of
// it for probehash) has been written.
TEST(MemoryBoundTest, LineBeyondTheLimitEndsWithTheReport) {
  if (!MeasuresThePrograms()) GTEST_SKIP() << "measured on Linux builds only";
  constexpr std::uint64_t Line = 24'000'000;
  constexpr std::uint64_t Limit = std::uint64_t{16} << 20;
  const InputFile input({{"5\n2\n"}, {"b", Line}, {"\n4\n"}});
  for (const Program& program : Tested().programs) {
    SCOPED_TRACE(program.name);
    const PeakMemoryResult limited =
        RunMeasuringPeak(CommandFor(program), input.path(), Limit);
    EXPECT_EQ(limited.signal, 0) << Ending(limited);
    EXPECT_EQ(limited.status, 1) << Ending(limited);
    EXPECT_TRUE(
        SameBytes(limited.out, *program.menu + "Enter command: " +
                                   "Enter command: " + FindPrompt(program)));
    EXPECT_EQ(limited.err, OutOfMemoryReport(program));
  }
}

// From the least address space the program loads in up to what a session
// needs, every limit ends a run in one of three ways: the loader's own
// failure before the program starts, the report of memory running out, or
// the whole session. Never a signal.
TEST(MemoryBoundTest, EveryLimitAboveTheLoadersEndsWithoutASignal) {
  if (!MeasuresThePrograms()) GTEST_SKIP() << "measured on Linux builds only";
  const InputFile input({{"3\n4\n"}});
  for (const Program& program : Tested().programs) {
    SCOPED_TRACE(program.name);
    const std::string session = *program.menu + ListingAfterStart(program);
    int loaded = 0;
    int completed = 0;
    for (std::uint64_t kib = 1024; kib <= 4096; kib += 32) {
      SCOPED_TRACE(std::to_string(kib) + " KiB");
      const PeakMemoryResult run =
          RunMeasuringPeak(CommandFor(program), input.path(), kib << 10);
      ASSERT_EQ(run.signal, 0) << Ending(run);
      // The loader could not set the program up (its message varies with
      // what it could not map): the program never ran.
      if (run.status == 127) {
        EXPECT_EQ(run.out, "");
        continue;
      }
      ++loaded;
      if (run.status == 0) {
        ++completed;
        EXPECT_TRUE(SameBytes(run.out, session));
        EXPECT_EQ(run.err, "");
      } else {
        EXPECT_EQ(run.status, 1) << Ending(run);
        EXPECT_TRUE(SameBytes(run.out, session.substr(0, run.out.size())));
        EXPECT_EQ(run.err, OutOfMemoryReport(program));
      }
    }
    EXPECT_GT(loaded, completed) << "no limit between loading and running";
    EXPECT_GT(completed, 0) << "no limit let the session run";
  }
}

// The prompt of each program's add or insert, after which it reads the text.
std::string StorePrompt(const Program& program) {
  return program.name == std::string("directhash") ? "Enter string: "
                                                   : "Enter Slovo: ";
}

// What each program answers to storing a text of LineSize bytes 'b' in a
// fresh table (its byte sum, 6,174,000,000, is a multiple of both table
// sizes: slot 0).
std::string StoreAnswer(const Program& program) {
  return program.name == std::string("directhash")
             ? Crlf("Enter string: 0\n")
             : Crlf("Enter Slovo: Comparies: 1\n0\n");
}

// A line stored in the table, followed by twice as much input again (a
// command line that is no command): from a file within 1.5 times the line
// plus the allowance, however much input follows it; through a pipe, where
// the line can only grow by doubling, within 3 times. With less, the report
// of memory running out, after the output still buffered.
TEST(MemoryBoundTest, LongLineFollowedByMuchMoreInputStaysWithinItsBound) {
  if (!MeasuresThePrograms()) GTEST_SKIP() << "measured on Linux builds only";
  const InputFile input(
      {{"0\n"}, {"b", LineSize}, {"\n5"}, {"x", 2 * LineSize}, {"\n4\n"}});
  const struct {
    const char* name;
    InputThrough through;
    std::uint64_t bound;
  } ways[] = {
      {"from a file", InputThrough::File, LineBound},
      {"through a pipe", InputThrough::Pipe, 3 * LineSize + FixedAllowance},
  };
  for (const auto& way : ways) {
    for (const Program& program : Tested().programs) {
      SCOPED_TRACE(std::string(program.name) + ", " + way.name);
      const PeakMemoryResult within = RunMeasuringPeak(
          CommandFor(program), input.path(), way.bound, way.through);
      EXPECT_EQ(within.signal, 0) << Ending(within);
      EXPECT_EQ(within.status, 0) << Ending(within);
      EXPECT_TRUE(SameBytes(
          within.out, *program.menu + "Enter command: " + StoreAnswer(program) +
                          "Enter command: Enter command: "));
      EXPECT_EQ(within.err, "");

      // A limit the line itself does not fit in.
      const PeakMemoryResult below = RunMeasuringPeak(
          CommandFor(program), input.path(), LineSize / 2, way.through);
      EXPECT_EQ(below.signal, 0) << Ending(below);
      EXPECT_EQ(below.status, 1) << Ending(below);
      EXPECT_TRUE(SameBytes(
          below.out, *program.menu + "Enter command: " + StorePrompt(program)));
      EXPECT_EQ(below.err, OutOfMemoryReport(program));
    }
  }
}

// A million commands, and a command line of 100 MB, which is passed over
// unstored: the same flat peak as any short session.
TEST(MemoryBoundTest, MillionCommandsAndA100MegabyteCommandLineStayFlat) {
  if (!MeasuresThePrograms()) GTEST_SKIP() << "measured on Linux builds only";
  constexpr int Rounds = 200'000;  // of five commands each
  const struct {
    const Program& program;
    std::string round;
  } sessions[] = {
      {Tested().programs[0], "0\nab\n2\nab\n1\nab\n3\nx\n"},
      {Tested().programs[1], "0\na\n2\na\n2\nb\n3\nx\n"},
  };
  const InputFile command_line({{"3"}, {"x", 100'000'000 - 1}, {"\n4\n"}});
  for (const auto& session : sessions) {
    const InputFile commands({{session.round, Rounds}, {"4\n"}});
    for (const InputFile* input : {&commands, &command_line}) {
      SCOPED_TRACE(std::string(session.program.name) +
                   (input == &commands ? ", a million commands"
                                       : ", a 100 MB command line"));
      const PeakMemoryResult result =
          RunMeasuringPeak(CommandFor(session.program), input->path());
      EXPECT_EQ(result.status, 0) << Ending(result);
      EXPECT_EQ(result.err, "");
      EXPECT_GT(result.peak_kib, 0) << "the system did not show the peak";
      EXPECT_LE(result.peak_kib, FlatBoundKib);
      if (input == &command_line) {
        EXPECT_TRUE(SameBytes(
            result.out,
            *session.program.menu + ListingAfterStart(session.program)));
      }
    }
  }
}

}  // namespace
