#include "tests/support/fault_oracle.h"

#include <cstdio>
#include <string_view>
#include <utility>

#include "console/console_dialogue.h"
#include "console/failure.h"
#include "tests/support/first_difference.h"
#include "tests/support/memory_platform.h"

namespace {

// Both programs read their commands, and only those, after this prompt.
constexpr std::string_view CommandPrompt = "Enter command: ";

using console::FailurePlace;
using console::OutputBufferSize;

// The report of the in-memory platform's numbered `failure` at `place`.
std::string Report(FailurePlace place, const console::Failure& failure) {
  char digits[9];
  std::snprintf(digits, sizeof digits, "%08X", static_cast<unsigned>(place));
  return std::string("Exception EInOutError in module program at ") + digits +
         ".\r\nI/O error " + std::to_string(failure.number) + ".\r\n\r\n";
}

// On a terminal each prompt and each line is written on its own, a line
// longer than the buffer in several writes: only a line's writes end with a
// line feed or fill the buffer, and no prompt is that long.
bool IsPromptWrite(std::string_view write) {
  return !write.ends_with('\n') && write.size() < OutputBufferSize;
}

std::string Describe(const char* what, const std::string& got,
                     const std::string& expected) {
  const std::string difference = FirstDifference(got, expected);
  return difference.empty() ? "" : std::string(what) + ": " + difference + "\n";
}

}  // namespace

MemoryRun RunOnMemory(ProgramEntry entry, const std::string& input,
                      std::size_t read_size, console::OutputKind output_kind,
                      std::optional<std::size_t> failing_read,
                      std::optional<std::size_t> failing_write) {
  MemoryPlatform platform(input);
  platform.read_size = read_size;
  platform.output_kind = output_kind;
  platform.failing_read = failing_read;
  platform.failing_write = failing_write;
  MemoryRun run;
  run.status = RunToExit([&] { entry(platform); });
  run.out = std::move(platform.out);
  run.err = std::move(platform.err);
  run.writes = std::move(platform.writes);
  run.out_at_read = std::move(platform.out_at_read);
  return run;
}

FaultOracle::FaultOracle(ProgramEntry entry, std::string input,
                         std::size_t read_size, console::OutputKind output_kind)
    : entry_(entry),
      input_(std::move(input)),
      read_size_(read_size),
      output_kind_(output_kind),
      clean_(RunOnMemory(entry_, input_, read_size_, output_kind_)),
      on_terminal_(RunOnMemory(entry_, input_, read_size_,
                               console::OutputKind::Terminal)) {}

std::size_t FaultOracle::calls(FaultKind fault) const {
  return fault == FaultKind::Read ? clean_.out_at_read.size()
                                  : clean_.writes.size();
}

FailurePlace FaultOracle::PlaceOfWrite(std::size_t call) const {
  if (output_kind_ == console::OutputKind::Terminal) {
    return IsPromptWrite(clean_.writes[call]) ? FailurePlace::Prompt
                                              : FailurePlace::WriteLine;
  }
  // A file or a pipe is written only when the buffer fills, inside the
  // operation that filled it, and once more at the end with what is left.
  if (clean_.writes[call].size() < OutputBufferSize) {
    return FailurePlace::EndProgram;
  }
  const std::size_t last_byte = (call + 1) * OutputBufferSize - 1;
  std::size_t end = 0;
  for (const std::string& write : on_terminal_.writes) {
    end += write.size();
    if (last_byte < end) {
      return IsPromptWrite(write) ? FailurePlace::Prompt
                                  : FailurePlace::WriteLine;
    }
  }
  // Not reached when both runs wrote the same bytes, which Check tests.
  return FailurePlace::EndProgram;
}

std::string FaultOracle::Check(FaultKind fault, std::size_t call) const {
  std::string differences;
  if (clean_.status != 0 || !clean_.err.empty()) {
    differences += "the run without a failure did not end cleanly\n";
  }
  differences += Describe("output on a terminal and into a file differs",
                          on_terminal_.out, clean_.out);

  const bool is_read = fault == FaultKind::Read;
  const MemoryRun run =
      is_read ? RunOnMemory(entry_, input_, read_size_, output_kind_, call)
              : RunOnMemory(entry_, input_, read_size_, output_kind_, {}, call);

  if (call >= calls(fault)) {
    // The failing call is never made: the run is the clean one.
    if (run.status != clean_.status) differences += "exit status differs\n";
    differences += Describe("standard output", run.out, clean_.out);
    differences += Describe("standard error", run.err, clean_.err);
    return differences;
  }

  std::string out;
  std::string err;
  if (is_read) {
    out = on_terminal_.out.substr(0, on_terminal_.out_at_read[call]);
    err = Report(out.ends_with(CommandPrompt) ? FailurePlace::ReadCommand
                                              : FailurePlace::ReadInputLine,
                 DefaultReadFailure);
    if (run.out_at_read.size() != call + 1) {
      differences += "standard input was read again after the failure\n";
    }
  } else {
    for (std::size_t i = 0; i < call; ++i) out += clean_.writes[i];
    err = Report(PlaceOfWrite(call), DefaultWriteFailure);
    if (run.writes.size() != call + 1) {
      differences += "standard output was written again after the failure\n";
    }
  }
  if (run.status != 1) {
    differences += "exit status " + std::to_string(run.status) + ", not 1\n";
  }
  differences += Describe("standard output", run.out, out);
  if (run.err != err) {
    differences +=
        "standard error: \"" + run.err + "\" where \"" + err + "\" was due\n";
  }
  return differences;
}
