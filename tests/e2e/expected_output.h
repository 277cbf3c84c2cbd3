// What the end-to-end tests expect the programs to write, built from parts,
// and the comparison that reports a mismatch of megabytes in one line.

#ifndef TESTS_E2E_EXPECTED_OUTPUT_H_
#define TESTS_E2E_EXPECTED_OUTPUT_H_

#include <gtest/gtest.h>

#include <cstddef>
#include <string>

#include "tests/e2e/programs.h"
#include "tests/support/first_difference.h"

// Compares without printing either text: they run to many megabytes.
inline ::testing::AssertionResult SameBytes(const std::string& got,
                                            const std::string& expected) {
  const std::string difference = FirstDifference(got, expected);
  if (difference.empty()) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << difference;
}

// `part` written `times` times over.
inline std::string Repeat(const std::string& part, std::size_t times) {
  std::string whole;
  whole.reserve(part.size() * times);
  for (std::size_t i = 0; i < times; ++i) whole += part;
  return whole;
}

// The lines of the listing of a table of `slots` slots that holds `text` in
// slot `taken` (in none if -1) and shows `free_text` in every other slot.
inline std::string Listing(int slots, int taken, const std::string& text,
                           const std::string& free_text) {
  std::string lines;
  for (int i = 0; i < slots; ++i) {
    lines +=
        std::to_string(i) + ": " + (i == taken ? text : free_text) + "\r\n";
  }
  return lines;
}

// The lines of `program`'s listing of its table as it starts: the transcript
// "ListingAfterStart" without its two prompts.
inline std::string FreshListing(const Program& program) {
  const std::string prompt = "Enter command: ";
  for (const Transcript& t : program.transcripts) {
    if (std::string(t.name) == "ListingAfterStart") {
      return t.output.substr(prompt.size(),
                             t.output.size() - 2 * prompt.size());
    }
  }
  ADD_FAILURE() << "no transcript ListingAfterStart";
  return "";
}

#endif  // TESTS_E2E_EXPECTED_OUTPUT_H_
