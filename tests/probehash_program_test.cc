// Whole probehash runs over the in-memory platform.

#include "probehash/probehash_program.h"

#include <gtest/gtest.h>

#include "tests/support/fault_oracle.h"
#include "tests/support/memory_platform.h"
#include "tests/transcripts/probehash_transcripts.h"

namespace {

class ProbehashTranscriptTest : public ::testing::TestWithParam<Transcript> {};

TEST_P(ProbehashTranscriptTest, WritesExactly) {
  const Transcript& t = GetParam();
  MemoryPlatform platform(t.input);
  platform.read_size = 3;
  EXPECT_EQ(RunToExit([&] { RunProbeHash(platform); }), 0);
  EXPECT_EQ(platform.out, kProbehashMenu + t.output);
  EXPECT_EQ(platform.err, "");
}

// A failure at every single read and every single write of every run, one
// byte per read, on a terminal and into a file or a pipe.
TEST_P(ProbehashTranscriptTest, FailureAtEveryCallEndsTheRunThere) {
  const Transcript& t = GetParam();
  for (const OutputKind kind :
       {OutputKind::kTerminal, OutputKind::kBuffered}) {
    const FaultOracle oracle(RunProbeHash, t.input, 1, kind);
    for (const FaultKind fault : {FaultKind::kRead, FaultKind::kWrite}) {
      for (std::size_t call = 0; call <= oracle.calls(fault); ++call) {
        EXPECT_EQ(oracle.Check(fault, call), "")
            << (fault == FaultKind::kRead ? "read " : "write ") << call
            << (kind == OutputKind::kTerminal ? " on a terminal"
                                              : " to a file");
      }
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, ProbehashTranscriptTest,
                         ::testing::ValuesIn(kProbehashTranscripts),
                         [](const auto& info) { return info.param.name; });

}  // namespace
