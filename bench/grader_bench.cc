// hashgrade's speed: sessions per second against a compiled correct program
// (the project's own directhash, graded as a student) and a Python one, and
// the time to shrink a failing session. Aims: 200 sessions of a compiled
// program in under 2 s on 2 cores; a shrink in under 5 s.

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <string>

#include "grader/grading.h"
#include "grader/platform.h"

namespace {

grader::GradeSettings Settings(std::vector<std::string> command, int jobs,
                               int sessions) {
  // As hashgrade starts: every run then ends with a sweep for what it left.
  [[maybe_unused]] static const bool adopting = grader::AdoptOrphans();
  grader::GradeSettings settings;
  settings.program = grader::Program::DirectHash;
  std::string error;
  settings.command = grader::ResolveCommand(command, &error);
  settings.given_command = command;
  settings.seed = 1;
  settings.sessions = sessions;
  settings.jobs = jobs;
  settings.shrink.jobs = jobs;
  return settings;
}

void Sessions(benchmark::State& state, std::vector<std::string> command) {
  if (!std::filesystem::exists(command.back())) {
    state.SkipWithError(("missing: " + command.back()).c_str());
    return;
  }
  const int jobs = static_cast<int>(state.range(0));
  const int sessions = 200;
  const grader::GradeSettings settings = Settings(command, jobs, sessions);
  for (auto _ : state) {
    const grader::GradeResult result = grader::Grade(settings);
    if (result.failure) state.SkipWithError("the correct program failed");
  }
  state.counters["sessions_per_s"] = benchmark::Counter(
      static_cast<double>(sessions) * static_cast<double>(state.iterations()),
      benchmark::Counter::kIsRate);
}

void CompiledSessions(benchmark::State& state) {
  Sessions(state, {DIRECTHASH_PROGRAM});
}

// Debian's own Python where it is there: a version manager's shim on the
// PATH (pyenv's is a shell script) would add its own start to every run.
std::string Python() {
  return std::filesystem::exists("/usr/bin/python3") ? "/usr/bin/python3"
                                                     : "python3";
}

void PythonSessions(benchmark::State& state) {
  Sessions(state, {Python(), PYTHON_STUDENT});
}

// The shrinking of the first failing session of `command` (the grading
// around it is not timed), whose first `sessions` hold one that fails.
void Shrink(benchmark::State& state, std::vector<std::string> command,
            int sessions) {
  if (!std::filesystem::exists(command.back())) {
    state.SkipWithError(("missing: " + command.back()).c_str());
    return;
  }
  const int jobs = static_cast<int>(state.range(0));
  grader::GradeSettings settings = Settings(command, jobs, sessions);
  int runs = 0;
  for (auto _ : state) {
    const grader::GradeResult result = grader::Grade(settings);
    if (!result.failure) {
      state.SkipWithError("the wrong program passed");
      return;
    }
    state.SetIterationTime(result.failure->shrink_seconds);
    runs = result.failure->shrink_runs;
  }
  state.counters["shrink_runs"] = runs;
}

// A compiled student with a signed byte sum (its first failure: session 7).
void CompiledShrink(benchmark::State& state) {
  Shrink(state, {SIGNED_BYTE_SUM_STUDENT}, 8);
}

// A Python student that stores a text on a CONFLIKT all the same.
void PythonShrink(benchmark::State& state) {
  Shrink(state, {Python(), PYTHON_WRONG_STUDENT}, 2);
}

}  // namespace

BENCHMARK(CompiledSessions)
    ->Arg(2)
    ->ArgName("jobs")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(PythonSessions)
    ->Arg(2)
    ->ArgName("jobs")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
BENCHMARK(CompiledShrink)
    ->Arg(2)
    ->ArgName("jobs")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
BENCHMARK(PythonShrink)
    ->Arg(2)
    ->ArgName("jobs")
    ->Unit(benchmark::kMillisecond)
    ->UseManualTime();
