// The checks every whole program run over the in-memory platform gets, one
// transcript at a time.

#ifndef TESTS_SUPPORT_TRANSCRIPT_CHECKS_H_
#define TESTS_SUPPORT_TRANSCRIPT_CHECKS_H_

#include <string>

#include "tests/support/fault_oracle.h"
#include "tests/transcripts/transcript.h"

// Runs `entry` over the transcript's input, three bytes per read, and
// expects the menu and then exactly the transcript's output, nothing on
// standard error and exit status 0.
void ExpectTranscript(ProgramEntry entry, const std::string& menu,
                      const Transcript& transcript);

// Fails every single read and every single write of the transcript's run in
// turn, one byte per read, on a terminal and into a file or a pipe, and
// expects each run to end right there as a failed run must.
void ExpectEveryFailureEndsTheRunThere(ProgramEntry entry,
                                       const Transcript& transcript);

#endif  // TESTS_SUPPORT_TRANSCRIPT_CHECKS_H_
