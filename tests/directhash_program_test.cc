// Whole directhash runs over the in-memory platform.

#include "directhash/directhash_program.h"

#include <gtest/gtest.h>

#include <string>

#include "tests/support/memory_platform.h"
#include "tests/support/transcript_checks.h"
#include "tests/transcripts/directhash_transcripts.h"

namespace directhash {
namespace {

class DirecthashTranscriptTest : public ::testing::TestWithParam<Transcript> {};

TEST_P(DirecthashTranscriptTest, WritesExactly) {
  ExpectTranscript(RunDirectHash, DirecthashMenu, GetParam());
}

TEST_P(DirecthashTranscriptTest, FailureAtEveryCallEndsTheRunThere) {
  ExpectEveryFailureEndsTheRunThere(RunDirectHash, GetParam());
}

// Both tests above run once per transcript; its name becomes part of the test name, so it must be
// unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Runs, DirecthashTranscriptTest,
                         ::testing::ValuesIn(DirecthashTranscripts),
                         [](const auto& info) { return info.param.name; });

TEST(DirecthashFullTable, EveryTextButTheCancelWordConflicts) {
  // Texts of the sums 48 to 57 fill slots 8, 9, 0, ..., 7.
  std::string input;
  // Ten consecutive sums leave ten different remainders modulo 10, so none of these inserts meets
  // a taken slot.
  for (char digit = '0'; digit <= '9'; ++digit) {
    input += "0\n" + std::string(1, digit) + "\n";
  }
  // One insert command, four answers: "ab" sums to 195 (slot 5), "Empty" to 527 (slot 7) and the
  // empty line to 0 (slot 0), all taken, so each is asked again until "No" cancels.
  input += "0\nab\nEmpty\n\nNo\n4\n";
  MemoryPlatform platform(input);
  ASSERT_EQ(RunToExit([&] { RunDirectHash(platform); }), 0);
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
  // Reads count from 0: with one byte per read, read 0 delivers the "3" and read 1 fails.
  platform.failing_read = 1;
  EXPECT_EQ(RunToExit([&] { RunDirectHash(platform); }), 1);
  EXPECT_EQ(platform.out, DirecthashMenu + "Enter command: ");
  // 00401020 is the place reported for a failing command read.
  EXPECT_EQ(platform.err,
            "Exception EInOutError in module directhash at 00401020.\r\n"
            "I/O error 5.\r\n\r\n");
}

}  // namespace
}  // namespace directhash
