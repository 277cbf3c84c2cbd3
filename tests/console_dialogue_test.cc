// The console operations over the in-memory platform: what they write, when
// output leaves the buffer, and how end of input and failures end the run.

#include "console/console_dialogue.h"

#include <gtest/gtest.h>

#include <array>
#include <climits>
#include <cstdint>
#include <new>
#include <string>
#include <string_view>
#include <vector>

#include "console/failure.h"
#include "tests/support/memory_platform.h"
#include "tests/transcripts/transcript.h"

namespace console {
namespace {

class ConsoleTest : public ::testing::Test {
 protected:
  // Runs `body` on the console and returns the exit status; a body that
  // returns ends like a program after its exit command.
  int Run(const std::function<void()>& body) {
    return RunToExit([&] {
      StartConsole(platform_);
      body();
      EndProgram();
    });
  }

  MemoryPlatform platform_;
};

TEST_F(ConsoleTest, WritesLinesWithItemsAndCrLf) {
  const std::array<std::string, 3> slots = {"a", "", "Empty"};
  ASSERT_EQ(Run([&] {
              WriteLine("Element exsist and has key ", 5);
              WriteLine();
              WriteLine(-1, "|", INT32_MIN, "|", INT64_MAX, "|", 0);
              Prompt("Enter command: ");
              PrintSlots(slots);
            }),
            0);
  EXPECT_EQ(platform_.out, Crlf("Element exsist and has key 5\n"
                                "\n"
                                "-1|-2147483648|9223372036854775807|0\n"
                                "Enter command: 0: a\n"
                                "1: \n"
                                "2: Empty\n"));
  EXPECT_EQ(platform_.err, "");
}

// Whether WriteLine(items...) compiles.
template <typename... Items>
concept Writable = requires(const Items&... items) {
  WriteLine(items...);
};

// Every integer goes out through one signed 64-bit path, where a character
// would come out as its code, a bool as a digit and the largest unsigned
// values as negative numbers: those must not compile. WriteLine('0', "|",
// true, "|", UINT64_MAX) is thus refused at compile time.
static_assert(!Writable<char, const char*, bool, const char*, std::uint64_t>);
static_assert(!Writable<char> && !Writable<wchar_t> && !Writable<char8_t> &&
              !Writable<char16_t> && !Writable<char32_t>);
static_assert(!Writable<bool>);
static_assert(!Writable<std::uint64_t> && !Writable<unsigned long long> &&
              !Writable<std::size_t>);
// What does print as intended stays writable.
static_assert(Writable<std::int8_t, std::uint8_t, short, unsigned short, int,
                       unsigned, long long, std::int64_t, std::uint32_t>);
static_assert(Writable<const char*, std::string, std::string_view, char[3]>);

TEST_F(ConsoleTest, UnsignedValuesThatFitPrintInDecimal) {
  ASSERT_EQ(Run([&] {
              WriteLine(std::uint32_t{UINT32_MAX}, "|", std::uint8_t{255}, "|",
                        std::int8_t{-128});
            }),
            0);
  EXPECT_EQ(platform_.out, "4294967295|255|-128\r\n");
}

TEST_F(ConsoleTest, FileOrPipeGetsFullBuffersAndTheRestAtTheEnd) {
  platform_.output_kind = OutputKind::Buffered;
  ASSERT_EQ(Run([] {
              for (int i = 0; i < 30; ++i) WriteLine("0123456789");
              Prompt("Enter command: ");
            }),
            0);
  ASSERT_EQ(platform_.out.size(), 30u * 12 + 15);
  const std::vector<std::size_t> expected = {128, 128, 119};
  std::vector<std::size_t> sizes;
  for (const auto& write : platform_.writes) sizes.push_back(write.size());
  EXPECT_EQ(sizes, expected);
}

// Wherever a text, an integer or a line break meets the end of the buffer,
// the bytes must come out in order and each full buffer as soon as it fills.
TEST_F(ConsoleTest, EveryItemFillsTheBufferAlikeWhereverItFalls) {
  platform_.output_kind = OutputKind::Buffered;
  std::string expected;
  // A full buffer leaves at once, not with the next byte.
  const auto all_full_buffers_written = [&] {
    return platform_.out.size() == expected.size() / 128 * 128;
  };
  ASSERT_EQ(Run([&] {
              for (int i = 0; i < 400; ++i) {
                const std::string text(static_cast<std::size_t>(i % 140),
                                       static_cast<char>('a' + i % 26));
                const std::int64_t number =
                    (i % 3 == 0 ? -1 : 1) * (std::int64_t{1} << (i % 64 / 2)) +
                    i;
                Prompt(text);
                expected += text;
                ASSERT_TRUE(all_full_buffers_written()) << "prompt " << i;
                WriteLine(text, number, ": ");
                expected += text + std::to_string(number) + ": \r\n";
                ASSERT_TRUE(all_full_buffers_written()) << "line " << i;
                if (i % 7 == 0) {
                  WriteLine();
                  expected += "\r\n";
                }
              }
            }),
            0);
  EXPECT_TRUE(platform_.out == expected);
  for (std::size_t i = 0; i + 1 < platform_.writes.size(); ++i) {
    ASSERT_EQ(platform_.writes[i].size(), 128u) << "write " << i;
  }
}

TEST_F(ConsoleTest, TerminalIsShownEveryPromptAndLineAtOnce) {
  platform_.output_kind = OutputKind::Terminal;
  const std::string long_text(300, 'x');
  ASSERT_EQ(Run([&] {
              Prompt("Enter command: ");
              WriteLine(long_text);
              WriteLine(7);
            }),
            0);
  const std::vector<std::string> expected = {
      "Enter command: ", std::string(128, 'x'), std::string(128, 'x'),
      std::string(44, 'x') + "\r\n", "7\r\n"};
  EXPECT_EQ(platform_.writes, expected);
}

TEST_F(ConsoleTest, NoReadWritesOutPendingOutput) {
  platform_ = MemoryPlatform("ab\n0\n");
  ASSERT_EQ(Run([this] {
              Prompt("Enter string: ");
              EXPECT_EQ(ReadInputLine(), "ab");
              EXPECT_EQ(ReadCommand(), '0');
              EXPECT_TRUE(platform_.writes.empty());
            }),
            0);
  EXPECT_EQ(platform_.out, "Enter string: ");
}

TEST_F(ConsoleTest, EndOfInputEndsTheRunAfterWritingOut) {
  for (const bool command : {true, false}) {
    platform_ = MemoryPlatform("x\n");
    bool carried_on = false;
    EXPECT_EQ(Run([&] {
                WriteLine("menu");
                Prompt("Enter command: ");
                if (command) {
                  ReadCommand();
                  ReadCommand();
                } else {
                  ReadInputLine();
                  ReadInputLine();
                }
                carried_on = true;
              }),
              0);
    EXPECT_FALSE(carried_on);
    EXPECT_EQ(platform_.out, "menu\r\nEnter command: ");
    EXPECT_EQ(platform_.err, "");
  }
}

// A run that stops without ending the program, as a unit test's does, leaves
// its buffered output behind in the module; starting the console again
// drops it, so that a run never shows what an earlier one wrote.
TEST(ConsoleStartTest, StartingAgainDropsWhatTheLastRunLeftBuffered) {
  MemoryPlatform first;
  StartConsole(first);
  WriteLine("left in the buffer");
  MemoryPlatform second;
  ASSERT_EQ(RunToExit([&] {
              StartConsole(second);
              WriteLine("x");
              EndProgram();
            }),
            0);
  EXPECT_EQ(second.out, "x\r\n");
  EXPECT_EQ(first.out, "");
}

// A system that takes only part of each write gets the rest in further
// writes; one that takes nothing, without naming an error, would never get
// further, so the write fails and the run ends with the report rather than
// hanging.
TEST(ConsoleWriteTest, ShortWritesGoOnAndAWriteThatTakesNothingFails) {
  for (const OutputKind kind : {OutputKind::Terminal, OutputKind::Buffered}) {
    MemoryPlatform partial;
    partial.write_size = 3;
    MemoryPlatform stalled;
    stalled.write_size = 0;
    int status[2];
    for (const int i : {0, 1}) {
      MemoryPlatform& platform = i == 0 ? partial : stalled;
      platform.output_kind = kind;
      status[i] = RunToExit([&] {
        StartConsole(platform);
        WriteLine(std::string(300, 'x'));
        Prompt("Enter command: ");
        EndProgram();
      });
    }
    EXPECT_EQ(status[0], 0);
    EXPECT_EQ(partial.out, std::string(300, 'x') + "\r\nEnter command: ");
    EXPECT_EQ(status[1], 1);
    EXPECT_EQ(stalled.out, "");
    EXPECT_EQ(stalled.writes.size(), 1u);
    EXPECT_EQ(stalled.err,
              "Exception EInOutError in module program at 00401040.\r\n"
              "I/O error " +
                  std::to_string(StalledWriteError) + ".\r\n\r\n");
  }
}

// A failure in each operation: what reaches standard output before the
// report, which place the report names, and that nothing after the failing
// operation is carried out.
struct FailureCase {
  const char* name;
  OutputKind kind;
  std::optional<std::size_t> failing_write;
  std::optional<std::size_t> failing_read;
  Failure failure;         // what the failing call reports
  std::string first_line;  // the run's first WriteLine
  bool exit_after_prompt;  // end the run at once after the first prompt
  std::string out;         // standard output before the report
  const char* place;
  const char* message;
  int steps;  // operations carried out before the failure
};

void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.name; }

const Failure BrokenPipe{FailureCause::Numbered, 32};
const Failure IoError{FailureCause::Numbered, 5};

// clang-format off
const FailureCase Failures[] = {
    {"PromptOnTerminal", OutputKind::Terminal, 1, {}, BrokenPipe, "menu",
     false, "menu\r\n", "00401010", "I/O error 32.", 1},
    {"WriteLineOnTerminal", OutputKind::Terminal, 0, {}, BrokenPipe, "menu",
     false, "", "00401040", "I/O error 32.", 0},
    {"FullBufferInWriteLine", OutputKind::Buffered, 0, {}, BrokenPipe,
     std::string(200, 'm'), false, "", "00401040", "I/O error 32.", 0},
    {"ReadCommand", OutputKind::Buffered, {}, 0, IoError, "menu", false,
     "menu\r\nEnter command: ", "00401020", "I/O error 5.", 2},
    {"ReadInputLine", OutputKind::Buffered, {}, 1, IoError, "menu", false,
     "menu\r\nEnter command: Enter string: ", "00401030", "I/O error 5.", 3},
    {"FinalWriteOut", OutputKind::Buffered, 0, {}, BrokenPipe, "menu", true,
     "", "00401050", "I/O error 32.", 2},
    {"UnusableOutput", OutputKind::Unusable, {}, {}, BrokenPipe, "menu",
     false, "", "00401040", "I/O error 105.", 0},
    // Every cause of the message table, each in another operation.
    {"AccessDeniedInPrompt", OutputKind::Terminal, 1, {},
     {FailureCause::AccessDenied, 13}, "menu", false, "menu\r\n", "00401010",
     "File access denied.", 1},
    {"FileNotFoundInReadCommand", OutputKind::Terminal, {}, 0,
     {FailureCause::FileNotFound, 2}, "menu", false,
     "menu\r\nEnter command: ", "00401020", "File not found.", 2},
    {"InvalidFilenameInReadInputLine", OutputKind::Buffered, {}, 2,
     {FailureCause::InvalidFilename, 20}, "menu", false,
     "menu\r\nEnter command: Enter string: ", "00401030", "Invalid filename.",
     3},
    {"TooManyOpenFilesInWriteLine", OutputKind::Buffered, 0, {},
     {FailureCause::TooManyOpenFiles, 24}, std::string(128, 'm'), false, "",
     "00401040", "Too many open files.", 0},
    {"InputNotOpenInReadCommand", OutputKind::Buffered, {}, 0,
     {FailureCause::Numbered, 104}, "menu", false, "menu\r\nEnter command: ",
     "00401020", "I/O error 104.", 2},
    {"OutputNotOpenAtTheFinalWriteOut", OutputKind::Buffered, 0, {},
     {FailureCause::Numbered, 105}, "menu", true, "", "00401050",
     "I/O error 105.", 2},
    {"FileTooLargeInWriteLine", OutputKind::Terminal, 0, {},
     {FailureCause::Numbered, 27}, "menu", false, "", "00401040",
     "I/O error 27.", 0},
};
// clang-format on

class ConsoleFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(ConsoleFailureTest, ReportsOnceAndStops) {
  const FailureCase& c = GetParam();
  MemoryPlatform platform("0\nab\n");
  platform.read_size = 2;
  platform.output_kind = c.kind;
  platform.failing_write = c.failing_write;
  platform.failing_read = c.failing_read;
  platform.read_failure = platform.write_failure = c.failure;
  int steps = 0;
  const int status = RunToExit([&] {
    StartConsole(platform);
    WriteLine(c.first_line);
    ++steps;
    Prompt("Enter command: ");
    ++steps;
    if (c.exit_after_prompt) EndProgram();
    ReadCommand();
    ++steps;
    Prompt("Enter string: ");
    ReadInputLine();
    ++steps;
    EndProgram();
  });
  EXPECT_EQ(status, 1);
  EXPECT_EQ(platform.out, c.out);
  EXPECT_EQ(platform.err, std::string("Exception EInOutError in module "
                                      "program at ") +
                              c.place + ".\r\n" + c.message + "\r\n\r\n");
  EXPECT_EQ(steps, c.steps);
}

INSTANTIATE_TEST_SUITE_P(EachOperation, ConsoleFailureTest,
                         ::testing::ValuesIn(Failures),
                         [](const auto& info) { return info.param.name; });

// Memory running out, wherever it happens, ends the program as a failure
// does: the console's start makes the new-handler its own, which writes out
// what is buffered, then the report, and exits with 1. Before the first
// write, standard output has not been taken into use and gets nothing.
TEST(OutOfMemoryTest, WritesOutTheBufferThenTheReport) {
  for (const bool wrote : {true, false}) {
    MemoryPlatform platform;
    platform.module_name = "directhash";
    const int status = RunToExit([&] {
      StartConsole(platform);
      if (wrote) {
        WriteLine("menu");
        Prompt("Enter string: ");
      }
      const std::new_handler handler = std::get_new_handler();
      ASSERT_NE(handler, nullptr);
      handler();
    });
    EXPECT_EQ(status, 1);
    EXPECT_EQ(platform.out, wrote ? "menu\r\nEnter string: " : "");
    EXPECT_EQ(platform.err,
              "Exception EOutOfMemory in module directhash at 00401060.\r\n"
              "Out of memory.\r\n\r\n");
  }
}

TEST(FailureReportTest, NamesEachCause) {
  const struct {
    Failure failure;
    const char* message;
  } rows[] = {
      {{FailureCause::AccessDenied, 13}, "File access denied"},
      {{FailureCause::FileNotFound, 2}, "File not found"},
      {{FailureCause::InvalidFilename, 20}, "Invalid filename"},
      {{FailureCause::TooManyOpenFiles, 24}, "Too many open files"},
      {{FailureCause::Numbered, 104}, "I/O error 104"},
      {{FailureCause::Numbered, 28}, "I/O error 28"},
  };
  for (const auto& row : rows) {
    EXPECT_EQ(
        FormatFailureReport("directhash", FailurePlace{0xABCDEF}, row.failure),
        std::string("Exception EInOutError in module directhash at "
                    "00ABCDEF.\r\n") +
            row.message + ".\r\n\r\n");
  }
}

// The program's file name is shown as plain text in every report: each
// control character becomes '?' (C1's too, a byte 0x80 to 0x9F on its own
// or U+0080 to U+009F in UTF-8), and every other byte (UTF-8 characters
// included, whatever their bytes) stays as it is.
TEST(FailureReportTest, ShowsTheModuleNameAsPlainText) {
  const struct {
    std::string name;
    const char* shown;
  } rows[] = {
      {"directhash", "directhash"},
      {"", ""},
      {"caf\xC3\xA9 hash.exe", "caf\xC3\xA9 hash.exe"},
      {"a\x1B]0;title\x07z", "a?]0;title?z"},  // sets a terminal's title
      {"x\x1B[2J", "x?[2J"},                   // clears the screen
      {"x.\r\nException EInOutError", "x.??Exception EInOutError"},
      {std::string("\0\t\x1F ~\x7F", 6), "??? ~?"},
      {"\x7F\x7F", "??"},
      {"a\xC2\x9B"
       "2Jz",
       "a?2Jz"},  // CSI, as UTF-8 gives it
      {"a\x9B"
       "2J\x9D"
       "0;t\x9Cz",
       "a?2J?0;t?z"},                                 // CSI, OSC, ST alone
      {"\xC2\x80\xC2\x9F\xC2\xA0", "??\xC2\xA0"},     // no-break space stays
      {"\xE2\x82\xAC \xF0\x9F\x98\x80 \xED\x9F\xBF",  // 0x82, 0x98, 0x9F inside
       "\xE2\x82\xAC \xF0\x9F\x98\x80 \xED\x9F\xBF"},
      {"\xE0\x82\x9B", "\xE0??"},       // an overlong CSI is no character
      {"\xED\xA0\x80", "\xED\xA0?"},    // nor is a surrogate
      {"\xF4\x90\x80\x80", "\xF4???"},  // nor past U+10FFFF
      {"\xE2\x82", "\xE2?"},            // a character cut short
      {"caf\xE9", "caf\xE9"},           // Latin-1 text stays
  };
  for (const auto& row : rows) {
    EXPECT_EQ(FormatFailureReport(row.name, FailurePlace::Prompt,
                                  {FailureCause::Numbered, 5}),
              std::string("Exception EInOutError in module ") + row.shown +
                  " at 00401010.\r\nI/O error 5.\r\n\r\n")
        << "name " << ::testing::PrintToString(row.name);
    MemoryPlatform platform;
    platform.module_name = row.name;
    EXPECT_EQ(RunToExit([&] {
                StartConsole(platform);
                std::get_new_handler()();
              }),
              1);
    EXPECT_EQ(platform.err, std::string("Exception EOutOfMemory in module ") +
                                row.shown +
                                " at 00401060.\r\nOut of memory.\r\n\r\n");
  }
}

}  // namespace
}  // namespace console
