// Runs a built program as a process with given input bytes and collects
// what it writes and how it ends, with its standard streams set up the way a
// shell or a failing system would leave them.

#ifndef TESTS_E2E_PROCESS_RUNNER_H_
#define TESTS_E2E_PROCESS_RUNNER_H_

#include <chrono>
#include <optional>
#include <string>
#include <vector>

enum class InputKind {
  File,       // a regular file holding the input
  Pipe,       // a pipe that is fed the input and then closed
  Closed,     // descriptor 0 not open
  Directory,  // a directory, which cannot be read
};

enum class OutputTarget {
  Pipe,        // a pipe, collected
  File,        // a regular file, collected after the run
  Socket,      // one end of a socket pair, collected
  Closed,      // descriptor 1 not open
  DevFull,     // /dev/full: every write fails with ENOSPC
  GoneReader,  // a pipe whose reading end is already closed
  GonePeer,    // a socket whose other end is already closed
  SealedFile,  // a memory file sealed against writing: every write fails
               // with EPERM
};

struct ProcessSetup {
  std::vector<std::string> command;  // the program and its arguments
  std::string input;
  InputKind input_kind = InputKind::Pipe;
  OutputTarget output = OutputTarget::Pipe;
  bool close_error = false;                      // descriptor 2 not open
  std::optional<unsigned long> file_size_limit;  // RLIMIT_FSIZE in bytes
  // The program runs under Wine: what Wine itself writes to standard error
  // is told apart from the program's failure.
  bool under_wine = false;
  // How long the program may show no sign of life (take no input, write
  // nothing) before it is taken to hang.
  std::chrono::milliseconds patience = std::chrono::minutes(2);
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

// Runs the process and waits for it. A program that shows no sign of life
// for the setup's patience, or writes without end, is killed with every
// process it started, and the test fails, as it does when Wine itself
// fails. Aborts the test run if the process cannot
// be started.
ProcessResult RunProcess(const ProcessSetup& setup);

// How the run ended and what the program wrote to standard error, for the
// message of a failed comparison: SCOPED_TRACE(Ending(result)).
std::string Ending(const ProcessResult& result);

#endif  // TESTS_E2E_PROCESS_RUNNER_H_
