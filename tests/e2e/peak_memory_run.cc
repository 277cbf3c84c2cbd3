#include "tests/e2e/peak_memory_run.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/ptrace.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <fstream>

#include "tests/e2e/peak_memory.h"
#include "tests/support/die.h"

namespace {

std::string TempPath(const char* name) {
  static int runs = 0;
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir ? dir : "/tmp") + "/hashdemo-peak-" +
         std::to_string(getpid()) + "-" + std::to_string(++runs) + "-" + name;
}

std::string TakeFile(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  std::string bytes((std::istreambuf_iterator<char>(file)),
                    std::istreambuf_iterator<char>());
  unlink(path.c_str());
  return bytes;
}

int WaitFor(pid_t pid) {
  int status = 0;
  while (waitpid(pid, &status, 0) != pid) {
    if (errno != EINTR) Die("waitpid");
  }
  return status;
}

}  // namespace

PeakMemoryResult RunMeasuringPeak(
    const std::vector<std::string>& command, const std::string& input_path,
    std::optional<std::uint64_t> address_space_limit) {
  const std::string out_path = TempPath("out");
  const std::string err_path = TempPath("err");
  const int in = open(input_path.c_str(), O_RDONLY);
  const int out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  const int err = open(err_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (in < 0 || out < 0 || err < 0) Die("open");
  std::vector<char*> argv;
  for (const std::string& word : command) {
    argv.push_back(const_cast<char*>(word.c_str()));
  }
  argv.push_back(nullptr);

  const pid_t parent = getpid();
  const pid_t pid = fork();
  if (pid < 0) Die("fork");
  if (pid == 0) {
    // In the test's own process group, so that whatever ends the test's
    // group ends the program too; and it dies with the test.
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    if (getppid() != parent) _exit(127);
    if (dup2(in, 0) < 0 || dup2(out, 1) < 0 || dup2(err, 2) < 0) _exit(127);
    closefrom(3);
    signal(SIGPIPE, SIG_DFL);
    const rlimit minute = {60, 60};
    setrlimit(RLIMIT_CPU, &minute);
    if (address_space_limit) {
      const rlimit limit = {*address_space_limit, *address_space_limit};
      setrlimit(RLIMIT_AS, &limit);
    }
    // Stops at the exec, where the test asks to be told of the exit.
    ptrace(PTRACE_TRACEME, 0, nullptr, nullptr);
    execv(argv[0], argv.data());
    _exit(127);
  }
  for (const int fd : {in, out, err}) close(fd);

  PeakMemoryResult result;
  int status = WaitFor(pid);
  if (WIFSTOPPED(status)) {
    ptrace(PTRACE_SETOPTIONS, pid, nullptr,
           PTRACE_O_TRACEEXIT | PTRACE_O_EXITKILL);
    ptrace(PTRACE_CONT, pid, nullptr, nullptr);
    for (;;) {
      status = WaitFor(pid);
      if (!WIFSTOPPED(status)) break;
      int pass_on = WSTOPSIG(status);
      if (status >> 8 == (SIGTRAP | (PTRACE_EVENT_EXIT << 8))) {
        // Exiting, its memory not yet given back.
        result.peak_kib = PeakMemoryKib(pid);
        pass_on = 0;
      }
      ptrace(PTRACE_CONT, pid, nullptr, pass_on);
    }
  }
  if (WIFEXITED(status)) {
    result.status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  result.out = TakeFile(out_path);
  result.err = TakeFile(err_path);
  return result;
}
