// A pseudo-terminal for a test: the master side, which the test reads as the
// screen and types into, and the slave side, which a program opens as its
// terminal.

#ifndef TESTS_E2E_PSEUDO_TERMINAL_H_
#define TESTS_E2E_PSEUDO_TERMINAL_H_

#include <cstddef>
#include <string>

class PseudoTerminal {
 public:
  // Opens a new pseudo-terminal, ready for its slave side to be opened; ends
  // the test program (Die) when the system cannot make one.
  PseudoTerminal();
  ~PseudoTerminal();

  PseudoTerminal(const PseudoTerminal&) = delete;
  PseudoTerminal& operator=(const PseudoTerminal&) = delete;

  int master() const { return master_; }
  const std::string& slave_name() const { return slave_name_; }

  // Waits for `size` more bytes on the screen and returns them; returns
  // fewer when every slave has been closed (closed() tells) or when nothing
  // shows for `patience_ms` (a program that hangs).
  std::string Read(std::size_t size, int patience_ms);

  // Whether a Read has met the end: every slave closed, the program gone.
  bool closed() const { return closed_; }

 private:
  int master_ = -1;
  std::string slave_name_;
  bool closed_ = false;
};

#endif  // TESTS_E2E_PSEUDO_TERMINAL_H_
