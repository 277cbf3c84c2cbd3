// The grader's only door to the operating system: running one child
// process with limits and collecting what it did, and the few facts about
// the system it needs. One implementation per operating system
// (platform_posix.cc); the build picks one.

#ifndef GRADER_PLATFORM_H_
#define GRADER_PLATFORM_H_

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace grader {

struct ChildLimits {
  double timeout_seconds = 2;        // wall time, after which the run is killed
  std::size_t output_cap = 1 << 20;  // standard output kept at most
  std::size_t error_cap = 64 << 10;  // standard error kept (the rest dropped)
  std::uint64_t memory_bytes = 1ull << 30;   // address space; 0: no limit
  std::uint64_t file_size_bytes = 16 << 20;  // largest file it may write
  int processes = 1024;  // processes (threads) it may add to the user's
};

struct ChildRequest {
  std::vector<std::string> command;  // the program and its arguments
  std::string input;                 // all of standard input, then its end
  ChildLimits limits;
};

enum class ChildEnd {
  Exited,        // ended on its own with an exit status
  Signalled,     // killed by a signal it did not ask for from us
  TimedOut,      // killed at the time limit
  OutputCapped,  // killed when its output passed the cap
  NotStarted,    // the program could not be started
};

struct ChildResult {
  ChildEnd end = ChildEnd::NotStarted;
  int exit_status = 0;  // when Exited
  int signal = 0;       // when Signalled
  std::string out;      // standard output, up to the cap
  std::string err;      // standard error, up to its cap
  // Whether the child closed its standard input before the grader had
  // written all of it there.
  bool input_closed_early = false;
  std::string start_error;  // when NotStarted: why, in words
  double seconds = 0;       // wall time of the run
};

// Runs the command as its own process group, in a fresh empty working
// folder that is removed afterwards, with `request.limits`, standard input
// a pipe holding `request.input`. Always reaps the child and kills what is
// left of its process group before returning; once AdoptOrphans has
// worked, also every process the run started that left that group, and
// what those started in turn. Safe to call from several threads at once.
ChildResult RunChild(const ChildRequest& request);

// Makes the grader the reaper of the processes that its runs leave behind:
// one that left its run's process group (a daemon, a careless `nohup ...
// &`) outlives the kill of that group, and becomes the grader's own child
// once its parent has ended, to be ended with its run. Called once, at the
// start, before any run. Returns false where the system cannot (Linux
// can): there such a process outlives its run.
bool AdoptOrphans();

// The command with its program found on the PATH and every argument that
// names an existing file relative to the current folder made absolute, so
// that it means the same in the child's own folder. Empty with `*error`
// set when the program cannot be found.
std::vector<std::string> ResolveCommand(const std::vector<std::string>& command,
                                        std::string* error);

// The signal's usual name ("SIGSEGV"), or "signal N".
std::string SignalName(int signal);

// The number of processors to run on.
int ProcessorCount();

// Makes a write to a pipe whose reader has gone fail with an error rather
// than end the grader. Called once, at its start.
void IgnoreBrokenPipes();

// Makes SIGINT, SIGTERM, SIGHUP and SIGQUIT, each unless ignored as the
// grader starts, end every run under way before they end the grader: its
// whole process group killed, what left the group too where AdoptOrphans
// has worked, and its folder removed. Then the grader ends as the signal
// would have ended it, writing nothing more. Called once, at the start,
// before any other thread is started.
void EndRunsOnSignals();

// The running program's own file, or "" when the system does not tell.
std::string OwnProgramPath();

// Whether standard output is a terminal.
bool OutputIsTerminal();

// A seed nobody chose: from the system's random source.
std::uint64_t FreshSeed();

}  // namespace grader

#endif  // GRADER_PLATFORM_H_
