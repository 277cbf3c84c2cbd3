#include "console/console_dialogue.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "console/failure_report.h"
#include "console/line_reader.h"

namespace {

// The place a failure report names: the operation in which the failure was
// noticed. Fixed numbers, so that the same failure always reads the same.
enum class Place : std::uint32_t {
  kPrompt = 0x00401010,
  kReadCommand = 0x00401020,
  kReadInputLine = 0x00401030,
  kWriteLine = 0x00401040,
  kEndProgram = 0x00401050,
};

using console_detail::kOutputBufferSize;
using console_detail::output;

// The module's state for the whole run.
struct Console {
  Platform* platform = nullptr;
  std::optional<LineReader> reader;
  std::optional<OutputKind> output_kind;  // probed at the first write
  // The first failure of the run. Once set, output is dropped and the
  // program ends at the end of the current operation.
  std::optional<Failure> failure;
};

Console console;

void NoteFailure(const Failure& failure) {
  if (!console.failure) console.failure = failure;
  output.direct = false;
}

// Sends the buffer to standard output. The bytes of a failed write are
// dropped, not tried again.
void WriteOut() {
  if (output.used == 0) return;
  Failure failure;
  if (!console.platform->WriteOutput(output.bytes, output.used, &failure)) {
    NoteFailure(failure);
  }
  output.used = 0;
}

// Whether output can go anywhere; takes standard output into use on the
// first call.
bool OutputUsable() {
  if (!console.output_kind) {
    console.output_kind = console.platform->ProbeOutput();
    if (*console.output_kind == OutputKind::kUnusable) {
      NoteFailure({FailureCause::kNumbered, kOutputNotOpen});
    }
    output.direct =
        *console.output_kind == OutputKind::kBuffered && !console.failure;
  }
  return *console.output_kind != OutputKind::kUnusable;
}

// Whether standard output has been taken into use and can be written.
bool OutputTakenIntoUse() {
  return console.output_kind && *console.output_kind != OutputKind::kUnusable;
}

void Emit(const char* bytes, std::size_t size) {
  if (!OutputUsable()) return;
  while (size > 0 && !console.failure) {
    const std::size_t room = kOutputBufferSize - output.used;
    const std::size_t part = size < room ? size : room;
    std::memcpy(output.bytes + output.used, bytes, part);
    output.used += part;
    bytes += part;
    size -= part;
    if (output.used == kOutputBufferSize) WriteOut();
  }
}

[[noreturn]] void ExitProcess(int status) {
  console.platform->Exit(status);
  std::abort();  // not reached: Exit does not return
}

// Ends the program after a failure: what is still buffered goes out, then
// the report, then exit status 1.
[[noreturn]] void Fail(Place place) {
  if (OutputTakenIntoUse()) WriteOut();
  const std::string report = FormatFailureReport(
      console.platform->ModuleName(), static_cast<std::uint32_t>(place),
      *console.failure);
  console.platform->WriteError(report.data(), report.size());
  ExitProcess(1);
}

// The end of every writing operation: a terminal is shown the output at
// once, and a failure met on the way ends the program here.
void FinishWrite(Place place) {
  if (!console.failure && *console.output_kind == OutputKind::kTerminal) {
    WriteOut();
  }
  if (console.failure) Fail(place);
}

// The end of every reading operation.
void FinishRead(ReadStatus status, Place place) {
  if (status == ReadStatus::kEnd) EndProgram();
  if (status == ReadStatus::kFailed) {
    NoteFailure(console.reader->failure());
    Fail(place);
  }
}

}  // namespace

void StartConsole(Platform& platform) {
  console.platform = &platform;
  console.reader.emplace(platform);
  console.output_kind.reset();
  output.used = 0;
  output.direct = false;
  console.failure.reset();
}

void Prompt(std::string_view text) {
  if (console_detail::AppendDirectly(text)) return;
  Emit(text.data(), text.size());
  FinishWrite(Place::kPrompt);
}

char ReadCommand() {
  char command = 0;
  FinishRead(console.reader->ReadFirstByte(&command), Place::kReadCommand);
  return command;
}

std::string ReadInputLine() {
  std::string line;
  FinishRead(console.reader->ReadLine(&line), Place::kReadInputLine);
  return line;
}

namespace console_detail {

OutputBuffer output;

void AppendTextSlowly(std::string_view text) {
  Emit(text.data(), text.size());
}

void AppendIntegerSlowly(std::int64_t number) {
  char digits[24];
  const auto result = std::to_chars(digits, digits + sizeof digits, number);
  Emit(digits, static_cast<std::size_t>(result.ptr - digits));
}

void EndLineSlowly() { AppendLineSlowly("\r\n"); }

void AppendLineSlowly(std::string_view line) {
  Emit(line.data(), line.size());
  FinishWrite(Place::kWriteLine);
}

}  // namespace console_detail

void PrintSlots(std::span<const std::string> slots) {
  for (std::size_t index = 0; index < slots.size(); ++index) {
    WriteLine(static_cast<std::int32_t>(index), ": ", slots[index]);
  }
}

void EndProgram() {
  if (OutputTakenIntoUse()) WriteOut();
  if (console.failure) Fail(Place::kEndProgram);
  ExitProcess(0);
}
