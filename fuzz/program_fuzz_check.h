// The checks a whole-program fuzz target makes of one run over the
// fuzzer's bytes: the run ends by itself with status 0 and nothing on
// standard error; its output is exactly the menu and the dialogue that the
// rules give for that input, so it holds nothing but the program's own
// prompts, messages and listings and stops where the input ends; every
// listing shows each stored text where the table's rule puts it; and a
// failure injected at any read or write ends the run there (FaultOracle).

#ifndef FUZZ_PROGRAM_FUZZ_CHECK_H_
#define FUZZ_PROGRAM_FUZZ_CHECK_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "fuzz/dialogue_model.h"
#include "tests/support/fault_oracle.h"

struct ProgramUnderFuzz {
  ProgramEntry entry;
  const std::string* menu;
  Dialogue (*dialogue)(std::string_view input);
  std::size_t slot_count;
  // Whether slot `i` of a listed table holds a text the table may keep
  // there; `slots` is the whole listing.
  bool (*in_place)(const std::vector<std::string>& slots, std::size_t i);
};

// Runs `program` over the fuzz input and ends the fuzz run as a finding at
// the first check that fails.
void CheckRun(const ProgramUnderFuzz& program, const std::uint8_t* data,
              std::size_t size);

#endif  // FUZZ_PROGRAM_FUZZ_CHECK_H_
