#include "grader/reference_program.h"

#include <algorithm>
#include <cstring>
#include <mutex>
#include <new>

#include "console/platform.h"
#include "directhash/directhash_program.h"
#include "probehash/probehash_program.h"

namespace grader {

namespace {

// Thrown by the platform's Exit in place of ending the process.
struct ReferenceExit {
  int status;
};

// A console held in memory: the input is a string, the output is kept, and
// the process's end becomes an exception that the run catches.
class MemoryConsole final : public console::Platform,
                            public console::InputSource {
 public:
  MemoryConsole(std::string_view input, bool trace)
      : input_(input), trace_(trace) {}

  std::string out;
  std::vector<std::size_t> out_at_input;
  bool end_met = false;  // a read found no more input

  console::InputSource& Input() override { return *this; }

  std::ptrdiff_t ReadInput(char* buffer, std::size_t capacity,
                           console::Failure*) override {
    // Traced, the program gets one byte a read, so that each byte is
    // marked with the output written before it was asked for.
    const std::size_t count =
        std::min({capacity, input_.size() - taken_, trace_ ? 1 : capacity});
    std::memcpy(buffer, input_.data() + taken_, count);
    if (trace_ && count == 1) out_at_input.push_back(out.size());
    taken_ += count;
    if (count == 0) end_met = true;
    return static_cast<std::ptrdiff_t>(count);
  }

  // Traced, the output goes out after every prompt and line, as to a
  // terminal (the bytes are the same), so that the marks are exact.
  console::OutputKind ProbeOutput() override {
    return trace_ ? console::OutputKind::Terminal
                  : console::OutputKind::Buffered;
  }
  bool WriteOutput(const char* bytes, std::size_t size,
                   console::Failure*) override {
    out.append(bytes, size);
    return true;
  }
  void WriteError(const char*, std::size_t) override {}
  std::string ModuleName() override { return "reference"; }
  [[noreturn]] void Exit(int status) override { throw ReferenceExit{status}; }

 private:
  std::string_view input_;
  std::size_t taken_ = 0;
  bool trace_;
};

std::mutex turns;

// One run, its exit status, and whether the input ran out.
int RunOn(Program program, MemoryConsole& console) {
  // The console takes the process's handler of a failed allocation; the
  // grader's own is put back after the run.
  const std::new_handler own_handler = std::get_new_handler();
  int status = 0;
  try {
    if (program == Program::DirectHash) {
      directhash::RunDirectHash(console);
    } else {
      probehash::RunProbeHash(console);
    }
  } catch (const ReferenceExit& exit) {
    status = exit.status;
  }
  std::set_new_handler(own_handler);
  return status;
}

}  // namespace

ReferenceRun RunReference(Program program, std::string_view input, bool trace) {
  // Nothing after a byte 26 is ever read.
  const std::string_view read = input.substr(0, input.find('\x1A'));
  const std::lock_guard<std::mutex> lock(turns);
  MemoryConsole console(input, trace);
  ReferenceRun run;
  run.status = RunOn(program, console);
  run.out = std::move(console.out);
  run.out_at_input = std::move(console.out_at_input);
  // The run reached its exit command when more input would have changed
  // nothing: the same input with one more command line ("3", which always
  // writes) gives the same output.
  if (read.size() < input.size() || console.end_met) {
    std::string longer(read);
    longer += "\n3\n";
    MemoryConsole probe(longer, false);
    RunOn(program, probe);
    run.reached_exit = probe.out == run.out;
  } else {
    run.reached_exit = true;
  }
  return run;
}

}  // namespace grader
