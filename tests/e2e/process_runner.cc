#include "tests/e2e/process_runner.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>
#include <thread>

#include "tests/support/die.h"

namespace {

std::string TempPath(const char* name) {
  const char* dir = std::getenv("TMPDIR");
  return std::string(dir ? dir : "/tmp") + "/hashdemo-" +
         std::to_string(getpid()) + "-" + name;
}

void WriteAll(int fd, const std::string& bytes) {
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t count = write(fd, bytes.data() + done, bytes.size() - done);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;  // the program stopped reading: fine
    done += static_cast<std::size_t>(count);
  }
}

std::string ReadFile(const std::string& path) {
  std::string bytes;
  const int fd = open(path.c_str(), O_RDONLY);
  if (fd < 0) return bytes;
  char block[65536];
  ssize_t count;
  while ((count = read(fd, block, sizeof block)) > 0)
    bytes.append(block, count);
  close(fd);
  return bytes;
}

// The most memory the process `pid` has held at once since it started its
// program (VmHWM), or 0 when that cannot be read.
long PeakMemoryKib(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string field;
  while (status >> field) {
    if (field == "VmHWM:") {
      long kib = 0;
      status >> kib;
      return kib;
    }
  }
  return 0;
}

// Reads both descriptors to their end, whichever has data first.
void Collect(int out_fd, std::string* out, int err_fd, std::string* err) {
  pollfd fds[2] = {{out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  std::string* sinks[2] = {out, err};
  int open_count = (out_fd >= 0) + (err_fd >= 0);
  char block[65536];
  while (open_count > 0) {
    if (poll(fds, 2, 60'000) <= 0) {
      if (errno == EINTR) continue;
      Die("poll: the program hangs");
    }
    for (int i = 0; i < 2; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t count = read(fds[i].fd, block, sizeof block);
      if (count > 0) {
        sinks[i]->append(block, count);
      } else if (count == 0 || errno != EINTR) {
        close(fds[i].fd);
        fds[i].fd = -1;
        --open_count;
      }
    }
  }
}

}  // namespace

ProcessResult RunProcess(const ProcessSetup& setup) {
  // Descriptors the child takes as 0, 1 and 2 (-1: leave closed), and the
  // parent's ends.
  int child_in = -1, child_out = -1, child_err = -1;
  int feed = -1, out_read = -1, err_read = -1;
  const std::string in_path = TempPath("in");
  const std::string out_path = TempPath("out");

  switch (setup.input_kind) {
    case InputKind::kFile: {
      const int fd = open(in_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (fd < 0) Die("open input");
      WriteAll(fd, setup.input);
      close(fd);
      child_in = open(in_path.c_str(), O_RDONLY);
      break;
    }
    case InputKind::kPipe: {
      int fds[2];
      if (pipe(fds) != 0) Die("pipe");
      child_in = fds[0];
      feed = fds[1];
      break;
    }
    case InputKind::kClosed:
      break;
    case InputKind::kDirectory:
      child_in = open("/", O_RDONLY | O_DIRECTORY);
      break;
  }

  switch (setup.output) {
    case OutputTarget::kPipe:
    case OutputTarget::kGoneReader: {
      int fds[2];
      if (pipe(fds) != 0) Die("pipe");
      child_out = fds[1];
      out_read = fds[0];
      if (setup.output == OutputTarget::kGoneReader) {
        close(out_read);
        out_read = -1;
      }
      break;
    }
    case OutputTarget::kSocket:
    case OutputTarget::kGonePeer: {
      int fds[2];
      if (socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0) Die("socketpair");
      child_out = fds[1];
      out_read = fds[0];
      if (setup.output == OutputTarget::kGonePeer) {
        close(out_read);
        out_read = -1;
      }
      break;
    }
    case OutputTarget::kFile:
      child_out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      break;
    case OutputTarget::kClosed:
      break;
    case OutputTarget::kDevFull:
      child_out = open("/dev/full", O_WRONLY);
      break;
  }

  if (!setup.close_error) {
    int fds[2];
    if (pipe(fds) != 0) Die("pipe");
    child_err = fds[1];
    err_read = fds[0];
  }

  // The writer must not die when the program stops reading early.
  signal(SIGPIPE, SIG_IGN);

  std::vector<char*> argv;
  for (const std::string& word : setup.command) {
    argv.push_back(const_cast<char*>(word.c_str()));
  }
  argv.push_back(nullptr);

  const pid_t pid = fork();
  if (pid < 0) Die("fork");
  if (pid == 0) {
    // Move the chosen descriptors out of the way of 0, 1 and 2 first, then
    // into place; everything else is closed.
    const int wanted[3] = {child_in, child_out, child_err};
    int moved[3];
    for (int i = 0; i < 3; ++i) {
      moved[i] = wanted[i] < 0 ? -1 : fcntl(wanted[i], F_DUPFD, 10);
    }
    for (int i = 0; i < 3; ++i) {
      if (moved[i] < 0) {
        close(i);
      } else {
        dup2(moved[i], i);
      }
    }
    closefrom(3);
    // The program must set up its own signal handling, as in a shell.
    signal(SIGPIPE, SIG_DFL);
    signal(SIGXFSZ, SIG_DFL);
    if (setup.file_size_limit) {
      const rlimit limit = {*setup.file_size_limit, *setup.file_size_limit};
      setrlimit(RLIMIT_FSIZE, &limit);
    }
    execv(argv[0], argv.data());
    _exit(127);
  }

  for (const int fd : {child_in, child_out, child_err}) {
    if (fd >= 0) close(fd);
  }
  ProcessResult result;
  std::thread feeder;
  if (feed >= 0) {
    feeder = std::thread([&] {
      WriteAll(feed, setup.input);
      // The program cannot end before the pipe closes: its memory is read
      // while it waits for more.
      result.peak_memory_kib = PeakMemoryKib(pid);
      close(feed);
    });
  }

  Collect(out_read, &result.out, err_read, &result.err);
  if (feeder.joinable()) feeder.join();

  int status = 0;
  while (waitpid(pid, &status, 0) < 0) {
    if (errno != EINTR) Die("waitpid");
  }
  if (WIFEXITED(status)) {
    result.status = WEXITSTATUS(status);
  } else if (WIFSIGNALED(status)) {
    result.signal = WTERMSIG(status);
  }
  if (setup.output == OutputTarget::kFile) result.out = ReadFile(out_path);
  unlink(in_path.c_str());
  unlink(out_path.c_str());
  return result;
}
