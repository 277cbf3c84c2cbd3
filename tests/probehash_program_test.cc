// Whole probehash runs over the in-memory platform.

#include "probehash/probehash_program.h"

#include <gtest/gtest.h>

#include "tests/support/transcript_checks.h"
#include "tests/transcripts/probehash_transcripts.h"

namespace probehash {
namespace {

// Each parameter is one transcript, so both tests below run once per transcript.
class ProbehashTranscriptTest : public ::testing::TestWithParam<Transcript> {};

TEST_P(ProbehashTranscriptTest, WritesExactly) {
  ExpectTranscript(RunProbeHash, ProbehashMenu, GetParam());
}

TEST_P(ProbehashTranscriptTest, FailureAtEveryCallEndsTheRunThere) {
  ExpectEveryFailureEndsTheRunThere(RunProbeHash, GetParam());
}

// The transcript's name becomes part of the test's name, so names must be unique and hold only
// characters that GoogleTest accepts there, such as letters and digits.
INSTANTIATE_TEST_SUITE_P(Runs, ProbehashTranscriptTest,
                         ::testing::ValuesIn(ProbehashTranscripts),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace probehash
