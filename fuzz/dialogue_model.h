// What each program must write for a given standard input, worked out from
// the rules of its dialogue over the byte-at-a-time reference input: the
// fuzzers' yardstick for whole runs.

#ifndef FUZZ_DIALOGUE_MODEL_H_
#define FUZZ_DIALOGUE_MODEL_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

struct Dialogue {
  std::string out;                    // everything after the menu
  std::vector<std::size_t> listings;  // where in `out` each listing begins
};

// The byte sum both tables hash with, worked out here on its own.
std::uint64_t SumOfBytes(std::string_view text);

Dialogue DirecthashDialogue(std::string_view input);
Dialogue ProbehashDialogue(std::string_view input);

#endif  // FUZZ_DIALOGUE_MODEL_H_
