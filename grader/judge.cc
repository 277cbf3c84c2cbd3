/*
 * Compares a student's run with the reference run and names the first thing that went wrong. The
 * way the child ended is looked at first; a run that was killed is judged by that alone, and the
 * exit status counts only once the output agrees. Outputs are compared in a prepared form that
 * carries a map back to the raw bytes, so that the offsets hold for the original output in lenient
 * mode too. The resulting kind is then put into words for the reports.
 */
#include "grader/judge.h"

#include <algorithm>
#include <cstdio>
#include <vector>

namespace grader {

namespace {

// Output as it is compared: with `lenient`, CR LF made LF and spaces before
// a line's end dropped. `raw[i]` is where byte i came from; one more entry
// stands for the end.
struct Compared {
  std::string text;
  std::vector<std::size_t> raw;
};

Compared Prepare(std::string_view out, bool lenient) {
  Compared compared;
  if (!lenient) {
    compared.text = out;
    compared.raw.resize(out.size() + 1);
    for (std::size_t i = 0; i <= out.size(); ++i) compared.raw[i] = i;
    return compared;
  }
  std::size_t begin = 0;
  while (begin < out.size()) {
    std::size_t end = out.find('\n', begin);
    const bool terminated = end != std::string_view::npos;
    if (!terminated) end = out.size();
    std::size_t keep = end;
    // A CR goes only directly before the LF, and before the spaces are dropped, so "a \r\n"
    // becomes "a\n". A CR at the end of an unterminated last line stays.
    if (terminated && keep > begin && out[keep - 1] == '\r') --keep;
    while (keep > begin && out[keep - 1] == ' ') --keep;
    for (std::size_t i = begin; i < keep; ++i) {
      compared.text += out[i];
      compared.raw.push_back(i);
    }
    if (terminated) {
      // The LF maps to its own place, past what was dropped: "a \r\nb" gives the text "a\nb" with
      // `raw` 0, 3, 4, 5.
      compared.text += '\n';
      compared.raw.push_back(end);
    }
    // After an unterminated last line this is one past the size, which ends the loop.
    begin = end + 1;
  }
  compared.raw.push_back(out.size());
  return compared;
}

}  // namespace

std::string_view KindId(FailureKind kind) {
  switch (kind) {
    case FailureKind::None:
      return "none";
    case FailureKind::Output:
      return "output";
    case FailureKind::ExitStatus:
      return "exit-status";
    case FailureKind::EarlyExit:
      return "early-exit";
    case FailureKind::InputClosed:
      return "input-closed";
    case FailureKind::Crash:
      return "crash";
    case FailureKind::Timeout:
      return "timeout";
    case FailureKind::EndlessOutput:
      return "endless-output";
    case FailureKind::NoStop:
      return "no-stop";
  }
  return "none";
}

Judgement Judge(const ReferenceRun& expected, const ChildResult& actual,
                bool lenient) {
  Judgement judgement;
  switch (actual.end) {
    case ChildEnd::Signalled:
      judgement.kind = FailureKind::Crash;
      return judgement;
    case ChildEnd::TimedOut:
      // A reference run that never reached its exit command ended with its input, so there the
      // child failed to stop at the end of input rather than being slow.
      judgement.kind =
          expected.reached_exit ? FailureKind::Timeout : FailureKind::NoStop;
      return judgement;
    case ChildEnd::OutputCapped:
      judgement.kind = FailureKind::EndlessOutput;
      return judgement;
    case ChildEnd::NotStarted:  // the grader stops before judging such a run
    case ChildEnd::Exited:
      break;
  }
  const Compared want = Prepare(expected.out, lenient);
  const Compared got = Prepare(actual.out, lenient);
  // The length of the common prefix. With both ends given, std::mismatch stops at the end of the
  // shorter text, so neither is read past its end.
  const std::size_t common = std::mismatch(want.text.begin(), want.text.end(),
                                           got.text.begin(), got.text.end())
                                 .first -
                             want.text.begin();
  const bool all_expected = common == want.text.size();
  const bool all_actual = common == got.text.size();
  // Without an exit command, more output after the expected part is accepted: "abc" agrees with
  // "ab", and the exit status is not looked at.
  if (all_expected && (all_actual || !expected.reached_exit)) {
    // The output agrees; after its exit command the program exits with 0.
    if (expected.reached_exit && actual.exit_status != expected.status) {
      judgement.kind = FailureKind::ExitStatus;
    }
    return judgement;
  }
  judgement.has_offset = true;
  // `common` may equal the size of one text here; the extra last entry of `raw` keeps the index
  // valid. For "ab" wanted and "a" written, both offsets are 1.
  judgement.expected_offset = want.raw[common];
  judgement.actual_offset = got.raw[common];
  // The order matters: a child that closed its input often writes too little as well, and the
  // closed input is the kind to tell. After that, `all_actual` means that the output is a proper
  // prefix of the expected one.
  if (actual.input_closed_early) {
    judgement.kind = FailureKind::InputClosed;
  } else if (all_actual) {
    judgement.kind = FailureKind::EarlyExit;
  } else {
    judgement.kind = FailureKind::Output;
  }
  return judgement;
}

std::string KindSentence(FailureKind kind, const ChildResult& actual,
                         const ChildLimits& limits) {
  char seconds[32];
  // %g drops needless zeros: 2.0 reads "2" and 0.5 reads "0.5".
  std::snprintf(seconds, sizeof seconds, "%g", limits.timeout_seconds);
  switch (kind) {
    case FailureKind::None:
      return "the run agrees";
    case FailureKind::Output:
      return "the output differs from this program's";
    case FailureKind::ExitStatus:
      return "the output agrees, but the exit status is " +
             std::to_string(actual.exit_status) + "; this program's is 0";
    case FailureKind::EarlyExit:
      return "your program exited (status " +
             std::to_string(actual.exit_status) +
             ") before the session was over";
    case FailureKind::InputClosed:
      return "your program closed its standard input before reading the "
             "whole session";
    case FailureKind::Crash:
      return "your program was killed by signal " +
             std::to_string(actual.signal) + " (" + SignalName(actual.signal) +
             ")";
    case FailureKind::Timeout:
      return std::string("your program did not finish within ") + seconds +
             " seconds";
    case FailureKind::EndlessOutput:
      return "your program wrote more than " +
             std::to_string(limits.output_cap) +
             " bytes, more than this program ever would for this session";
    case FailureKind::NoStop:
      return "your program did not stop after its input ended";
  }
  return {};
}

}  // namespace grader
