// Fuzz target: cutting standard input into commands and lines. The reader,
// which scans 64 KiB blocks, must read every command and every line exactly
// as the byte-at-a-time reference does, at every read size and in every
// order of command and line reads; no text may hold a line feed, a carriage
// return or a byte 26; once the input has ended it stays ended without
// asking the system again, and nothing is taken beyond the read that met a
// byte 26.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "console/line_reader.h"
#include "fuzz/fuzz_setup.h"
#include "fuzz/reference_input.h"
#include "tests/support/memory_platform.h"

namespace {

using console::LineReader;
using console::ReadStatus;

// Reads one command or one line from both; returns what differs.
std::string CompareOne(bool command, LineReader& reader,
                       ReferenceInput& reference, bool* ended) {
  std::string got;
  ReadStatus status;
  std::optional<std::string> expected;
  if (command) {
    char first = 0;
    status = reader.ReadFirstByte(&first);
    got.assign(1, first);
    if (const auto byte = reference.ReadCommand()) expected.emplace(1, *byte);
  } else {
    status = reader.ReadLine(&got);
    expected = reference.ReadLine();
    if (got.find_first_of(std::string("\n\r\x1a", 3)) != std::string::npos) {
      return "a line holds a terminator or a byte 26\n";
    }
  }
  const char* what = command ? "command" : "line";
  if (status == ReadStatus::Failed) {
    return std::string("a ") + what + " read failed without a failing call\n";
  }
  *ended = status == ReadStatus::End;
  if (*ended != !expected) {
    return std::string("a ") + what + " read " +
           (*ended ? "met the end too early\n" : "went on past the end\n");
  }
  if (!*ended && got != *expected) {
    return std::string("a ") + what + " read gave " +
           std::to_string(got.size()) + " bytes where " +
           std::to_string(expected->size()) + " were due\n";
  }
  return "";
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data,
                                      std::size_t size) {
  const FuzzSetup setup = TakeApart(data, size);
  MemoryInput source(setup.input);
  source.read_size = setup.read_size;
  LineReader reader(source);
  ReferenceInput reference(setup.input);

  // Every read consumes a byte or meets the end, so this loop ends; it goes
  // on for three reads past the end.
  std::size_t reads_at_end = 0;
  int reads_after_end = 0;
  for (std::size_t op = 0; reads_after_end < 3; ++op) {
    const bool command = (setup.detail >> (op % 8)) & 1;
    bool ended = false;
    Require(CompareOne(command, reader, reference, &ended), setup);
    if (!ended) continue;
    if (reads_after_end++ == 0) reads_at_end = source.reads;
    if (source.reads != reads_at_end) {
      Require("the system was asked again after the end of the input\n", setup);
    }
  }
  if (source.input_taken > reference.consumed() + setup.read_size) {
    Require("input was taken beyond the read that met its end\n", setup);
  }
  return 0;
}
