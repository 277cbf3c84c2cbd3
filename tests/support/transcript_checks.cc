/*
 * Plays a transcript through a program's entry on the in-memory platform and compares the whole
 * result, either undisturbed or with one failing call per run, for which FaultOracle judges the
 * outcome.
 */
#include "tests/support/transcript_checks.h"

#include <gtest/gtest.h>

void ExpectTranscript(ProgramEntry entry, const std::string& menu,
                      const Transcript& transcript) {
  const MemoryRun run =
      RunOnMemory(entry, transcript.input, 3, console::OutputKind::Buffered);
  EXPECT_EQ(run.status, 0);
  EXPECT_EQ(run.out, menu + transcript.output);
  EXPECT_EQ(run.err, "");
}

void ExpectEveryFailureEndsTheRunThere(ProgramEntry entry,
                                       const Transcript& transcript) {
  for (const console::OutputKind kind :
       {console::OutputKind::Terminal, console::OutputKind::Buffered}) {
    const FaultOracle oracle(entry, transcript.input, 1, kind);
    for (const FaultKind fault : {FaultKind::Read, FaultKind::Write}) {
      // The bound is inclusive, so the index calls(fault) itself is tried as well, and a kind
      // without calls still gets one check.
      for (std::size_t call = 0; call <= oracle.calls(fault); ++call) {
        EXPECT_EQ(oracle.Check(fault, call), "")
            << (fault == FaultKind::Read ? "read " : "write ") << call
            << (kind == console::OutputKind::Terminal ? " on a terminal"
                                                      : " to a file");
      }
    }
  }
}
