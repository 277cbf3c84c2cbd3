// The built programs as processes: every transcript byte for byte, through
// a pipe, and the same bytes into a file and a socket.

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/programs.h"

namespace {

class TranscriptProcessTest : public ::testing::TestWithParam<Program> {};

TEST_P(TranscriptProcessTest, EveryTranscriptThroughAPipe) {
  const Program& program = GetParam();
  for (const Transcript& t : program.transcripts) {
    const ProcessResult result = RunProcess(Start(program, t.input));
    SCOPED_TRACE(Ending(result));
    // The program shows its menu before it answers anything, so t.output holds only what follows
    // the menu.
    EXPECT_EQ(result.out, *program.menu + t.output) << t.name;
    EXPECT_EQ(result.err, "") << t.name;
    EXPECT_EQ(result.status, 0) << t.name;
  }
}

TEST_P(TranscriptProcessTest, FileAndSocketGetTheSameBytesAsAPipe) {
  const Program& program = GetParam();
  for (const Transcript& t : program.transcripts) {
    for (const OutputTarget target :
         {OutputTarget::File, OutputTarget::Socket}) {
      ProcessSetup setup = Start(program, t.input);
      // Input comes from a file here, so neither standard stream is the pipe of the test above.
      setup.input_kind = InputKind::File;
      setup.output = target;
      const ProcessResult result = RunProcess(setup);
      SCOPED_TRACE(Ending(result));
      EXPECT_EQ(result.out, *program.menu + t.output) << t.name;
      EXPECT_EQ(result.err, "") << t.name;
      EXPECT_EQ(result.status, 0) << t.name;
    }
  }
}

TEST_P(TranscriptProcessTest, ArgumentsAreIgnored) {
  // The input is the exit command alone, so a run that ignores the extra argument shows the menu
  // and one prompt, then ends with status 0.
  ProcessSetup setup = Start(GetParam(), "4\n");
  setup.command.push_back("--help");
  const ProcessResult result = RunProcess(setup);
  SCOPED_TRACE(Ending(result));
  EXPECT_EQ(result.out, *GetParam().menu + "Enter command: ");
  EXPECT_EQ(result.status, 0);
}

// The program's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Programs, TranscriptProcessTest,
                         ::testing::ValuesIn(Tested().programs),
                         [](const auto& info) { return info.param.name; });

}  // namespace
