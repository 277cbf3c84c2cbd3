// Whole probehash runs over the in-memory platform.

#include "probehash/probehash_program.h"

#include <gtest/gtest.h>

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

INSTANTIATE_TEST_SUITE_P(Runs, ProbehashTranscriptTest,
                         ::testing::ValuesIn(kProbehashTranscripts),
                         [](const auto& info) { return info.param.name; });

}  // namespace
