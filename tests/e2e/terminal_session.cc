/*
 * Runs a program in a child process whose standard descriptors are the slave side of a
 * pseudo-terminal, while the test reads and writes the master. Only a read notices that the slave
 * has been closed, and Wait relies on that: without a read that met the end, it returns -1.
 */
#include "tests/e2e/terminal_session.h"

#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>

#include "tests/support/die.h"

namespace {

constexpr int PatienceMs = 20'000;

}  // namespace

TerminalSession::TerminalSession(const std::vector<std::string>& command) {
  std::vector<char*> argv;
  for (const std::string& word : command) {
    argv.push_back(const_cast<char*>(word.c_str()));
  }
  argv.push_back(nullptr);

  // The program leads a session of its own, whose controlling terminal the
  // slave becomes when it opens it.
  child_.emplace([&] {
    const int terminal = open(terminal_.slave_name().c_str(), O_RDWR);
    if (terminal < 0) _exit(127);
    termios mode;
    tcgetattr(terminal, &mode);
    mode.c_lflag &= ~(ECHO | ECHOE | ECHOK | ECHONL);
    mode.c_oflag &= ~OPOST;
    tcsetattr(terminal, TCSANOW, &mode);
    for (int fd = 0; fd < 3; ++fd) dup2(terminal, fd);
    closefrom(3);
    // An ignored signal stays ignored across execv, so the default is put back for the program.
    signal(SIGPIPE, SIG_DFL);
    execv(argv[0], argv.data());
  });
}

TerminalSession::~TerminalSession() {
  child_.reset();  // killed and reaped before the terminal closes
}

std::string TerminalSession::Read(std::size_t size) {
  return terminal_.Read(size, PatienceMs);
}

void TerminalSession::Type(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t count = write(terminal_.master(), bytes.data(), bytes.size());
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) Die("write to the terminal");
    bytes.remove_prefix(static_cast<std::size_t>(count));
  }
}

void TerminalSession::TypeEndOfFile() {
  termios mode;
  if (tcgetattr(terminal_.master(), &mode) != 0) Die("tcgetattr");
  // The byte comes from the terminal's own settings. It means end of input only at the start of a
  // line; after typed text it just hands that text over.
  Type(std::string_view(reinterpret_cast<const char*>(&mode.c_cc[VEOF]), 1));
}

std::string TerminalSession::ReadToEnd() {
  // The largest size_t is never reached, so the read stops at the closed terminal or when the
  // patience runs out.
  return Read(static_cast<std::size_t>(-1));
}

int TerminalSession::Wait() {
  if (!terminal_.closed()) return -1;  // still running: the destructor ends it
  const int status = child_->Wait();
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
