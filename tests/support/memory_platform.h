// A platform held in memory, for driving the console and whole programs in
// tests: standard input is a given string, standard output and standard
// error are collected, and any chosen read or write can fail.

#ifndef TESTS_SUPPORT_MEMORY_PLATFORM_H_
#define TESTS_SUPPORT_MEMORY_PLATFORM_H_

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "console/platform.h"

// Thrown by MemoryPlatform::Exit in place of ending the process.
struct ProgramExit {
  int status;
};

class MemoryPlatform final : public console::Platform {
 public:
  explicit MemoryPlatform(std::string input = {}) : input_(std::move(input)) {}

  // Setup, before the run.
  std::size_t read_size = 4096;  // most bytes one read delivers
  console::OutputKind output_kind = console::OutputKind::Buffered;
  std::string module_name = "program";
  std::optional<std::size_t> failing_read;   // this read (from 0) fails
  std::optional<std::size_t> failing_write;  // writes from this one fail
  console::Failure read_failure{console::FailureCause::Numbered, 5};
  console::Failure write_failure{console::FailureCause::Numbered, 32};
  // When set, InputBytesLeft tells the input bytes not yet handed out plus
  // this (a wrong figure unless 0); when not, it cannot tell.
  std::optional<std::int64_t> bytes_left_error;

  // What the run left behind.
  std::string out;                  // every byte written to standard output
  std::vector<std::string> writes;  // each write to standard output
  std::string err;
  std::size_t reads = 0;                 // calls of ReadInput
  std::vector<std::size_t> out_at_read;  // out.size() at each ReadInput call
  std::size_t input_taken = 0;           // input bytes handed out so far

  std::ptrdiff_t ReadInput(char* buffer, std::size_t capacity,
                           console::Failure* failure) override;
  std::int64_t InputBytesLeft() override;
  console::OutputKind ProbeOutput() override { return output_kind; }
  bool WriteOutput(const char* bytes, std::size_t size,
                   console::Failure* failure) override;
  void WriteError(const char* bytes, std::size_t size) override {
    err.append(bytes, size);
  }
  std::string ModuleName() override { return module_name; }
  [[noreturn]] void Exit(int status) override { throw ProgramExit{status}; }

 private:
  std::string input_;
};

// Runs `program`, which must end through console::Platform::Exit, and returns
// its exit status.
int RunToExit(const std::function<void()>& program);

#endif  // TESTS_SUPPORT_MEMORY_PLATFORM_H_
