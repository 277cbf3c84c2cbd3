#include "tests/e2e/child_process.h"

#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>

#include "tests/support/die.h"

ChildProcess::ChildProcess(const std::function<void()>& start) {
  const pid_t parent = getpid();
  pid_ = fork();
  if (pid_ < 0) Die("fork");
  if (pid_ == 0) {
    // A session and group of its own, which Kill() ends with everything the
    // program started in it (Wine's processes, for one).
    setsid();
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);  // the test died meanwhile
    start();
    _exit(127);
  }
}

ChildProcess::~ChildProcess() {
  Kill();
  Wait();
}

void ChildProcess::Kill() {
  // A child that made a session of its own still leads a group of its pid.
  kill(-pid_, SIGKILL);
  if (!reaped_) kill(pid_, SIGKILL);
}

void ChildProcess::StopAndContinue() {
  if (reaped_) return;
  kill(pid_, SIGSTOP);
  while (!reaped_) {
    if (waitpid(pid_, &status_, WUNTRACED) == pid_) {
      if (WIFSTOPPED(status_)) break;
      reaped_ = true;  // it ended before it could stop
    } else if (errno != EINTR) {
      Die("waitpid");
    }
  }
  if (!reaped_) kill(pid_, SIGCONT);
}

int ChildProcess::Wait() {
  while (!reaped_) {
    if (waitpid(pid_, &status_, 0) == pid_) {
      reaped_ = true;
    } else if (errno != EINTR) {
      Die("waitpid");
    }
  }
  // Whatever the program left behind in its group goes with it.
  kill(-pid_, SIGKILL);
  return status_;
}
