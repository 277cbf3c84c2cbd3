// A built program on a pseudo-terminal of its own, the way a user at a
// console runs it: standard input, output and error are the terminal, and
// the test types lines and reads the screen.

#ifndef TESTS_E2E_TERMINAL_SESSION_H_
#define TESTS_E2E_TERMINAL_SESSION_H_

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/e2e/child_process.h"
#include "tests/e2e/pseudo_terminal.h"

class TerminalSession {
 public:
  // Starts `command` (a program and its arguments) on a new terminal. The
  // terminal neither echoes what is typed nor rewrites line ends, so that
  // the screen holds exactly the bytes the program writes.
  explicit TerminalSession(const std::vector<std::string>& command);
  // Ends the program and whatever it started, if still running.
  ~TerminalSession();

  TerminalSession(const TerminalSession&) = delete;
  TerminalSession& operator=(const TerminalSession&) = delete;

  // Waits for `size` more bytes on the screen and returns them; returns
  // fewer when the program closes the terminal or shows nothing for 20 s
  // (a program that hangs).
  std::string Read(std::size_t size);

  // Types `bytes`; a line is handed to the program at its line feed.
  void Type(std::string_view bytes);

  // Types the terminal's end-of-file key (Ctrl+D), which ends the input.
  void TypeEndOfFile();

  // Returns everything the program shows from now until it closes the
  // terminal by ending.
  std::string ReadToEnd();

  // Returns the exit status of the program once it has closed the terminal;
  // -1 if a signal ended it or it is still running.
  int Wait();

 private:
  PseudoTerminal terminal_;
  std::optional<ChildProcess> child_;
};

#endif  // TESTS_E2E_TERMINAL_SESSION_H_
