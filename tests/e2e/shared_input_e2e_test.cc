// What a program leaves of an input that the next command shares, as in
// `{ directhash >/dev/null; cat; } < file`: nothing after the byte 26 that
// ends its input is taken from a file, however far the program read ahead,
// so the next command reads on right after that byte.

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/programs.h"

namespace {

class SharedInputTest : public ::testing::TestWithParam<Program> {};

TEST_P(SharedInputTest, FileIsLeftJustAfterTheByte26) {
  const std::string& launcher = Tested().launcher;
  if (launcher.ends_with("run-page-wasm")) {
    GTEST_SKIP() << "the web page's input is a terminal, which cannot seek";
  }
  const std::string after = "AFTER\n" + std::string(70'000, 'x') + "\n";
  const struct {
    const char* name;
    std::string before;  // the program's input up to its byte 26, included
  } rows[] = {
      {"at a command", "3\n\x1A"},
      {"inside a command line", "3\n5\x1A"},
      {"inside a text", "0\nab\x1A"},
      {"after a long line", "2\n" + std::string(200'000, 'y') + "\n\x1A"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.name);
    ProcessSetup setup = Start(GetParam(), row.before + after);
    setup.input_kind = InputKind::File;
    setup.command = {"/bin/sh", "-c", "\"$@\" >/dev/null; exec cat", "sh"};
    for (const std::string& part : CommandFor(GetParam())) {
      setup.command.push_back(part);
    }
    const ProcessResult result = RunProcess(setup);
    EXPECT_EQ(result.status, 0) << Ending(result);
    // Only sizes on a failure: the bytes are many.
    EXPECT_TRUE(result.out == after)
        << "the next command got " << result.out.size() << " bytes of "
        << after.size() << "; " << Ending(result);
  }
}

INSTANTIATE_TEST_SUITE_P(Programs, SharedInputTest,
                         ::testing::ValuesIn(Tested().programs),
                         [](const auto& info) { return info.param.name; });

}  // namespace
