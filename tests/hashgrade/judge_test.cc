/*
 * Checks how Judge turns a reference run and a child's result into one failure kind, and how
 * KindSentence words that kind. Expected and Exited build the two sides with plain defaults, so
 * each test spells out only the fields it is about. Byte comparisons go through one table; endings
 * other than a normal exit are set by hand on what Exited returns. No child process is started:
 * signals and timeouts are only field values here.
 */
#include "grader/judge.h"

#include <gtest/gtest.h>

#include <string>

namespace grader {
namespace {

ReferenceRun Expected(std::string out, bool reached_exit = true) {
  ReferenceRun run;
  run.out = std::move(out);
  run.reached_exit = reached_exit;
  return run;
}

ChildResult Exited(std::string out, int status = 0) {
  ChildResult result;
  result.end = ChildEnd::Exited;
  result.out = std::move(out);
  result.exit_status = status;
  return result;
}

struct JudgeCase {
  const char* name;
  std::string expected;
  bool reached_exit;
  std::string actual;
  int status;
  bool lenient;
  FailureKind kind;
  // Each offset counts bytes from 0 in its own side's text, so the two part once lenient mode
  // passes over a carriage return: in "ab\r\ncd\r\n" against "ab\ncx\n" the d is at 5 and the x at
  // 4.
  std::size_t expected_offset;  // where there is one
  std::size_t actual_offset;
};

TEST(JudgeTest, TableOfOutputs) {
  const std::string menu = "a: b\r\nEnter command: ";
  // The rows also fix an order: output that stops short is EarlyExit even with status 1, and the
  // status counts only once the output agrees. Where the reference did not reach its exit, extra
  // output and status 7 are both accepted.
  const JudgeCase cases[] = {
      {"same", menu, true, menu, 0, false, FailureKind::None, 0, 0},
      {"LF", menu, true, "a: b\nEnter command: ", 0, false, FailureKind::Output,
       4, 4},
      {"LF forgiven", menu, true, "a: b\nEnter command: ", 0, true,
       FailureKind::None, 0, 0},
      {"trailing space forgiven", "1: \r\nx", true, "1:\nx", 0, true,
       FailureKind::None, 0, 0},
      {"prompt space kept", "Enter: x\r\n", true, "Enter:x\r\n", 0, true,
       FailureKind::Output, 6, 6},
      {"lenient offsets", "ab\r\ncd\r\n", true, "ab\ncx\n", 0, true,
       FailureKind::Output, 5, 4},
      {"exit status", menu, true, menu, 3, false, FailureKind::ExitStatus, 0,
       0},
      {"early exit", menu, true, "a: b\r\n", 1, false, FailureKind::EarlyExit,
       6, 6},
      {"extra output", menu, true, menu + "x", 0, false, FailureKind::Output,
       menu.size(), menu.size()},
      {"input end: more is free", menu, false, menu + "Bye\r\n", 7, false,
       FailureKind::None, 0, 0},
      {"input end: less is not", menu, false, "a: b\r\n", 0, false,
       FailureKind::EarlyExit, 6, 6},
      {"input end: other bytes", menu, false, "a: c", 0, false,
       FailureKind::Output, 3, 3},
  };
  for (const JudgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    const Judgement judgement = Judge(Expected(c.expected, c.reached_exit),
                                      Exited(c.actual, c.status), c.lenient);
    EXPECT_EQ(judgement.kind, c.kind);
    if (judgement.has_offset) {
      EXPECT_EQ(judgement.expected_offset, c.expected_offset);
      EXPECT_EQ(judgement.actual_offset, c.actual_offset);
    }
  }
}

// The first three results carry the expected output "x", so only the way they ended can produce
// the kind. The same hung child is a Timeout where the reference reached its exit and NoStop where
// it did not.
TEST(JudgeTest, HowTheRunEndedComesFirst) {
  ChildResult crashed = Exited("x");
  crashed.end = ChildEnd::Signalled;
  crashed.signal = 11;
  EXPECT_EQ(Judge(Expected("x"), crashed, false).kind, FailureKind::Crash);
  ChildResult hung = Exited("x");
  hung.end = ChildEnd::TimedOut;
  EXPECT_EQ(Judge(Expected("x"), hung, false).kind, FailureKind::Timeout);
  EXPECT_EQ(Judge(Expected("x", false), hung, false).kind, FailureKind::NoStop);
  ChildResult flood = Exited("x");
  flood.end = ChildEnd::OutputCapped;
  EXPECT_EQ(Judge(Expected("x"), flood, false).kind,
            FailureKind::EndlessOutput);
  ChildResult closed = Exited("");
  closed.input_closed_early = true;
  EXPECT_EQ(Judge(Expected("x"), closed, false).kind, FailureKind::InputClosed);
  // Closing early does no harm where the output agrees.
  closed.out = "x";
  EXPECT_EQ(Judge(Expected("x"), closed, false).kind, FailureKind::None);
}

TEST(JudgeTest, SentencesNameTheNumbers) {
  // The result still says Exited: the kind comes from the argument, the signal number from here.
  ChildResult crashed = Exited("");
  crashed.signal = 11;
  ChildLimits limits;
  limits.timeout_seconds = 1.5;
  EXPECT_EQ(KindSentence(FailureKind::Crash, crashed, limits),
            "your program was killed by signal 11 (SIGSEGV)");
  EXPECT_EQ(KindSentence(FailureKind::Timeout, crashed, limits),
            "your program did not finish within 1.5 seconds");
  EXPECT_EQ(KindSentence(FailureKind::ExitStatus, Exited("", 4), limits),
            "the output agrees, but the exit status is 4; this program's is "
            "0");
}

}  // namespace
}  // namespace grader
