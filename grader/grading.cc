#include "grader/grading.h"

#include <atomic>
#include <chrono>
#include <mutex>

#include "grader/parallel.h"
#include "grader/replay_link.h"
#include "grader/session_generator.h"

namespace grader {

namespace {

// The output cap of a session: far more than the real program writes, so
// that only a program that goes on writing meets it.
std::size_t OutputCapFor(const ReferenceRun& expected) {
  return 8 * expected.out.size() + (1u << 20);
}

}  // namespace

SessionRun RunSession(const GradeSettings& settings, const Session& session) {
  SessionRun run;
  run.session = session;
  const std::string input = SessionBytes(session);
  run.expected = RunReference(settings.program, input);
  run.limits = settings.limits;
  run.limits.output_cap = OutputCapFor(run.expected);
  run.actual = RunChild({settings.command, input, run.limits});
  if (run.actual.end == ChildEnd::NotStarted) {
    throw GradeError("cannot start " + settings.command.front() + ": " +
                     run.actual.start_error);
  }
  run.judgement = Judge(run.expected, run.actual, settings.lenient);
  return run;
}

Explanation Explain(const GradeSettings& settings, const SessionRun& run) {
  Explanation explanation;
  explanation.message =
      KindSentence(run.judgement.kind, run.actual, run.limits);
  if (run.judgement.has_offset) {
    explanation.difference = DescribeDifference(
        run.expected.out, run.actual.out, run.judgement.expected_offset,
        run.judgement.actual_offset);
    const std::string input = SessionBytes(run.session);
    const ReferenceRun traced = RunReference(settings.program, input, true);
    explanation.diagnosis = Diagnose(settings.program, input, traced,
                                     run.actual.out, *explanation.difference);
  }
  return explanation;
}

GradeResult Grade(const GradeSettings& settings) {
  GradeResult result;
  result.settings = settings;
  const GeneratorSettings generator{settings.program, settings.seed,
                                    settings.max_commands};
  // Of each session only its verdict is kept, and the whole run of the
  // first that fails: the outputs of a run can be large.
  std::vector<FailureKind> kinds(settings.sessions, FailureKind::None);
  std::vector<std::string> messages(settings.sessions);
  std::mutex first_lock;
  std::optional<SessionRun> first;
  int first_index = settings.sessions;
  std::optional<GradeError> error;
  ParallelFor(settings.sessions, settings.jobs, [&](int i) {
    try {
      SessionRun run = RunSession(settings, GenerateSession(generator, i));
      kinds[i] = run.judgement.kind;
      if (kinds[i] == FailureKind::None) return;
      messages[i] = KindSentence(run.judgement.kind, run.actual, run.limits);
      const std::lock_guard<std::mutex> lock(first_lock);
      if (i < first_index) {
        first_index = i;
        first = std::move(run);
      }
    } catch (const GradeError& e) {
      const std::lock_guard<std::mutex> lock(first_lock);
      if (!error) error = e;
    }
  });
  if (error) throw *error;

  for (const std::string_view name : CaseNames(settings.program)) {
    result.cases.emplace_back().name = name;
  }
  for (int i = 0; i < settings.sessions; ++i) {
    CaseTally& tally = result.cases[i % result.cases.size()];
    ++tally.sessions;
    if (kinds[i] == FailureKind::None) {
      ++tally.passed;
      ++result.passed;
    } else if (tally.first_failure < 0) {
      tally.first_failure = i;
      tally.first_message = messages[i];
    }
  }
  if (first) {
    const SessionRun& run = *first;
    const int i = first_index;
    FailureReport& report = result.failure.emplace();
    report.index = i;
    report.run = run;
    report.explanation = Explain(settings, run);
    const FailureKind kind = run.judgement.kind;
    const std::optional<std::string> diagnosis =
        report.explanation.diagnosis
            ? std::optional<std::string>(report.explanation.diagnosis->id)
            : std::nullopt;
    // A candidate fails the same way: the same kind of failure and, where
    // the first had one, the same diagnosis.
    const StillFails still_fails = [&](const Session& candidate) {
      SessionRun tried;
      try {
        tried = RunSession(settings, candidate);
      } catch (const GradeError&) {
        return false;  // a start that failed once: not this failure
      }
      if (tried.judgement.kind != kind) return false;
      if (!diagnosis) return true;
      const Explanation explained = Explain(settings, tried);
      return explained.diagnosis && explained.diagnosis->id == *diagnosis;
    };
    const auto shrink_start = std::chrono::steady_clock::now();
    const ShrinkResult shrunk = Shrink(
        run.session, still_fails, run.expected.reached_exit, settings.shrink);
    report.shrunk = RunSession(settings, shrunk.session);
    // A program that fails only now and then may pass it this time: the
    // session that failed first is shown instead.
    if (report.shrunk.judgement.kind == FailureKind::None) report.shrunk = run;
    report.shrunk_explanation = Explain(settings, report.shrunk);
    report.shrink_seconds = std::chrono::duration<double>(
                                std::chrono::steady_clock::now() - shrink_start)
                                .count();
    report.shrink_runs = shrunk.runs;
    report.shrink_cut_short = shrunk.cut_short;
    report.link = ReplayLink(settings.page, settings.program,
                             report.shrunk.session, report.shrunk.actual.out);
  }
  return result;
}

}  // namespace grader
