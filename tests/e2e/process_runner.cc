#include "tests/e2e/process_runner.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "tests/e2e/child_process.h"
#include "tests/e2e/peak_memory.h"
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

// More output than any test expects means that it writes without end.
constexpr std::size_t MostOutput = std::size_t{256} << 20;

// Feeds the input to `feed` and reads both outputs to their end, whichever
// is ready first. Returns why it gave up on the program, or an empty string
// once the program has closed both outputs.
std::string Exchange(const std::string& input, int feed, pid_t pid, int out_fd,
                     std::string* out, int err_fd, std::string* err,
                     long* peak_memory_kib,
                     std::chrono::milliseconds patience) {
  std::string why;
  if (feed >= 0) fcntl(feed, F_SETFL, fcntl(feed, F_GETFL) | O_NONBLOCK);
  std::size_t fed = 0;
  // The program cannot end before its input pipe closes: its memory is read
  // once all of the input has gone in, just before the pipe is closed.
  const auto close_feed = [&] {
    if (fed == input.size()) *peak_memory_kib = PeakMemoryKib(pid);
    close(feed);
    feed = -1;
  };
  if (feed >= 0 && input.empty()) close_feed();
  pollfd fds[3] = {
      {feed, POLLOUT, 0}, {out_fd, POLLIN, 0}, {err_fd, POLLIN, 0}};
  std::string* sinks[3] = {nullptr, out, err};
  char block[65536];
  auto last_sign_of_life = std::chrono::steady_clock::now();
  while (feed >= 0 || fds[1].fd >= 0 || fds[2].fd >= 0) {
    fds[0].fd = feed;
    const auto waited = std::chrono::steady_clock::now() - last_sign_of_life;
    if (waited > patience) {
      why = "shows no sign of life for " + std::to_string(patience.count()) +
            " ms";
      break;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        patience - waited);
    const int ready = poll(fds, 3, static_cast<int>(left.count()) + 1);
    if (ready < 0 && errno != EINTR) {
      why = std::string("could not be watched: poll: ") + std::strerror(errno);
      break;
    }
    if (ready <= 0) continue;
    last_sign_of_life = std::chrono::steady_clock::now();
    if (feed >= 0 && fds[0].revents != 0) {
      const ssize_t count = write(feed, input.data() + fed,
                                  std::min(input.size() - fed, sizeof block));
      if (count > 0) fed += static_cast<std::size_t>(count);
      // The program stopped reading (EPIPE), which is fine, or took it all.
      if ((count < 0 && errno != EAGAIN && errno != EINTR) ||
          fed == input.size()) {
        close_feed();
      }
    }
    for (int i = 1; i < 3; ++i) {
      if (fds[i].fd < 0 || fds[i].revents == 0) continue;
      const ssize_t count = read(fds[i].fd, block, sizeof block);
      if (count > 0) {
        sinks[i]->append(block, static_cast<std::size_t>(count));
      } else if (count == 0 || errno != EINTR) {
        close(fds[i].fd);
        fds[i].fd = -1;
      }
    }
    if (out->size() + err->size() > MostOutput) {
      why = "writes without end";
      break;
    }
  }
  if (feed >= 0) close_feed();
  for (int i = 1; i < 3; ++i) {
    if (fds[i].fd >= 0) close(fds[i].fd);
  }
  return why;
}

// The lines of `err` that Wine itself wrote ("wine: ...", "wineserver:
// ..."), not the program; a crash of the program, which Wine reports as an
// unhandled exception, is the program's.
std::string WineComplaints(const std::string& err) {
  std::string complaints;
  std::size_t start = 0;
  while (start < err.size()) {
    std::size_t end = err.find('\n', start);
    if (end == std::string::npos) end = err.size();
    const std::string line = err.substr(start, end - start);
    if (line.starts_with("wine") && !line.starts_with("wine: Unhandled")) {
      complaints += line + "\n";
    }
    start = end + 1;
  }
  return complaints;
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
    case InputKind::File: {
      const int fd = open(in_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      if (fd < 0) Die("open input");
      WriteAll(fd, setup.input);
      close(fd);
      child_in = open(in_path.c_str(), O_RDONLY);
      break;
    }
    case InputKind::Pipe: {
      int fds[2];
      if (pipe(fds) != 0) Die("pipe");
      child_in = fds[0];
      feed = fds[1];
      break;
    }
    case InputKind::Closed:
      break;
    case InputKind::Directory:
      child_in = open("/", O_RDONLY | O_DIRECTORY);
      break;
  }

  switch (setup.output) {
    case OutputTarget::Pipe:
    case OutputTarget::GoneReader:
    case OutputTarget::Socket:
    case OutputTarget::GonePeer: {
      const bool socket = setup.output == OutputTarget::Socket ||
                          setup.output == OutputTarget::GonePeer;
      int fds[2];
      if (socket ? socketpair(AF_UNIX, SOCK_STREAM, 0, fds) != 0
                 : pipe(fds) != 0) {
        Die(socket ? "socketpair" : "pipe");
      }
      child_out = fds[1];
      out_read = fds[0];
      // The program's peer is gone before it writes.
      if (setup.output == OutputTarget::GoneReader ||
          setup.output == OutputTarget::GonePeer) {
        close(out_read);
        out_read = -1;
      }
      break;
    }
    case OutputTarget::File:
      child_out = open(out_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      break;
    case OutputTarget::Closed:
      break;
    case OutputTarget::DevFull:
      child_out = open("/dev/full", O_WRONLY);
      break;
    case OutputTarget::SealedFile:
      child_out = memfd_create("sealed", MFD_ALLOW_SEALING);
      if (child_out < 0 || fcntl(child_out, F_ADD_SEALS, F_SEAL_WRITE) != 0) {
        Die("memfd_create");
      }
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

  ProcessResult result;
  std::string gave_up;
  {
    ChildProcess child([&] {
      // Move the chosen descriptors out of the way of 0, 1 and 2 first,
      // then into place; everything else is closed.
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
    });

    for (const int fd : {child_in, child_out, child_err}) {
      if (fd >= 0) close(fd);
    }
    gave_up = Exchange(setup.input, feed, child.pid(), out_read, &result.out,
                       err_read, &result.err, &result.peak_memory_kib,
                       setup.patience);
    if (!gave_up.empty()) child.Kill();
    const int status = child.Wait();
    if (WIFEXITED(status)) {
      result.status = WEXITSTATUS(status);
    } else if (WIFSIGNALED(status)) {
      result.signal = WTERMSIG(status);
    }
  }
  if (!gave_up.empty()) {
    ADD_FAILURE() << "The program " << gave_up << " and was killed; "
                  << Ending(result);
  }
  if (setup.under_wine) {
    const std::string complaints = WineComplaints(result.err);
    if (!complaints.empty()) ADD_FAILURE() << "Wine failed: " << complaints;
  }
  if (setup.output == OutputTarget::File) result.out = ReadFile(out_path);
  unlink(in_path.c_str());
  unlink(out_path.c_str());
  return result;
}

std::string Ending(const ProcessResult& result) {
  std::string ending = result.signal != 0
                           ? "ended by signal " + std::to_string(result.signal)
                           : "exit status " + std::to_string(result.status);
  ending += ", standard error \"";
  for (const char c : result.err) {
    switch (c) {
      case '\r':
        ending += "\\r";
        break;
      case '\n':
        ending += "\\n";
        break;
      case '"':
        ending += "\\\"";
        break;
      default:
        ending += c;
    }
  }
  return ending + "\"";
}
