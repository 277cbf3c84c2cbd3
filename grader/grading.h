// A whole grading: the sessions run through the student's program and the
// real one, judged, and the first failure explained and shrunk.

#ifndef GRADER_GRADING_H_
#define GRADER_GRADING_H_

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "grader/diagnosis.h"
#include "grader/first_difference.h"
#include "grader/judge.h"
#include "grader/platform.h"
#include "grader/reference_program.h"
#include "grader/session.h"
#include "grader/shrinker.h"

namespace grader {

struct GradeSettings {
  Program program = Program::DirectHash;
  std::vector<std::string> command;        // the student's program, resolved
  std::vector<std::string> given_command;  // as the user typed it
  std::uint64_t seed = 0;
  int sessions = 200;
  int max_commands = 30;
  bool lenient = false;
  int jobs = 1;
  ChildLimits limits;  // the output cap is set for each session
  std::string page = "index.html";
  ShrinkBudget shrink;
};

// One session, run through both programs and judged.
struct SessionRun {
  Session session;
  ReferenceRun expected;
  ChildResult actual;
  ChildLimits limits;  // those the run had
  Judgement judgement;
};

// A failing run, explained.
struct Explanation {
  std::string message;  // what failed, in words
  std::optional<Difference> difference;
  std::optional<Diagnosis> diagnosis;
};

struct FailureReport {
  int index = 0;  // of the first failing session
  SessionRun run;
  Explanation explanation;
  // The shrunk session and its run, how many runs the shrinking took, and
  // whether its budget ran out.
  SessionRun shrunk;
  Explanation shrunk_explanation;
  int shrink_runs = 0;
  bool shrink_cut_short = false;
  double shrink_seconds = 0;  // wall time of the shrinking
  std::string link;
};

struct CaseTally {
  std::string name;
  int sessions = 0;
  int passed = 0;
  int first_failure = -1;  // index of its first failing session
  std::string first_message;
};

struct GradeResult {
  GradeSettings settings;
  int passed = 0;
  std::vector<CaseTally> cases;
  std::optional<FailureReport> failure;
};

// The grading could not be done (the program could not be started).
class GradeError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Runs one session through both programs and judges it. Throws GradeError
// when the student's program cannot be started.
SessionRun RunSession(const GradeSettings& settings, const Session& session);

// Explains a failing run: its sentence, and for a difference in the output
// its place and diagnosis.
Explanation Explain(const GradeSettings& settings, const SessionRun& run);

// The whole grading. Throws GradeError when it cannot be done.
GradeResult Grade(const GradeSettings& settings);

}  // namespace grader

#endif  // GRADER_GRADING_H_
