// A text of megabytes through the built programs, from a regular file (whose
// size lets the program give the line its room at once) and from a pipe
// (which cannot tell): stored, found and listed byte for byte, with the
// carriage returns inside it dropped.

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "tests/e2e/expected_output.h"
#include "tests/e2e/programs.h"

namespace {

struct LongText {
  std::string text;   // what the program must store
  std::string typed;  // the same with lone carriage returns inside
  std::uint64_t sum = 0;
};

LongText MakeLongText() {
  LongText t;
  for (int i = 0; i < 3'000'000; ++i) {
    const char byte =
        i % 999'983 == 7 ? '\xff' : static_cast<char>('!' + i % 90);
    t.text += byte;
    t.typed += byte;
    if (i % 700'001 == 5) t.typed += '\r';
    t.sum += static_cast<unsigned char>(byte);
  }
  return t;
}

TEST(LongLineProcessTest, StoredFoundAndListedFromAFileAndAPipe) {
  const LongText t = MakeLongText();
  const int slot = static_cast<int>(t.sum % 10);
  const int home = static_cast<int>(t.sum % 12);
  const std::string index = std::to_string(slot);
  const std::string home_index = std::to_string(home);
  const struct {
    const Program& program;
    std::string input;
    std::string output;
  } runs[] = {
      {Tested().programs[0], "0\n" + t.typed + "\r\n3\n2\n" + t.text + "\n4\n",
       "Enter command: Enter string: " + index +
           "\r\nEnter command: " + Listing(10, slot, t.text, "Empty") +
           "Enter command: Enter String: Element exsist and has key " + index +
           "\r\nEnter command: "},
      {Tested().programs[1], "0\n" + t.typed + "\r\n3\n2\n" + t.text + "\n4\n",
       "Enter command: Enter Slovo: Comparies: 1\r\n" + home_index +
           "\r\nEnter command: " + Listing(12, home, t.text, "") +
           "Enter command: Enter Slovo: Eto slovo naideni i nahodatsa po\r\n"
           "Index is: " +
           home_index + "\r\nComparies: 1\r\nEnter command: "},
  };
  for (const auto& run : runs) {
    for (const InputKind input : {InputKind::File, InputKind::Pipe}) {
      ProcessSetup setup = Start(run.program, run.input);
      setup.input_kind = input;
      const ProcessResult result = RunProcess(setup);
      SCOPED_TRACE(Ending(result));
      const std::string expected = *run.program.menu + run.output;
      EXPECT_TRUE(result.out == expected)
          << run.program.name << ", input kind " << static_cast<int>(input)
          << ": " << result.out.size() << " bytes, " << expected.size()
          << " expected";
      EXPECT_EQ(result.err, "");
      EXPECT_EQ(result.status, 0);
    }
  }
}

}  // namespace
