/*
 * Allocates a pseudo-terminal pair, keeps the master's descriptor and the slave's path, and
 * gathers what the master receives under a poll timeout.
 */
#include "tests/e2e/pseudo_terminal.h"

#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "tests/support/die.h"

PseudoTerminal::PseudoTerminal() {
  // O_NOCTTY keeps the new terminal from becoming the test process's own controlling terminal.
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
    Die("posix_openpt");
  }
  char name[128];
  if (ptsname_r(master_, name, sizeof name) != 0) Die("ptsname_r");
  slave_name_ = name;
}

PseudoTerminal::~PseudoTerminal() { close(master_); }

std::string PseudoTerminal::Read(std::size_t size, int patience_ms) {
  std::string shown;
  char block[65536];
  while (shown.size() < size) {
    pollfd ready = {master_, POLLIN, 0};
    // The patience starts anew for each block, so a program that keeps writing can hold Read
    // longer than patience_ms in all.
    const int events = poll(&ready, 1, patience_ms);
    if (events < 0 && errno == EINTR) continue;
    if (events <= 0) break;  // nothing shown: the program hangs
    const ssize_t count =
        read(master_, block, std::min(sizeof block, size - shown.size()));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {  // EIO: every slave is closed
      closed_ = true;
      break;
    }
    shown.append(block, static_cast<std::size_t>(count));
  }
  return shown;
}
