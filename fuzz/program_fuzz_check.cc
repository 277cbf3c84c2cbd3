/*
 * Runs one program in memory over the fuzzer's input and holds its output against the model's
 * dialogue. The model supplies both the expected text and the offsets at which listings are
 * parsed. Findings go through Require, which aborts on a non-empty message, so later steps can
 * rely on the earlier checks.
 */
#include "fuzz/program_fuzz_check.h"

#include <optional>

#include "fuzz/fuzz_setup.h"
#include "tests/support/first_difference.h"

namespace {

// Reads the listing of `count` slots at `at` of `out`: the texts, or
// nothing when the bytes there are no listing.
std::optional<std::vector<std::string>> ListingAt(const std::string& out,
                                                  std::size_t at,
                                                  std::size_t count) {
  std::vector<std::string> slots;
  for (std::size_t i = 0; i < count; ++i) {
    const std::string head = std::to_string(i) + ": ";
    if (out.compare(at, head.size(), head) != 0) return std::nullopt;
    at += head.size();
    // A text runs up to the next line end, so a head followed directly by one yields an empty
    // string, which is a free slot in probehash.
    const std::size_t end = out.find("\r\n", at);
    if (end == std::string::npos) return std::nullopt;
    slots.push_back(out.substr(at, end - at));
    at = end + 2;
  }
  return slots;
}

}  // namespace

void CheckRun(const ProgramUnderFuzz& program, const std::uint8_t* data,
              std::size_t size) {
  const FuzzSetup setup = TakeApart(data, size);
  const FaultOracle oracle(program.entry, setup.input, setup.read_size,
                           setup.output_kind);
  const MemoryRun& run = oracle.clean();
  if (run.status != 0 || !run.err.empty()) {
    Require("the run ended with status " + std::to_string(run.status) +
                " and \"" + run.err + "\" on standard error\n",
            setup);
  }
  if (!run.out.starts_with(*program.menu)) {
    Require("the output does not begin with the menu\n", setup);
  }

  const Dialogue dialogue = program.dialogue(setup.input);
  for (const std::size_t at : dialogue.listings) {
    // The model's offsets count from the end of the menu, while run.out includes the menu.
    const auto slots =
        ListingAt(run.out, program.menu->size() + at, program.slot_count);
    // Require aborts when nothing was parsed, so the loop below can dereference slots.
    if (!slots) Require("no listing where one was due\n", setup);
    for (std::size_t i = 0; i < slots->size(); ++i) {
      if (!program.in_place(*slots, i)) {
        Require("slot " + std::to_string(i) + " holds \"" + (*slots)[i] +
                    "\", which does not belong there\n",
                setup);
      }
    }
  }
  // Compared after the listings, so that a misplaced text is named by its slot rather than as a
  // bare difference.
  if (run.out != *program.menu + dialogue.out) {
    Require("the output is not the dialogue: " +
                FirstDifference(run.out, *program.menu + dialogue.out) + "\n",
            setup);
  }

  if (setup.fault) Require(oracle.Check(*setup.fault, setup.detail), setup);
}
