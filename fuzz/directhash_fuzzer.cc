// Fuzz target: the whole of directhash over the fuzzer's bytes as standard
// input (see program_fuzz_check.h for what each run must show).

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "directhash/directhash_program.h"
#include "fuzz/program_fuzz_check.h"
#include "tests/transcripts/directhash_transcripts.h"

namespace {

// A slot is free or holds a text whose byte sum modulo 10 is its index.
bool AtItsHashIndex(const std::vector<std::string>& slots, std::size_t i) {
  return slots[i] == "Empty" || SumOfBytes(slots[i]) % 10 == i;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  static const ProgramUnderFuzz program = {directhash::RunDirectHash,
                                           &DirecthashMenu, DirecthashDialogue,
                                           10, AtItsHashIndex};
  CheckRun(program, data, size);
  return 0;
}
