// Runs a built program with its standard input read from a file and measures
// the most memory it held: its resident peak (VmHWM), read as it exits.
//
// The peak that wait4(2) reports would not do: Linux counts in it what the
// test process held when it started the program. Reading the program's own
// peak at its exit needs the process stopped there, which ptrace(2) does.

#ifndef TESTS_E2E_PEAK_MEMORY_RUN_H_
#define TESTS_E2E_PEAK_MEMORY_RUN_H_

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct PeakMemoryResult {
  std::string out;
  std::string err;
  int status = -1;    // the exit status, or -1 when a signal ended it
  int signal = 0;     // the signal that ended it, if one did
  long peak_kib = 0;  // 0 when the system would not show it
};

// How standard input reaches the program.
enum class InputThrough {
  File,  // the file itself: the program can tell its size and read ahead
  Pipe,  // a pipe that a process of the test's own fills from the file
};

// Runs `command` with standard input from the file `input_path` and its
// standard output and standard error collected through files. With an
// `address_space_limit` (bytes), the program runs under that RLIMIT_AS. A
// program that computes for over a minute is ended by RLIMIT_CPU.
PeakMemoryResult RunMeasuringPeak(
    const std::vector<std::string>& command, const std::string& input_path,
    std::optional<std::uint64_t> address_space_limit = std::nullopt,
    InputThrough through = InputThrough::File);

#endif  // TESTS_E2E_PEAK_MEMORY_RUN_H_
