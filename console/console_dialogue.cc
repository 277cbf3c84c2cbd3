#include "console/console_dialogue.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>

#include "console/failure.h"
#include "console/line_reader.h"

namespace console {

namespace {

// The module's state for the whole run.
struct Console {
  Platform* platform = nullptr;
  std::optional<LineReader> reader;
  std::optional<OutputKind> output_kind;  // probed at the first write
  char buffer[OutputBufferSize];
  std::size_t buffered = 0;
  // The first failure of the run. Once set, output is dropped and the
  // program ends at the end of the current operation.
  std::optional<Failure> failure;
  // The program's name, read at the start for the report of memory running
  // out, which cannot ask the system for anything that takes memory.
  std::string module_name;
};

Console state;

void NoteFailure(const Failure& failure) {
  if (!state.failure) state.failure = failure;
}

// Sends the buffer to standard output. The bytes of a failed write are
// dropped, not tried again.
void WriteOut() {
  if (state.buffered == 0) return;
  Failure failure;
  if (!state.platform->WriteOutput(state.buffer, state.buffered, &failure)) {
    NoteFailure(failure);
  }
  state.buffered = 0;
}

// Whether output can go anywhere; takes standard output into use on the
// first call.
bool OutputUsable() {
  if (!state.output_kind) {
    state.output_kind = state.platform->ProbeOutput();
    if (*state.output_kind == OutputKind::Unusable) {
      NoteFailure(NotOpen(StandardStream::Output));
    }
  }
  return *state.output_kind != OutputKind::Unusable;
}

// Whether standard output has been taken into use and can be written.
bool OutputTakenIntoUse() {
  return state.output_kind && *state.output_kind != OutputKind::Unusable;
}

// The one way into the buffer: appends the bytes, writing the buffer out
// each time it fills. After a failure nothing more goes in.
void Emit(const char* bytes, std::size_t size) {
  if (!OutputUsable()) return;
  while (size > 0 && !state.failure) {
    const std::size_t part = std::min(size, OutputBufferSize - state.buffered);
    std::memcpy(state.buffer + state.buffered, bytes, part);
    state.buffered += part;
    bytes += part;
    size -= part;
    if (state.buffered == OutputBufferSize) WriteOut();
  }
}

[[noreturn]] void EndProcess(int status) {
  state.platform->Exit(status);
  std::abort();  // not reached: Exit does not return
}

// Ends the program after a failure: what is still buffered goes out, then
// the report, then exit status 1.
[[noreturn]] void Fail(FailurePlace place) {
  if (OutputTakenIntoUse()) WriteOut();
  const std::string report =
      FormatFailureReport(state.platform->ModuleName(), place, *state.failure);
  state.platform->WriteError(report.data(), report.size());
  EndProcess(1);
}

// The one handler of a failed allocation, wherever it happens (installed
// as the new-handler: operator new calls it, also in the WebAssembly build,
// whose operator new cannot throw). Ends the program as a failure does: what
// is still buffered goes out, then the report of memory running out, then
// exit status 1. It allocates nothing: the name was read at the start, and
// the report goes out in pieces as it is composed.
[[noreturn]] void EndOutOfMemory() {
  if (OutputTakenIntoUse()) WriteOut();
  ComposeReport(OutOfMemoryError, state.module_name, FailurePlace::OutOfMemory,
                OutOfMemoryMessage, [](std::string_view piece) {
                  state.platform->WriteError(piece.data(), piece.size());
                });
  EndProcess(1);
}

// The end of every writing operation: a terminal is shown the output at
// once, and a failure met on the way ends the program here.
void FinishWrite(FailurePlace place) {
  if (!state.failure && *state.output_kind == OutputKind::Terminal) {
    WriteOut();
  }
  if (state.failure) Fail(place);
}

// The end of every reading operation.
void FinishRead(ReadStatus status, FailurePlace place) {
  if (status == ReadStatus::End) EndProgram();
  if (status == ReadStatus::Failed) {
    NoteFailure(state.reader->failure());
    Fail(place);
  }
}

}  // namespace

void StartConsole(Platform& platform) {
  state.platform = &platform;
  state.output_kind.reset();
  state.buffered = 0;
  state.failure.reset();
  // Before anything else takes memory; until the name is read, a report
  // would name none.
  state.module_name.clear();
  std::set_new_handler(EndOutOfMemory);
  state.module_name = platform.ModuleName();
  state.reader.emplace(platform.Input());
}

void Prompt(std::string_view text) {
  Emit(text.data(), text.size());
  FinishWrite(FailurePlace::Prompt);
}

char ReadCommand() {
  char command = 0;
  FinishRead(state.reader->ReadFirstByte(&command), FailurePlace::ReadCommand);
  return command;
}

std::string ReadInputLine() {
  std::string line;
  FinishRead(state.reader->ReadLine(&line), FailurePlace::ReadInputLine);
  return line;
}

namespace detail {

void Put(std::string_view text) { Emit(text.data(), text.size()); }

void Put(std::int64_t number) {
  char digits[20];  // any 64-bit integer in decimal, with its sign
  const auto result = std::to_chars(digits, digits + sizeof digits, number);
  Emit(digits, static_cast<std::size_t>(result.ptr - digits));
}

void EndLine() {
  Emit("\r\n", 2);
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
  if (state.failure) Fail(FailurePlace::EndProgram);
  EndProcess(0);
}

}  // namespace console
