#include "console/console_dialogue.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <optional>

#include "console/failure_report.h"
#include "console/line_reader.h"

namespace console {

namespace {


using detail::output;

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
    if (*console.output_kind == OutputKind::Unusable) {
      NoteFailure({FailureCause::Numbered, OutputNotOpen});
    }
    output.direct =
        *console.output_kind == OutputKind::Buffered && !console.failure;
  }
  return *console.output_kind != OutputKind::Unusable;
}

// Whether standard output has been taken into use and can be written.
bool OutputTakenIntoUse() {
  return console.output_kind && *console.output_kind != OutputKind::Unusable;
}

void Emit(const char* bytes, std::size_t size) {
  if (!OutputUsable()) return;
  while (size > 0 && !console.failure) {
    const std::size_t room = OutputBufferSize - output.used;
    const std::size_t part = size < room ? size : room;
    std::memcpy(output.bytes + output.used, bytes, part);
    output.used += part;
    bytes += part;
    size -= part;
    if (output.used == OutputBufferSize) WriteOut();
  }
}

[[noreturn]] void EndProcess(int status) {
  console.platform->Exit(status);
  std::abort();  // not reached: Exit does not return
}

// Ends the program after a failure: what is still buffered goes out, then
// the report, then exit status 1.
[[noreturn]] void Fail(FailurePlace place) {
  if (OutputTakenIntoUse()) WriteOut();
  const std::string report = FormatFailureReport(
      console.platform->ModuleName(), static_cast<std::uint32_t>(place),
      *console.failure);
  console.platform->WriteError(report.data(), report.size());
  EndProcess(1);
}

// The end of every writing operation: a terminal is shown the output at
// once, and a failure met on the way ends the program here.
void FinishWrite(FailurePlace place) {
  if (!console.failure && *console.output_kind == OutputKind::Terminal) {
    WriteOut();
  }
  if (console.failure) Fail(place);
}

// The end of every reading operation.
void FinishRead(ReadStatus status, FailurePlace place) {
  if (status == ReadStatus::End) EndProgram();
  if (status == ReadStatus::Failed) {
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
  if (detail::AppendDirectly(text)) return;
  Emit(text.data(), text.size());
  FinishWrite(FailurePlace::Prompt);
}

char ReadCommand() {
  char command = 0;
  FinishRead(console.reader->ReadFirstByte(&command), FailurePlace::ReadCommand);
  return command;
}

std::string ReadInputLine() {
  std::string line;
  FinishRead(console.reader->ReadLine(&line), FailurePlace::ReadInputLine);
  return line;
}

namespace detail {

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
  FinishWrite(FailurePlace::WriteLine);
}

}  // namespace detail

void PrintSlots(std::span<const std::string> slots) {
  for (std::size_t index = 0; index < slots.size(); ++index) {
    WriteLine(static_cast<std::int32_t>(index), ": ", slots[index]);
  }
}

void EndProgram() {
  if (OutputTakenIntoUse()) WriteOut();
  if (console.failure) Fail(FailurePlace::EndProgram);
  EndProcess(0);
}

}  // namespace console
