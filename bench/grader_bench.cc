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

void PythonSessions(benchmark::State& state) {
  Sessions(state, {"python3", PYTHON_STUDENT});
}

// One failing session of a student whose CONFLIKT is spelt wrong, shrunk.
void Shrink(benchmark::State& state) {
  const int jobs = static_cast<int>(state.range(0));
  grader::GradeSettings settings = Settings(
      {"/bin/sh", "-c",
       std::string(DIRECTHASH_PROGRAM) + " | sed s/CONFLIKT/CONFLICT/"},
      jobs, 2);
  int runs = 0;
  for (auto _ : state) {
    const grader::GradeResult result = grader::Grade(settings);
    if (!result.failure) state.SkipWithError("the wrong program passed");
    runs = result.failure ? result.failure->shrink_runs : 0;
  }
  state.counters["shrink_runs"] = runs;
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
BENCHMARK(Shrink)
    ->Arg(2)
    ->ArgName("jobs")
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();
