// A program that a test starts, which never outlives the test: when its
// handle goes, on every path out of the test, the program and every process
// it started in its group are killed and the program is reaped. If the test
// process itself dies first, the system kills the program.

#ifndef TESTS_E2E_CHILD_PROCESS_H_
#define TESTS_E2E_CHILD_PROCESS_H_

#include <sys/types.h>

#include <functional>

class ChildProcess {
 public:
  // Forks a child that leads a session and process group of its own and
  // dies with this process, and runs `start` in it, which puts the child's
  // descriptors in place and executes the program (or ends with _exit). Aborts
  // the test program if no process can be made.
  explicit ChildProcess(const std::function<void()>& start);
  // Kills the group and reaps the child if that has not been done.
  ~ChildProcess();

  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t pid() const { return pid_; }

  // Kills the child's whole group at once.
  void Kill();

  // Stops the child, as Ctrl+Z does, waits until it has stopped, and lets
  // it go on, as fg does. A write that the stop cuts short returns what it
  // had written.
  void StopAndContinue();

  // Waits for the child to end and returns its status as waitpid(2) gives
  // it. Also kills what is left of its group.
  int Wait();

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
  int status_ = 0;
};

#endif  // TESTS_E2E_CHILD_PROCESS_H_
