// A platform held in memory, for driving the console and whole programs in
// tests: standard input is a given string, standard output and standard
// error are collected, and any chosen read or write can fail.

#ifndef TESTS_SUPPORT_MEMORY_PLATFORM_H_
#define TESTS_SUPPORT_MEMORY_PLATFORM_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "console/platform.h"

// Thrown by MemoryPlatform::Exit in place of ending the process.
struct ProgramExit {
  int status;
};

// The failures the in-memory platform reports unless told otherwise.
inline constexpr console::Failure DefaultReadFailure{
    console::FailureCause::Numbered, 5};
inline constexpr console::Failure DefaultWriteFailure{
    console::FailureCause::Numbered, 32};
// The error of a write that took no byte (EIO's number, as on Linux).
inline constexpr int StalledWriteError = 5;

// Standard input held in memory, for the line reader alone.
class MemoryInput : public console::InputSource {
 public:
  explicit MemoryInput(std::string input = {}) : input_(std::move(input)) {}

  // Setup, before the run.
  std::size_t read_size = 4096;             // most bytes one read delivers
  std::optional<std::size_t> failing_read;  // this read (from 0) fails
  console::Failure read_failure = DefaultReadFailure;
  // When set, ReadAhead shows the input from this many bytes further on than
  // asked (as a file changed since would, unless 0; from its start at most);
  // when not, it cannot read ahead.
  std::optional<std::int64_t> read_ahead_shift;

  // Whether GiveBack can put bytes back, as a file's position can move.
  bool seekable = false;

  // What the run left behind.
  std::size_t reads = 0;        // calls of ReadInput
  std::size_t read_aheads = 0;  // calls of ReadAhead
  std::size_t input_taken = 0;  // input bytes handed out so far (and kept)

  std::ptrdiff_t ReadInput(char* buffer, std::size_t capacity,
                           console::Failure* failure) override;
  std::ptrdiff_t ReadAhead(char* buffer, std::size_t capacity,
                           std::uint64_t skip) override;
  void GiveBack(std::size_t count) override {
    if (seekable) input_taken -= count;
  }

 private:
  std::string input_;
};

class MemoryPlatform final : public console::Platform, public MemoryInput {
 public:
  using MemoryInput::MemoryInput;

  // Setup, before the run.
  console::OutputKind output_kind = console::OutputKind::Buffered;
  std::string module_name = "program";
  std::optional<std::size_t> failing_write;  // writes from this one fail
  console::Failure write_failure = DefaultWriteFailure;
  // Most bytes the system takes in one write; 0 makes every write take
  // nothing without an error.
  std::size_t write_size = std::numeric_limits<std::size_t>::max();

  // What the run left behind.
  std::string out;                  // every byte written to standard output
  std::vector<std::string> writes;  // each write to standard output
  std::string err;
  std::vector<std::size_t> out_at_read;  // out.size() at each ReadInput call

  console::InputSource& Input() override { return *this; }
  std::ptrdiff_t ReadInput(char* buffer, std::size_t capacity,
                           console::Failure* failure) override;
  console::OutputKind ProbeOutput() override { return output_kind; }
  bool WriteOutput(const char* bytes, std::size_t size,
                   console::Failure* failure) override;
  void WriteError(const char* bytes, std::size_t size) override {
    err.append(bytes, size);
  }
  std::string ModuleName() override { return module_name; }
  [[noreturn]] void Exit(int status) override { throw ProgramExit{status}; }
};

// Runs `program`, which must end through console::Platform::Exit, and returns
// its exit status.
int RunToExit(const std::function<void()>& program);

#endif  // TESTS_SUPPORT_MEMORY_PLATFORM_H_
