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

// Starts a process that copies the file `path` into a pipe and ends; returns
// the pipe's reading end and the process in `*feeder`.
int FeedThroughPipe(const std::string& path, pid_t* feeder) {
  int fds[2];
  if (pipe(fds) != 0) Die("pipe");
  *feeder = fork();
  if (*feeder < 0) Die("fork");
  if (*feeder == 0) {
    prctl(PR_SET_PDEATHSIG, SIGKILL);
    close(fds[0]);
    const int file = open(path.c_str(), O_RDONLY);
    if (file < 0) _exit(127);
    char block[1 << 16];
    ssize_t count;
    // A program that ended early closes the pipe: the write fails, and the
    // copy ends with it.
    while ((count = read(file, block, sizeof block)) > 0) {
      for (ssize_t done = 0; done < count;) {
        const ssize_t written = write(fds[1], block + done, count - done);
        if (written < 0) _exit(0);
        done += written;
      }
    }
    _exit(0);
  }
  close(fds[1]);
  return fds[0];
}

PeakMemoryResult RunMeasuringPeak(
    const std::vector<std::string>& command, const std::string& input_path,
    std::optional<std::uint64_t> address_space_limit, InputThrough through) {
  const std::string out_path = TempPath("out");
  const std::string err_path = TempPath("err");
  pid_t feeder = -1;
  const int in = through == InputThrough::Pipe
                     ? FeedThroughPipe(input_path, &feeder)
                     : open(input_path.c_str(), O_RDONLY);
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
  if (feeder > 0) {
    kill(feeder, SIGKILL);  // in case the program left bytes unread
    WaitFor(feeder);
  }
  result.out = TakeFile(out_path);
  result.err = TakeFile(err_path);
  return result;
}
