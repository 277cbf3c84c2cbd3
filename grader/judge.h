// Judging one run of a student's program against the real program's run on
// the same session.

#ifndef GRADER_JUDGE_H_
#define GRADER_JUDGE_H_

#include <cstddef>
#include <string>
#include <string_view>

#include "grader/platform.h"
#include "grader/reference_program.h"

namespace grader {

enum class FailureKind {
  None,           // the run agrees
  Output,         // the output differs
  ExitStatus,     // the output agrees, the exit status does not
  EarlyExit,      // it ended before writing all that it should
  InputClosed,    // it closed its standard input before the session's end
  Crash,          // a signal killed it
  Timeout,        // it ran past the time limit
  EndlessOutput,  // it wrote past the output cap
  NoStop,         // its input ended and it went on past the time limit
};

// The kind's name in the JSON report ("output", "early-exit", ...).
std::string_view KindId(FailureKind kind);

struct Judgement {
  FailureKind kind = FailureKind::None;
  // Where the outputs first differ, in each side's own bytes; set for the
  // kinds Output, EarlyExit and InputClosed.
  bool has_offset = false;
  std::size_t expected_offset = 0;
  std::size_t actual_offset = 0;
};

// Judges `actual` against `expected`. A run that reached its exit command
// is judged whole: output byte for byte and exit status 0. One whose input
// ended is judged only as far as the programs' rules go: its output must
// begin with the real program's whole output, and it must stop. `lenient`
// forgives LF for CR LF and spaces at the ends of lines.
Judgement Judge(const ReferenceRun& expected, const ChildResult& actual,
                bool lenient);

// The sentence that tells a failure of `kind` in `actual`'s run.
std::string KindSentence(FailureKind kind, const ChildResult& actual,
                         const ChildLimits& limits);

}  // namespace grader

#endif  // GRADER_JUDGE_H_
