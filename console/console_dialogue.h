// ConsoleDialogue: how both programs talk with their user.
//
// Prompts and result lines go to standard output through a 128-byte buffer;
// commands and texts come from standard input, cut into lines. A terminal is
// shown every prompt and line at once; a file or a pipe receives the buffer
// only when it is full and when the program ends. Every line written ends
// with a carriage return and a line feed.
//
// Two things end the program from inside these operations, so that callers
// never see them:
//  - the end of the input, met by a read before it has taken any byte: the
//    output still buffered is written out and the process exits with 0;
//  - a failed read or write of a standard stream: noticed at the end of the
//    operation in which it happened, after which the buffered output is
//    written out, the failure report goes to standard error and the process
//    exits with 1.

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

// Standard output is collected in a buffer of this many bytes, and a file or
// a pipe receives it in writes of this size.
inline constexpr std::size_t OutputBufferSize = 128;

// Takes `platform` as the console for the rest of the run, with an empty
// output buffer and nothing read ahead. Nothing is read or written yet.
void StartConsole(Platform& platform);

// Writes `text` without a line break, so that the user types right after it.
void Prompt(std::string_view text);

// Reads the next input line and returns its first byte, whatever it is; the
// rest of the line is discarded. An empty line yields its first terminator
// byte (13 or 10). Ends the program at the end of the input.
char ReadCommand();

// Reads the next input line and returns it without its terminator and
// without carriage returns; an empty line gives the empty text. Ends the
// program at the end of the input.
std::string ReadInputLine();

namespace detail {
// Put one item of a line into the output buffer.
void Put(std::string_view text);
void Put(std::int64_t number);
// Puts the line break and finishes the line: a terminal is shown it, and a
// failure met on the way ends the program.
void EndLine();
}  // namespace detail

// The types that hold characters rather than numbers.
template <typename Item>
concept CharacterType = std::same_as<Item, char> ||
    std::same_as<Item, wchar_t> || std::same_as<Item, char8_t> ||
    std::same_as<Item, char16_t> || std::same_as<Item, char32_t>;

// One item of a written line: a text, written byte for byte, or a number,
// written in plain decimal with a leading "-" when negative. Numbers go out
// through one signed 64-bit path, so a character, a bool or an unsigned type
// that does not fit in it is no item at all rather than a wrong digit string.
template <typename Item>
concept LineItem = std::convertible_to<const Item&, std::string_view> ||
    (std::integral<Item> && !CharacterType<Item> && !std::same_as<Item, bool> &&
     std::in_range<std::int64_t>(std::numeric_limits<Item>::max()));

// Writes the items one after another with nothing between them, then the
// line break. With no items it writes an empty line.
template <LineItem... Items>
void WriteLine(const Items&... items) {
  (detail::Put(items), ...);
  detail::EndLine();
}

// Writes one line "<index>: <text>" per slot, from index 0 to the last.
void PrintSlots(std::span<const std::string> slots);

// Ends a run that reached its exit command: writes out the buffered output
// and exits with 0, or with the failure report and 1 when that write fails.
[[noreturn]] void EndProgram();

// A whole program on `platform`: starts the console, runs `dialogue` (any
// callable, so that a program keeps its table in it) and, when it returns
// after the exit command, ends the program.
template <typename Dialogue>
[[noreturn]] void RunDialogue(Platform& platform, Dialogue&& dialogue) {
  StartConsole(platform);
  std::forward<Dialogue>(dialogue)();
  EndProgram();
}

}  // namespace console

#endif  // CONSOLE_CONSOLE_DIALOGUE_H_
