// The built programs under test, as the end-to-end tests start them.

#ifndef TESTS_E2E_PROGRAMS_H_
#define TESTS_E2E_PROGRAMS_H_

#include <ostream>
#include <span>
#include <string>

#include "tests/e2e/process_runner.h"
#include "tests/transcripts/directhash_transcripts.h"
#include "tests/transcripts/probehash_transcripts.h"

struct Program {
  const char* name;  // the module name its failure report gives
  const char* path;
  const std::string* menu;
  std::span<const Transcript> transcripts;
};

inline void PrintTo(const Program& program, std::ostream* os) {
  *os << program.name;
}

inline const Program kPrograms[] = {
    {"directhash", DIRECTHASH_PROGRAM, &kDirecthashMenu,
     kDirecthashTranscripts},
    {"probehash", PROBEHASH_PROGRAM, &kProbehashMenu, kProbehashTranscripts},
};

// A setup that starts `program` with `input` on a pipe, output to a pipe.
inline ProcessSetup Start(const Program& program, std::string input) {
  ProcessSetup setup;
  setup.command = {program.path};
  setup.input = std::move(input);
  return setup;
}

#endif  // TESTS_E2E_PROGRAMS_H_
