#include "tests/e2e/terminal_session.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "tests/support/die.h"

namespace {

constexpr int PatienceMs = 20'000;

}  // namespace

TerminalSession::TerminalSession(const std::vector<std::string>& command) {
  master_ = posix_openpt(O_RDWR | O_NOCTTY);
  if (master_ < 0 || grantpt(master_) != 0 || unlockpt(master_) != 0) {
    Die("posix_openpt");
  }
  char name[128];
  if (ptsname_r(master_, name, sizeof name) != 0) Die("ptsname_r");

  std::vector<char*> argv;
  for (const std::string& word : command) {
    argv.push_back(const_cast<char*>(word.c_str()));
  }
  argv.push_back(nullptr);

  // The program leads a session of its own, whose controlling terminal the
  // slave becomes when it opens it.
  child_.emplace([&] {
    const int terminal = open(name, O_RDWR);
    if (terminal < 0) _exit(127);
    termios mode;
    tcgetattr(terminal, &mode);
    mode.c_lflag &= ~(ECHO | ECHOE | ECHOK | ECHONL);
    mode.c_oflag &= ~OPOST;
    tcsetattr(terminal, TCSANOW, &mode);
    for (int fd = 0; fd < 3; ++fd) dup2(terminal, fd);
    closefrom(3);
    signal(SIGPIPE, SIG_DFL);
    execv(argv[0], argv.data());
  });
}

TerminalSession::~TerminalSession() {
  child_.reset();  // killed and reaped
  if (master_ >= 0) close(master_);
}

std::string TerminalSession::Read(std::size_t size) {
  std::string shown;
  char block[4096];
  while (shown.size() < size) {
    pollfd ready = {master_, POLLIN, 0};
    const int events = poll(&ready, 1, PatienceMs);
    if (events < 0 && errno == EINTR) continue;
    if (events <= 0) break;  // nothing shown: the program hangs
    const ssize_t count =
        read(master_, block, std::min(sizeof block, size - shown.size()));
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) {  // EIO: the program has closed the terminal
      closed_ = true;
      break;
    }
    shown.append(block, static_cast<std::size_t>(count));
  }
  return shown;
}

void TerminalSession::Type(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = write(master_, bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) Die("write to the terminal");
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
}

void TerminalSession::TypeEndOfFile() {
  termios mode;
  if (tcgetattr(master_, &mode) != 0) Die("tcgetattr");
  Type(std::string_view(reinterpret_cast<const char*>(&mode.c_cc[VEOF]), 1));
}

std::string TerminalSession::ReadToEnd() {
  return Read(static_cast<std::size_t>(-1));
}

int TerminalSession::Wait() {
  if (!closed_) return -1;  // still running: the destructor ends it
  const int status = child_->Wait();
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
