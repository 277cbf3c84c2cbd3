// Runs a built program as a process with given input bytes and collects
// what it writes and how it ends, with its standard streams set up the way a
// shell or a failing system would leave them.

#ifndef TESTS_E2E_PROCESS_RUNNER_H_
#define TESTS_E2E_PROCESS_RUNNER_H_

#include <optional>
#include <string>
#include <vector>

enum class InputKind {
  kFile,       // a regular file holding the input
  kPipe,       // a pipe that is fed the input and then closed
  kClosed,     // descriptor 0 not open
  kDirectory,  // a directory, which cannot be read
};

enum class OutputTarget {
  kPipe,        // a pipe, collected
  kFile,        // a regular file, collected after the run
  kSocket,      // one end of a socket pair, collected
  kClosed,      // descriptor 1 not open
  kDevFull,     // /dev/full: every write fails with ENOSPC
  kGoneReader,  // a pipe whose reading end is already closed
  kGonePeer,    // a socket whose other end is already closed
};

struct ProcessSetup {
  std::vector<std::string> command;  // the program and its arguments
  std::string input;
  InputKind input_kind = InputKind::kPipe;
  OutputTarget output = OutputTarget::kPipe;
  bool close_error = false;                      // descriptor 2 not open
  std::optional<unsigned long> file_size_limit;  // RLIMIT_FSIZE in bytes
};

struct ProcessResult {
  std::string out;
  std::string err;
  int status = -1;  // the exit status, or -1 when a signal ended it
  int signal = 0;   // the signal that ended it, if one did
  // The most memory the program had held once all of its input had gone
  // into the pipe, just before the pipe was closed; 0 if it had ended.
  long peak_memory_kib = 0;
};

// Runs the process and waits for it. Aborts the test run if the process
// cannot be started or does not end within a minute.
ProcessResult RunProcess(const ProcessSetup& setup);

#endif  // TESTS_E2E_PROCESS_RUNNER_H_
