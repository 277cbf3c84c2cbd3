// The built programs under test, as the end-to-end tests start them.
//
// By default these are the programs built beside the tests. The environment
// can point the same tests at another build of them, which is how the
// Windows programs are tested under Wine and the WebAssembly ones under Node:
//   HASHDEMO_E2E_SYSTEM=windows    the programs are Windows builds: their
//                                  reports name "<program>.exe" and give
//                                  Windows error numbers
//   HASHDEMO_E2E_SYSTEM=wasi       the programs are WASI modules: their
//                                  reports name "<program>.wasm" and give
//                                  WASI error numbers
//   HASHDEMO_E2E_LAUNCHER=<path>   a program that runs them (Wine, or
//                                  tests/wasi/run-wasm or run-page-wasm),
//                                  given the program's path and arguments
//   HASHDEMO_E2E_DIRECTHASH=<path>, HASHDEMO_E2E_PROBEHASH=<path>

#ifndef TESTS_E2E_PROGRAMS_H_
#define TESTS_E2E_PROGRAMS_H_

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdlib>
#include <ostream>
#include <span>
#include <string>
#include <tuple>
#include <vector>

#include "tests/e2e/process_runner.h"
#include "tests/transcripts/directhash_transcripts.h"
#include "tests/transcripts/probehash_transcripts.h"

// The system the programs were built for, which decides what their failure
// reports say.
enum class TargetSystem { Posix, Windows, Wasi };

struct Program {
  const char* name;    // also names the tests
  std::string module;  // the module name its failure report gives
  std::string path;
  const std::string* menu;
  std::span<const Transcript> transcripts;
};

inline void PrintTo(const Program& program, std::ostream* os) {
  *os << program.name;
}

struct TestedBuild {
  TargetSystem system = TargetSystem::Posix;
  std::string launcher;  // empty: the programs are started directly
  std::vector<Program> programs;
};

// The build under test, read from the environment on the first call.
inline const TestedBuild& Tested() {
  static const TestedBuild build = [] {
    const auto setting = [](const char* name, std::string fallback) {
      const char* value = std::getenv(name);
      return value != nullptr && *value != '\0' ? std::string(value) : fallback;
    };
    TestedBuild tested;
    const std::string system = setting("HASHDEMO_E2E_SYSTEM", "");
    tested.system = system == "windows" ? TargetSystem::Windows
                    : system == "wasi"  ? TargetSystem::Wasi
                                        : TargetSystem::Posix;
    tested.launcher = setting("HASHDEMO_E2E_LAUNCHER", "");
    const std::string suffix = system == "windows" ? ".exe"
                               : system == "wasi"  ? ".wasm"
                                                   : "";
    tested.programs = {
        {"directhash", "directhash" + suffix,
         setting("HASHDEMO_E2E_DIRECTHASH", DIRECTHASH_PROGRAM),
         &DirecthashMenu, DirecthashTranscripts},
        {"probehash", "probehash" + suffix,
         setting("HASHDEMO_E2E_PROBEHASH", PROBEHASH_PROGRAM), &ProbehashMenu,
         ProbehashTranscripts},
    };
    return tested;
  }();
  return build;
}

// The command that starts `program`, through the launcher if there is one.
inline std::vector<std::string> CommandFor(const Program& program) {
  std::vector<std::string> command;
  if (!Tested().launcher.empty()) command.push_back(Tested().launcher);
  command.push_back(program.path);
  return command;
}

// A setup that starts `program` with `input` on a pipe, output to a pipe.
inline ProcessSetup Start(const Program& program, std::string input) {
  ProcessSetup setup;
  setup.command = CommandFor(program);
  const std::string& launcher = Tested().launcher;
  setup.under_wine =
      launcher.substr(launcher.find_last_of('/') + 1).starts_with("wine");
  setup.input = std::move(input);
  return setup;
}

// Each program under test with each row of a table of cases, the parameters
// of a suite named by ProgramAndRowName.
template <typename Row, std::size_t N>
auto EveryProgramWith(const Row (&rows)[N]) {
  return ::testing::Combine(::testing::ValuesIn(Tested().programs),
                            ::testing::ValuesIn(rows));
}

// Names the test of one program and one row: "<program>_<row>".
inline constexpr auto ProgramAndRowName = [](const auto& info) {
  return std::string(std::get<0>(info.param).name) + "_" +
         std::get<1>(info.param).name;
};

#endif  // TESTS_E2E_PROGRAMS_H_
