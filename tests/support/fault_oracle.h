// What a whole program run must show when one read or one write of its
// standard streams fails, worked out from the same run without the failure.
//
// The rule it checks: the run shows exactly the output that the clean run
// had made before the failing call (the bytes of a failed write dropped),
// then the three-line report naming the operation in which the call failed,
// and exits with 1; the failed call is not tried again and nothing after it
// is read. Used by the fault sweeps over the transcripts and by the fuzzers.

#ifndef TESTS_SUPPORT_FAULT_ORACLE_H_
#define TESTS_SUPPORT_FAULT_ORACLE_H_

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "console/failure.h"
#include "console/platform.h"

// A whole program over a platform, such as RunDirectHash.
using ProgramEntry = void (*)(console::Platform&);

enum class FaultKind { Read, Write };

// What one run over the in-memory platform left behind.
struct MemoryRun {
  int status = -1;
  std::string out;
  std::string err;
  std::vector<std::string> writes;       // each write to standard output
  std::vector<std::size_t> out_at_read;  // output written before each read
};

// Runs `entry` to its end over `input`, delivered `read_size` bytes per read
// at most, with read `failing_read` or write `failing_write` (from 0)
// failing when given. The module name is "program".
MemoryRun RunOnMemory(ProgramEntry entry, const std::string& input,
                      std::size_t read_size, console::OutputKind output_kind,
                      std::optional<std::size_t> failing_read = {},
                      std::optional<std::size_t> failing_write = {});

class FaultOracle {
 public:
  // Runs `entry` over `input` without a failure, with standard output of
  // `output_kind` and once more on a terminal, where every prompt and every
  // line is a write of its own and so shows which operation made each byte.
  FaultOracle(ProgramEntry entry, std::string input, std::size_t read_size,
              console::OutputKind output_kind);

  const MemoryRun& clean() const { return clean_; }

  // The number of reads or writes the clean run made: the calls that can
  // be made to fail.
  std::size_t calls(FaultKind fault) const;

  // Runs again with call `call` of `fault` failing and returns every way the
  // run differs from what it must show, one line each; empty when it shows
  // exactly that. A call past the clean run's last must change nothing.
  std::string Check(FaultKind fault, std::size_t call) const;

 private:
  // The failure report's place when write `call` fails: the operation
  // whose output filled that write, or the final write-out.
  console::FailurePlace PlaceOfWrite(std::size_t call) const;

  ProgramEntry entry_;
  std::string input_;
  std::size_t read_size_;
  console::OutputKind output_kind_;
  MemoryRun clean_;
  MemoryRun on_terminal_;
};

#endif  // TESTS_SUPPORT_FAULT_ORACLE_H_
