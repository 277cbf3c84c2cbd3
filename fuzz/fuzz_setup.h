// How the fuzzers take their input apart: the first two bytes choose how
// the in-memory platform behaves, everything after them is standard input.
// Byte 0: bits 0-2 pick the most bytes one read delivers, bit 3 makes
// standard output a terminal, bits 4-5 pick a failing read (1) or write (2);
// byte 1 is the failing call's number or, for line cutting, the pattern of
// command and line reads.

#ifndef FUZZ_FUZZ_SETUP_H_
#define FUZZ_FUZZ_SETUP_H_

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "console/platform.h"
#include "tests/support/fault_oracle.h"

struct FuzzSetup {
  std::size_t read_size = 4096;
  console::OutputKind output_kind = console::OutputKind::Buffered;
  std::optional<FaultKind> fault;
  std::uint8_t detail = 0;  // byte 1
  std::string input;
};

FuzzSetup TakeApart(const std::uint8_t* data, std::size_t size);

// Ends the fuzz run as a finding when `problem` is not empty.
void Require(const std::string& problem, const FuzzSetup& setup);

#endif  // FUZZ_FUZZ_SETUP_H_
