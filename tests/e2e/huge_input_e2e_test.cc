// The built programs over input far beyond what a user types: a command
// line of 100 MB, a text whose byte sum passes 2^32, and a million commands
// in one run. Each is a check of the output, byte for byte, not of speed.

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "tests/e2e/expected_output.h"
#include "tests/e2e/programs.h"

namespace {

const Program& Directhash() { return Tested().programs[0]; }
const Program& Probehash() { return Tested().programs[1]; }

// A command line of 100 MB is one command, its first byte; the rest is
// passed over as it streams by, never held: when the whole line has gone
// into the pipe, the program's memory has stayed far below its size.
TEST(HugeInputTest, CommandLineOf100MegabytesIsDiscardedUnstored) {
  constexpr std::size_t LineSize = 100'000'000;
  constexpr long MemoryBoundKib = 48 * 1024;
  for (const Program& program : Tested().programs) {
    std::string input = "3";
    input.append(LineSize - 1, 'x');
    input += "\n";
    const ProcessResult result = RunProcess(Start(program, input));
    SCOPED_TRACE(Ending(result));

    EXPECT_TRUE(SameBytes(
        result.out, *program.menu + "Enter command: " + FreshListing(program) +
                        "Enter command: "))
        << program.name;
    EXPECT_EQ(result.status, 0) << program.name;
    // Under Wine the process measured is Wine with the program inside.
    if (Tested().launcher.empty()) {
      EXPECT_GT(result.peak_memory_kib, 0) << program.name;
      EXPECT_LT(result.peak_memory_kib, MemoryBoundKib) << program.name;
    }
  }
}

// 17,000,003 bytes of 255 sum to 4,335,000,765, past 2^32: the text goes to
// the slot of that true sum (5 of 10, 9 of 12), is found there and is listed
// whole.
TEST(HugeInputTest, TextWithByteSumPast2To32IsStoredAtItsTrueIndex) {
  const std::string text(17'000'003, '\xff');
  const std::string input = "0\n" + text + "\n2\n" + text + "\n3\n4\n";

  const struct {
    const Program& program;
    std::string output;
  } runs[] = {
      {Directhash(),
       Crlf("Enter command: Enter string: 5\n"
            "Enter command: Enter String: Element exsist and has key 5\n"
            "Enter command: ") +
           Listing(10, 5, text, "Empty") + "Enter command: "},
      {Probehash(),
       Crlf("Enter command: Enter Slovo: Comparies: 1\n9\n"
            "Enter command: Enter Slovo: Eto slovo naideni i nahodatsa po\n"
            "Index is: 9\n"
            "Comparies: 1\n"
            "Enter command: ") +
           Listing(12, 9, text, "") + "Enter command: "},
  };
  for (const auto& run : runs) {
    const ProcessResult result = RunProcess(Start(run.program, input));
    SCOPED_TRACE(Ending(result));
    EXPECT_TRUE(SameBytes(result.out, *run.program.menu + run.output))
        << run.program.name;
    EXPECT_EQ(result.status, 0) << run.program.name;
  }
}

// A million commands: each program goes round the same five commands
// 200,000 times and writes the same answers every time.
TEST(HugeInputTest, MillionCommandsInOneRun) {
  constexpr std::size_t Rounds = 200'000;
  {
    const std::string round = "0\nab\n2\nab\n1\nab\n2\nab\nx\n";
    const std::string answers = Crlf(
        "Enter command: Enter string: 5\n"
        "Enter command: Enter String: Element exsist and has key 5\n"
        "Enter command: Enter String: Element Successfully deleted\n"
        "Enter command: Enter String: Can`t find string\n"
        "Enter command: ");
    const ProcessResult result =
        RunProcess(Start(Directhash(), Repeat(round, Rounds) + "3\n4\n"));
    SCOPED_TRACE(Ending(result));
    EXPECT_TRUE(SameBytes(result.out,
                          *Directhash().menu + Repeat(answers, Rounds) +
                              "Enter command: " + FreshListing(Directhash()) +
                              "Enter command: "));
    EXPECT_EQ(result.status, 0);
  }
  {
    // The first insert stores a; every later one finds it at home.
    const std::string round = "0\na\n2\na\n2\nb\n1\n3\n";
    const std::string rest = Crlf(
        "Comparies: 1\n1\n"
        "Enter command: Enter Slovo: Eto slovo naideni i nahodatsa po\n"
        "Index is: 1\n"
        "Comparies: 1\n"
        "Enter command: Enter Slovo: Nenaideno eto slovo!\n"
        "Comparies: 1\n"
        "Enter command: "
        "Enter command: 0: \n1: a\n2: \n3: \n4: \n5: \n6: \n7: \n8: \n"
        "9: \n10: \n11: \n");
    const std::string first = "Enter command: Enter Slovo: " + rest;
    const std::string later = Crlf(
                                  "Enter command: Enter Slovo: "
                                  "Kluch uge dobavlalsa!!.\n") +
                              rest;
    const ProcessResult result =
        RunProcess(Start(Probehash(), Repeat(round, Rounds) + "4\n"));
    SCOPED_TRACE(Ending(result));
    EXPECT_TRUE(SameBytes(result.out, *Probehash().menu + first +
                                          Repeat(later, Rounds - 1) +
                                          "Enter command: "));
    EXPECT_EQ(result.status, 0);
  }
}

}  // namespace
