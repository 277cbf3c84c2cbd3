// Runs a program as a process with its standard input read from a file and
// its standard output written to a file, and measures it the way the
// operating system accounts for a finished process.

#ifndef BENCH_MEASURED_RUN_H_
#define BENCH_MEASURED_RUN_H_

#include <string>
#include <vector>

struct RunFigures {
  double seconds = 0;  // wall time from start to the reaped end
  // Processor time, user and system: what other jobs on the machine disturb
  // far less than the wall time.
  double processor_seconds = 0;
  long peak_kib = 0;  // the process's peak resident set (ru_maxrss)
  int status = -1;    // exit status, or -1 when a signal ended it
};

// Runs `command` (searched in PATH when it has no slash) with standard input
// from `input_path`, standard output truncated into `output_path` and
// standard error inherited, and waits for it. What earlier runs wrote is
// flushed to disk first, so that its writing back does not fall into this
// run. Aborts the benchmark when the
// process cannot be started.
//
// The process runs without address-space randomisation, which otherwise
// moves its peak by some dozens of pages from run to run. The peak is taken
// from wait4(2). Linux counts in a child's peak what it
// inherited from its parent at fork time, so the caller must not hold large
// buffers while it runs a measurement.
RunFigures RunMeasured(const std::vector<std::string>& command,
                       const std::string& input_path,
                       const std::string& output_path);

#endif  // BENCH_MEASURED_RUN_H_
