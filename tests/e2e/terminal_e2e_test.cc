// The built programs at a real terminal: the menu and the prompt are shown
// before anything is typed, each answer as soon as its line is typed, and
// the exit command or Ctrl+D ends the program with status 0.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tests/e2e/programs.h"
#include "tests/e2e/terminal_session.h"

namespace {

// A line the user types and what the terminal must show, in full, before
// the next line is typed.
struct Step {
  std::string typed;
  std::string shown;
};

std::vector<Step> ShortSession(const Program& program) {
  if (std::string(program.name) == "directhash") {
    return {
        {"0\n", "Enter string: "},
        {"ab\n", Crlf("5\n") + "Enter command: "},
        {"2\n", "Enter String: "},
        {"ab\n", Crlf("Element exsist and has key 5\n") + "Enter command: "},
        {"\n", "Enter command: "}};
  }
  return {{"0\n", "Enter Slovo: "},
          {"a\n", Crlf("Comparies: 1\n1\n") + "Enter command: "},
          {"2\n", "Enter Slovo: "},
          {"a\n", Crlf("Eto slovo naideni i nahodatsa po\nIndex is: 1\n"
                       "Comparies: 1\n") +
                      "Enter command: "},
          {"\n", "Enter command: "}};
}

class TerminalTest : public ::testing::TestWithParam<Program> {
 protected:
  // Starts the program and checks that the menu and the first prompt are
  // shown while nothing has been typed yet.
  void SetUp() override {
    // Under Wine the terminal is Wine's console, which is not the system's
    // console the Windows programs are made for.
    if (Tested().system == TargetSystem::Windows) {
      GTEST_SKIP() << "a Windows console cannot be had under Wine";
    }
    session_.emplace(CommandFor(GetParam()));
    const std::string greeting = *GetParam().menu + "Enter command: ";
    ASSERT_EQ(session_->Read(greeting.size()), greeting);
  }

  std::optional<TerminalSession> session_;
};

TEST_P(TerminalTest, ShortSessionEndsWithTheExitCommand) {
  for (const Step& step : ShortSession(GetParam())) {
    session_->Type(step.typed);
    ASSERT_EQ(session_->Read(step.shown.size()), step.shown)
        << "after typing " << step.typed;
  }
  session_->Type("4\n");
  EXPECT_EQ(session_->ReadToEnd(), "");
  EXPECT_EQ(session_->Wait(), 0);
}

TEST_P(TerminalTest, CtrlDAtATextPromptEndsTheProgram) {
  const Step ask_for_text = ShortSession(GetParam()).front();
  session_->Type(ask_for_text.typed);
  ASSERT_EQ(session_->Read(ask_for_text.shown.size()), ask_for_text.shown);
  session_->TypeEndOfFile();
  EXPECT_EQ(session_->ReadToEnd(), "");
  EXPECT_EQ(session_->Wait(), 0);
}

INSTANTIATE_TEST_SUITE_P(Programs, TerminalTest,
                         ::testing::ValuesIn(Tested().programs),
                         [](const auto& info) { return info.param.name; });

}  // namespace
