#include "tests/support/fault_oracle.h"

#include <string_view>
#include <utility>

#include "tests/support/memory_platform.h"

namespace {

// The places a failure report names, one per console operation.
constexpr const char* kPromptPlace = "00401010";
constexpr const char* kReadCommandPlace = "00401020";
constexpr const char* kReadInputLinePlace = "00401030";
constexpr const char* kWriteLinePlace = "00401040";
constexpr const char* kEndProgramPlace = "00401050";

// The failures the in-memory platform reports unless told otherwise.
constexpr const char* kReadMessage = "I/O error 5.";
constexpr const char* kWriteMessage = "I/O error 32.";

// Both programs read their commands, and only those, after this prompt.
constexpr std::string_view kCommandPrompt = "Enter command: ";

constexpr std::size_t kOutputBufferSize = 128;

std::string Report(const char* place, const char* message) {
  return std::string("Exception EInOutError in module program at ") + place +
         ".\r\n" + message + "\r\n\r\n";
}

// On a terminal each prompt and each line is written on its own, a line
// longer than the buffer in several writes: only a line's writes end with a
// line feed or fill the buffer, and no prompt is that long.
bool IsPromptWrite(std::string_view write) {
  return !write.ends_with('\n') && write.size() < kOutputBufferSize;
}

std::string Describe(const char* what, const std::string& got,
                     const std::string& expected) {
  if (got == expected) return "";
  std::size_t at = 0;
  while (at < got.size() && at < expected.size() && got[at] == expected[at]) {
    ++at;
  }
  return std::string(what) + ": " + std::to_string(got.size()) +
         " bytes where " + std::to_string(expected.size()) +
         " were due, first difference at byte " + std::to_string(at) + "\n";
}

}  // namespace

MemoryRun RunOnMemory(ProgramEntry entry, const std::string& input,
                      std::size_t read_size, OutputKind output_kind,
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
                         std::size_t read_size, OutputKind output_kind)
    : entry_(entry),
      input_(std::move(input)),
      read_size_(read_size),
      output_kind_(output_kind),
      clean_(RunOnMemory(entry_, input_, read_size_, output_kind_)),
      on_terminal_(
          RunOnMemory(entry_, input_, read_size_, OutputKind::kTerminal)) {}

std::size_t FaultOracle::calls(FaultKind fault) const {
  return fault == FaultKind::kRead ? clean_.out_at_read.size()
                                   : clean_.writes.size();
}

const char* FaultOracle::PlaceOfWrite(std::size_t call) const {
  if (output_kind_ == OutputKind::kTerminal) {
    return IsPromptWrite(clean_.writes[call]) ? kPromptPlace : kWriteLinePlace;
  }
  // A file or a pipe is written only when the buffer fills, inside the
  // operation that filled it, and once more at the end with what is left.
  if (clean_.writes[call].size() < kOutputBufferSize) return kEndProgramPlace;
  const std::size_t last_byte = (call + 1) * kOutputBufferSize - 1;
  std::size_t end = 0;
  for (const std::string& write : on_terminal_.writes) {
    end += write.size();
    if (last_byte < end) {
      return IsPromptWrite(write) ? kPromptPlace : kWriteLinePlace;
    }
  }
  return "(beyond the output)";
}

std::string FaultOracle::Check(FaultKind fault, std::size_t call) const {
  std::string differences;
  if (clean_.status != 0 || !clean_.err.empty()) {
    differences += "the run without a failure did not end cleanly\n";
  }
  differences += Describe("output on a terminal and into a file differs",
                          on_terminal_.out, clean_.out);

  const bool is_read = fault == FaultKind::kRead;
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
    err = Report(
        out.ends_with(kCommandPrompt) ? kReadCommandPlace : kReadInputLinePlace,
        kReadMessage);
    if (run.out_at_read.size() != call + 1) {
      differences += "standard input was read again after the failure\n";
    }
  } else {
    for (std::size_t i = 0; i < call; ++i) out += clean_.writes[i];
    err = Report(PlaceOfWrite(call), kWriteMessage);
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
