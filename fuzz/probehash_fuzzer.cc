// Fuzz target: the whole of probehash over the fuzzer's bytes as standard
// input (see program_fuzz_check.h for what each run must show).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "fuzz/program_fuzz_check.h"
#include "probehash/probehash_program.h"
#include "tests/transcripts/probehash_transcripts.h"

namespace {

// A slot is free or holds a word that linear probing can have put there: at
// its home index, or further along with every slot from home to it taken.
bool OnItsProbeSequence(const std::vector<std::string>& slots, std::size_t i) {
  if (slots[i].empty()) return true;
  for (std::size_t p = SumOfBytes(slots[i]) % 12; p != i; p = (p + 1) % 12) {
    if (slots[p].empty()) return false;
  }
  return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  static const ProgramUnderFuzz program = {probehash::RunProbeHash,
                                           &ProbehashMenu, ProbehashDialogue,
                                           12, OnItsProbeSequence};
  CheckRun(program, data, size);
  return 0;
}
