// Sessions made from a seed: the same seed, index and settings give the
// same session on every machine.
//
// Session n is built around case n modulo the number of cases (CaseNames),
// with random commands before and after it. A small model of the program's
// table steers the generator (so that a CONFLIKT is met on purpose and a
// session ends at the exit command where it should); what the real program
// does with the session is never taken from the model.

#ifndef GRADER_SESSION_GENERATOR_H_
#define GRADER_SESSION_GENERATOR_H_

#include <cstdint>
#include <string_view>
#include <vector>

#include "grader/session.h"

namespace grader {

struct GeneratorSettings {
  Program program = Program::DirectHash;
  std::uint64_t seed = 0;
  int max_commands = 30;  // the most commands of a session but its exit
};

// The cases of `program`, in the order sessions take them.
const std::vector<std::string_view>& CaseNames(Program program);

// Session `index` of the run that `settings` describe.
Session GenerateSession(const GeneratorSettings& settings, int index);

}  // namespace grader

#endif  // GRADER_SESSION_GENERATOR_H_
