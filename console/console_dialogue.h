// How both programs talk with their user: prompts and lines written to
// standard output through a 128-byte buffer, commands and texts read from
// standard input as lines. A terminal is shown every prompt and line at
// once; a file or a pipe gets the buffer when it is full and at the end.
//
// Two things end the program inside these operations, so that callers never
// see them: the end of the input, met by a read before it took any byte,
// writes out the buffer and exits with 0; a failed read or write of a
// standard stream, at the end of the operation that met it, writes out the
// buffer, reports the failure on standard error and exits with 1.

#ifndef CONSOLE_CONSOLE_DIALOGUE_H_
#define CONSOLE_CONSOLE_DIALOGUE_H_

#include <concepts>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <span>
#include <string>
#include <string_view>
#include <utility>

#include "console/platform.h"

namespace console {

// The size of the output buffer, and of each write to a file or a pipe.
inline constexpr std::size_t OutputBufferSize = 128;

// Takes `platform` as the console for the rest of the run, with nothing
// buffered or read ahead; reads and writes nothing yet.
void StartConsole(Platform& platform);

// Writes `text` without a line break, so that the user types right after it.
void Prompt(std::string_view text);

// Reads the next line and returns its first byte (13 or 10 for an empty
// line), skipping the rest of it.
char ReadCommand();

// Reads the next line and returns it without its terminator and its
// carriage returns.
std::string ReadInputLine();

namespace detail {
void Put(std::string_view text);
void Put(std::int64_t number);
void EndLine();  // the line break; shows a terminal the line
}  // namespace detail

template <typename Item>
concept CharacterType = std::same_as<Item, char> ||
    std::same_as<Item, wchar_t> || std::same_as<Item, char8_t> ||
    std::same_as<Item, char16_t> || std::same_as<Item, char32_t>;

// One item of a written line: a text, byte for byte, or a number in plain
// decimal. A character, a bool or an unsigned type past 64 signed bits is no
// item at all, rather than a code, a digit or a wrong digit string.
template <typename Item>
concept LineItem = std::convertible_to<const Item&, std::string_view> ||
    (std::integral<Item> && !CharacterType<Item> && !std::same_as<Item, bool> &&
     std::in_range<std::int64_t>(std::numeric_limits<Item>::max()));

// Writes the items one after another, then CR LF.
template <LineItem... Items>
void WriteLine(const Items&... items) {
  (detail::Put(items), ...);
  detail::EndLine();
}

// Writes one line "<index>: <text>" per slot, from index 0 to the last.
void PrintSlots(std::span<const std::string> slots);

// Ends a run that reached its exit command: writes out the buffer and exits
// with 0, or with the failure report and 1 where that write fails.
[[noreturn]] void EndProgram();

}  // namespace console

#endif  // CONSOLE_CONSOLE_DIALOGUE_H_
