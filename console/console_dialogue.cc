#include "console/console_dialogue.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <cstring>
#include <new>
#include <optional>

#include "console/line_reader.h"

namespace console {

namespace {

// The console's state for the whole run.
struct Console {
  Platform* platform = nullptr;
  std::optional<LineReader> reader;
  std::optional<OutputKind> output_kind;  // probed at the first write
  char buffer[OutputBufferSize];
  std::size_t buffered = 0;
  // The run's first failure: from then on output is dropped, and the program
  // ends at the end of the current operation.
  std::optional<Failure> failure;
  // Read at the start for the report of memory running out, which cannot
  // ask the system for anything that takes memory.
  std::string module_name;
};

Console state;

void NoteFailure(const Failure& failure) {
  if (!state.failure) state.failure = failure;
}

// Sends the buffer to standard output; the bytes of a failed write are
// dropped, not tried again.
void WriteOut() {
  Failure failure;
  if (state.buffered > 0 &&
      !state.platform->WriteOutput(state.buffer, state.buffered, &failure)) {
    NoteFailure(failure);
  }
  state.buffered = 0;
}

// Whether standard output has been taken into use and can be written.
bool OutputTakenIntoUse() {
  return state.output_kind && *state.output_kind != OutputKind::Unusable;
}

// The one way into the buffer: takes standard output into use on the first
// call, and writes the buffer out each time it fills. After a failure
// nothing more goes in.
void Emit(const char* bytes, std::size_t size) {
  if (!state.output_kind) {
    state.output_kind = state.platform->ProbeOutput();
    if (!OutputTakenIntoUse()) NoteFailure(NotOpen(StandardStream::Output));
  }
  while (OutputTakenIntoUse() && size > 0 && !state.failure) {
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
  std::abort();  // not reached; the compiler cannot see that Exit ends
}

// Ends the program after a failure: what is buffered goes out, then the
// report, then exit status 1.
[[noreturn]] void Fail(FailurePlace place) {
  if (OutputTakenIntoUse()) WriteOut();
  const std::string report =
      FormatFailureReport(state.platform->ModuleName(), place, *state.failure);
  state.platform->WriteError(report.data(), report.size());
  EndProcess(1);
}

// The new-handler, which operator new calls wherever an allocation fails
// (also in the WebAssembly build, whose operator new cannot throw): ends the
// program as a failure does, allocating nothing, with the name read at the
// start and the report sent out in pieces as it is composed.
[[noreturn]] void EndOutOfMemory() {
  if (OutputTakenIntoUse()) WriteOut();
  ComposeReport("EOutOfMemory", state.module_name, FailurePlace::OutOfMemory,
                "Out of memory.", [](std::string_view piece) {
                  state.platform->WriteError(piece.data(), piece.size());
                });
  EndProcess(1);
}

// The end of every writing operation: a terminal is shown the output at
// once, and a failure met on the way ends the program.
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
  // The handler comes before anything else takes memory; until the name is
  // read, its report names none.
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
