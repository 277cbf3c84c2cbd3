// Whole runs of both programs over the in-memory platform: every transcript
// of each, and what only a full direct table or a failing read shows.

#include <gtest/gtest.h>

#include <span>
#include <string>
#include <vector>

#include "directhash/directhash_program.h"
#include "probehash/probehash_program.h"
#include "tests/support/memory_platform.h"
#include "tests/support/transcript_checks.h"
#include "tests/transcripts/directhash_transcripts.h"
#include "tests/transcripts/probehash_transcripts.h"

namespace {

struct TestedProgram {
  const char* name;
  ProgramEntry entry;
  const std::string* menu;
  std::span<const Transcript> transcripts;
};

const TestedProgram Programs[] = {
    {"directhash", directhash::RunDirectHash, &DirecthashMenu,
     DirecthashTranscripts},
    {"probehash", probehash::RunProbeHash, &ProbehashMenu,
     ProbehashTranscripts},
};

// One transcript of one program: a row of the table of runs.
struct ProgramRun {
  const TestedProgram* program;
  const Transcript* transcript;
};

void PrintTo(const ProgramRun& run, std::ostream* os) {
  *os << run.program->name << "_" << run.transcript->name;
}

std::vector<ProgramRun> EveryRun() {
  std::vector<ProgramRun> runs;
  for (const TestedProgram& program : Programs) {
    for (const Transcript& transcript : program.transcripts) {
      runs.push_back({&program, &transcript});
    }
  }
  return runs;
}

class ProgramTranscriptTest : public ::testing::TestWithParam<ProgramRun> {};

TEST_P(ProgramTranscriptTest, WritesExactly) {
  const ProgramRun& run = GetParam();
  ExpectTranscript(run.program->entry, *run.program->menu, *run.transcript);
}

TEST_P(ProgramTranscriptTest, FailureAtEveryCallEndsTheRunThere) {
  const ProgramRun& run = GetParam();
  ExpectEveryFailureEndsTheRunThere(run.program->entry, *run.transcript);
}

INSTANTIATE_TEST_SUITE_P(Runs, ProgramTranscriptTest,
                         ::testing::ValuesIn(EveryRun()), [](const auto& info) {
                           return std::string(info.param.program->name) + "_" +
                                  info.param.transcript->name;
                         });

TEST(DirecthashFullTable, EveryTextButTheCancelWordConflicts) {
  // Texts of the sums 48 to 57 fill slots 8, 9, 0, ..., 7.
  std::string input;
  for (char digit = '0'; digit <= '9'; ++digit) {
    input += "0\n" + std::string(1, digit) + "\n";
  }
  input += "0\nab\nEmpty\n\nNo\n4\n";
  MemoryPlatform platform(input);
  ASSERT_EQ(RunToExit([&] { directhash::RunDirectHash(platform); }), 0);
  EXPECT_TRUE(
      platform.out.ends_with(Crlf("Enter command: Enter string: CONFLIKT\n"
                                  "Enter string: CONFLIKT\n"
                                  "Enter string: CONFLIKT\n"
                                  "Enter string: Add canceled\n"
                                  "Enter command: ")));
}

TEST(DirecthashFailure, CommandReadInAFailingReadIsNotActedOn) {
  // The command "3" arrives, but the read that discards the rest of its line
  // fails: no listing may follow.
  MemoryPlatform platform("3 more\n");
  platform.module_name = "directhash";
  platform.read_size = 1;
  platform.failing_read = 1;
  EXPECT_EQ(RunToExit([&] { directhash::RunDirectHash(platform); }), 1);
  EXPECT_EQ(platform.out, DirecthashMenu + "Enter command: ");
  EXPECT_EQ(platform.err,
            "Exception EInOutError in module directhash at 00401020.\r\n"
            "I/O error 5.\r\n\r\n");
}

}  // namespace
