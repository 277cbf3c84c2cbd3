// The POSIX platform: the cause each error number of a failed read or write
// is reported as, how many bytes standard input has left, reads and writes
// of standard streams left non-blocking, the write loop of standard output
// and standard error over a pipe whose writes the system cuts short or
// interrupts and over writes that take nothing, and the module name on a
// system without /proc.

#include <errno.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <pthread.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/mount.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "console/platform.h"
#include "console/platform/system_error.h"
#include "tests/support/error_causes.h"
#include "tests/support/first_difference.h"
#include "tests/support/wait_until.h"

namespace console {
namespace {

std::string Numbered(int error) { return "I/O error " + std::to_string(error); }

TEST(PosixErrorTest, EachErrorNumberNamesItsCause) {
  ExpectEachCause<int>(
      {
          {EBADF, StandardStream::Input, "I/O error 104"},
          {EBADF, StandardStream::Output, "I/O error 105"},
          {EACCES, StandardStream::Output, "File access denied"},
          // e.g. a file sealed against writing
          {EPERM, StandardStream::Output, "File access denied"},
          {ENOENT, StandardStream::Input, "File not found"},
          {ENOTDIR, StandardStream::Input, "Invalid filename"},
          {EMFILE, StandardStream::Output, "Too many open files"},
          {ENFILE, StandardStream::Output, "Too many open files"},
          {EIO, StandardStream::Output, Numbered(EIO)},
          {ENOSPC, StandardStream::Output, Numbered(ENOSPC)},
          {EPIPE, StandardStream::Output, Numbered(EPIPE)},
          {EISDIR, StandardStream::Input, Numbered(EISDIR)},
      },
      FailureOfPosixError);
}

// The standard descriptor `which` (standard input unless named) replaced by
// `fd` for the lifetime of the object.
class StandardInputFrom {
 public:
  explicit StandardInputFrom(int fd, int which = STDIN_FILENO)
      : which_(which), saved_(dup(which)) {
    dup2(fd, which);
    close(fd);
  }
  ~StandardInputFrom() {
    dup2(saved_, which_);
    close(saved_);
  }
  StandardInputFrom(const StandardInputFrom&) = delete;
  StandardInputFrom& operator=(const StandardInputFrom&) = delete;

 private:
  int which_;
  int saved_;
};

// The look ahead of a long line: a file's bytes past its offset, read
// without moving it; nothing from a pipe, or a device that never ends.
TEST(PosixInputTest, ReadsAheadInAFileOnlyAndWithoutTakingTheBytes) {
  char path[] = "/tmp/hashdemo-input-XXXXXX";
  const int file = mkstemp(path);
  ASSERT_GE(file, 0);
  unlink(path);
  std::string bytes(100'000, '\0');
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    bytes[i] = static_cast<char>(i % 251);
  }
  ASSERT_EQ(write(file, bytes.data(), bytes.size()),
            static_cast<ssize_t>(bytes.size()));
  ASSERT_EQ(lseek(file, 70'000, SEEK_SET), 70'000);
  char buffer[64];
  {
    StandardInputFrom input(file);
    InputSource& source = SystemPlatform().Input();
    // An interrupted call earlier leaves errno so; a read that succeeds
    // must not take it for its own.
    errno = EINTR;
    ASSERT_EQ(source.ReadAhead(buffer, sizeof buffer, 5), 64);
    EXPECT_EQ(std::string(buffer, 64), bytes.substr(70'005, 64));
    EXPECT_EQ(source.ReadAhead(buffer, sizeof buffer, 29'990), 10);
    EXPECT_EQ(source.ReadAhead(buffer, sizeof buffer, 30'000), 0);
    EXPECT_EQ(source.ReadAhead(buffer, sizeof buffer, 1'000'000), 0);
    // The next read still starts where the file was.
    Failure failure;
    ASSERT_EQ(source.ReadInput(buffer, sizeof buffer, &failure), 64);
    EXPECT_EQ(std::string(buffer, 64), bytes.substr(70'000, 64));
  }
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);
  ASSERT_EQ(write(fds[1], bytes.data(), 1000), 1000);
  {
    StandardInputFrom input(fds[0]);
    EXPECT_EQ(SystemPlatform().Input().ReadAhead(buffer, sizeof buffer, 0), -1);
  }
  close(fds[1]);
  const int zero = open("/dev/zero", O_RDONLY);
  ASSERT_GE(zero, 0);
  {
    StandardInputFrom input(zero);
    EXPECT_EQ(SystemPlatform().Input().ReadAhead(buffer, sizeof buffer, 0), -1);
  }
}

// A standard stream that an earlier program left non-blocking (a pipe, or a
// terminal, whose flags all its users share) is waited for, not taken as
// failed: a read before the input arrives gets the input, and a write of
// far more than the stream holds gets all its bytes to a reader that comes
// late. `input` and `output` are the descriptors the program uses, the
// other two the test's own ends.
struct NonBlockingCase {
  const char* name;
  bool terminal;
};

void PrintTo(const NonBlockingCase& c, std::ostream* os) { *os << c.name; }

class NonBlockingStreamTest : public ::testing::TestWithParam<NonBlockingCase> {
 protected:
  // Makes a pair of connected descriptors: `*ours` for the test and
  // `*theirs`, non-blocking, for the program's side.
  void Connect(int* ours, int* theirs, bool program_reads) {
    if (GetParam().terminal) {
      *ours = posix_openpt(O_RDWR | O_NOCTTY);
      ASSERT_GE(*ours, 0);
      ASSERT_EQ(grantpt(*ours), 0);
      ASSERT_EQ(unlockpt(*ours), 0);
      *theirs = open(ptsname(*ours), O_RDWR | O_NOCTTY | O_NONBLOCK);
      ASSERT_GE(*theirs, 0);
      termios raw;
      ASSERT_EQ(tcgetattr(*theirs, &raw), 0);
      cfmakeraw(&raw);
      ASSERT_EQ(tcsetattr(*theirs, TCSANOW, &raw), 0);
    } else {
      int fds[2];
      ASSERT_EQ(pipe(fds), 0);
      *ours = program_reads ? fds[1] : fds[0];
      *theirs = program_reads ? fds[0] : fds[1];
      ASSERT_EQ(fcntl(*theirs, F_SETFL, O_NONBLOCK), 0);
    }
  }
};

TEST_P(NonBlockingStreamTest, ReadWaitsForInputThatComesLate) {
  int ours = -1;
  int theirs = -1;
  Connect(&ours, &theirs, true);
  // A signal interrupts the wait halfway: the wait goes on, and ends when
  // the input comes (errno still says EINTR then).
  struct sigaction wake = {}, before = {};
  wake.sa_handler = [](int) {};
  ASSERT_EQ(sigaction(SIGUSR1, &wake, &before), 0);
  const pthread_t reader = pthread_self();
  std::thread late([ours, reader] {
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    pthread_kill(reader, SIGUSR1);
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    (void)!write(ours, "late\n", 5);
  });
  char buffer[16];
  Failure failure;
  std::ptrdiff_t count;
  {
    StandardInputFrom input(theirs);
    count = SystemPlatform().Input().ReadInput(buffer, sizeof buffer, &failure);
  }
  late.join();
  sigaction(SIGUSR1, &before, nullptr);
  close(ours);
  ASSERT_EQ(count, 5) << FailureMessage(failure);
  EXPECT_EQ(std::string(buffer, 5), "late\n");
}

TEST_P(NonBlockingStreamTest, WriteWaitsForAReaderThatComesLate) {
  int ours = -1;
  int theirs = -1;
  Connect(&ours, &theirs, false);
  // Many times what a pipe or a terminal holds.
  std::string block(1 << 20, '\0');
  for (std::size_t i = 0; i < block.size(); ++i) {
    block[i] = static_cast<char>('a' + i % 23);
  }
  std::string got;
  std::thread reader([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    char part[4096];
    while (got.size() < block.size()) {
      const ssize_t count = read(ours, part, sizeof part);
      if (count <= 0) break;
      got.append(part, static_cast<std::size_t>(count));
    }
  });
  Failure failure;
  bool written;
  {
    StandardInputFrom output(theirs, STDOUT_FILENO);
    written =
        SystemPlatform().WriteOutput(block.data(), block.size(), &failure);
  }  // the program's end closes, which ends the reader's pipe
  reader.join();
  close(ours);
  EXPECT_TRUE(written) << FailureMessage(failure);
  EXPECT_EQ(FirstDifference(got, block), "");
}

INSTANTIATE_TEST_SUITE_P(PipeAndTerminal, NonBlockingStreamTest,
                         ::testing::Values(NonBlockingCase{"Pipe", false},
                                           NonBlockingCase{"Terminal", true}),
                         [](const auto& info) { return info.param.name; });

// A standard stream and the platform's call that writes all of a block to
// it.
struct Stream {
  const char* name;
  int fd;
  std::function<bool(Platform&, const std::string&)> write_all;
};

void PrintTo(const Stream& stream, std::ostream* os) { *os << stream.name; }

const Stream Streams[] = {
    {"StandardOutput", STDOUT_FILENO,
     [](Platform& platform, const std::string& bytes) {
       Failure failure;
       return platform.WriteOutput(bytes.data(), bytes.size(), &failure);
     }},
    {"StandardError", STDERR_FILENO,
     [](Platform& platform, const std::string& bytes) {
       platform.WriteError(bytes.data(), bytes.size());
       return true;
     }},
};

std::atomic<int> handled_interruptions{0};

void OnInterruption(int) { handled_interruptions.fetch_add(1); }

// While it lives, SIGUSR1 runs OnInterruption without SA_RESTART, so that
// the signal cuts short the system call of the thread it is sent to.
class InterruptingSignal {
 public:
  InterruptingSignal() {
    struct sigaction action = {};
    action.sa_handler = OnInterruption;
    sigemptyset(&action.sa_mask);
    installed_ = sigaction(SIGUSR1, &action, &saved_) == 0;
  }
  ~InterruptingSignal() {
    if (installed_) sigaction(SIGUSR1, &saved_, nullptr);
  }
  InterruptingSignal(const InterruptingSignal&) = delete;
  InterruptingSignal& operator=(const InterruptingSignal&) = delete;

  bool installed() const { return installed_; }

 private:
  struct sigaction saved_ = {};
  bool installed_ = false;
};

// Whether the thread `tid` of this process is held in the system call
// `number`.
bool InSystemCall(pid_t tid, long number) {
  std::ifstream file("/proc/self/task/" + std::to_string(tid) + "/syscall");
  std::string held;
  return file >> held && held == std::to_string(number);
}

// Whether this system shows which system call a thread is held in.
bool SystemCallsShown() {
  std::ifstream probe("/proc/self/syscall");
  std::string line;
  return static_cast<bool>(std::getline(probe, line));
}

// The stream is the writing end of a pipe that nobody reads until the write
// has filled it and been interrupted twice: once with part of the block
// written, which the write returns as a short count, and once with nothing
// written, which fails with EINTR. Then the pipe is read to its end, which
// must be the block exactly once.
class WriteLoopTest : public ::testing::TestWithParam<Stream> {
 protected:
  void SetUp() override {
    if (!SystemCallsShown()) {
      GTEST_SKIP() << "this system does not show a thread's system call";
    }
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    read_end_ = fds[0];
    saved_ = dup(GetParam().fd);
    ASSERT_GE(saved_, 0);
    ASSERT_GE(dup2(fds[1], GetParam().fd), 0);
    close(fds[1]);
    ASSERT_TRUE(signal_.installed());
  }

  void TearDown() override {
    RestoreStream();
    if (read_end_ >= 0) close(read_end_);
  }

  // Puts the stream back, which closes the pipe's writing end.
  void RestoreStream() {
    if (saved_ < 0) return;
    dup2(saved_, GetParam().fd);
    close(saved_);
    saved_ = -1;
  }

  int read_end_ = -1;

 private:
  int saved_ = -1;
  InterruptingSignal signal_;
};

TEST_P(WriteLoopTest, ShortAndInterruptedWritesGoOnWhereTheyStopped) {
  const int capacity = fcntl(read_end_, F_GETPIPE_SZ);
  ASSERT_GT(capacity, 0);
  // One byte more than the pipe holds: the short write leaves exactly one
  // byte to go. The pattern's period does not divide the pipe's size, so
  // that bytes written again from the start differ from those due.
  std::string block(static_cast<std::size_t>(capacity) + 1, '\0');
  for (std::size_t i = 0; i < block.size(); ++i) {
    block[i] = static_cast<char>(i % 251);
  }

  std::atomic<pid_t> tid{0};
  std::atomic<bool> done{false};
  bool written = false;
  std::thread writer([&] {
    tid = gettid();
    written = GetParam().write_all(SystemPlatform(), block);
    done = true;
  });
  const auto pipe_full = [&] {
    int held = 0;
    return ioctl(read_end_, FIONREAD, &held) == 0 && held == capacity;
  };
  // Interrupts the writer and waits until it has handled the signal and is
  // held in a write again, or has given up.
  std::string stuck;
  const auto interrupt = [&](const char* when) {
    if (!stuck.empty()) return;
    const int before = handled_interruptions.load();
    pthread_kill(writer.native_handle(), SIGUSR1);
    if (!WaitUntil([&] {
          return done || (handled_interruptions.load() > before &&
                          InSystemCall(tid.load(), SYS_write));
        })) {
      stuck = when;
    }
  };
  if (!WaitUntil(pipe_full)) stuck = "filling the pipe";
  interrupt("after a short write");
  interrupt("in a write that had written nothing");

  // One byte more than the block is enough to tell; then the reader goes,
  // which ends a writer that would go on for ever.
  std::string received;
  std::thread reader([&] {
    char chunk[65536];
    ssize_t count = 1;
    while (count > 0 && received.size() <= block.size()) {
      count = read(read_end_, chunk,
                   std::min(sizeof chunk, block.size() + 1 - received.size()));
      if (count > 0) received.append(chunk, static_cast<std::size_t>(count));
    }
    close(read_end_);
    read_end_ = -1;
  });
  writer.join();
  RestoreStream();
  reader.join();

  EXPECT_EQ(stuck, "") << "the writer hung";
  EXPECT_TRUE(written);
  EXPECT_EQ(FirstDifference(received, block), "");
}

INSTANTIATE_TEST_SUITE_P(Streams, WriteLoopTest, ::testing::ValuesIn(Streams),
                         [](const auto& info) { return info.param.name; });

// A read of standard input that a signal interrupts before any byte has come
// is made again: the bytes that come later are read, and the interruption
// is no failure.
TEST(ReadLoopTest, AnInterruptedReadIsMadeAgain) {
  if (!SystemCallsShown()) {
    GTEST_SKIP() << "this system does not show a thread's system call";
  }
  const InterruptingSignal signal;
  ASSERT_TRUE(signal.installed());
  int fds[2];
  ASSERT_EQ(pipe(fds), 0);

  char buffer[16];
  std::ptrdiff_t count = 0;
  Failure failure;
  bool interrupted = false;
  {
    StandardInputFrom input(fds[0]);
    std::atomic<pid_t> tid{0};
    std::atomic<bool> done{false};
    std::thread reader([&] {
      tid = gettid();
      count =
          SystemPlatform().Input().ReadInput(buffer, sizeof buffer, &failure);
      done = true;
    });
    const auto reading = [&] {
      return tid.load() != 0 && InSystemCall(tid.load(), SYS_read);
    };
    if (WaitUntil([&] { return done || reading(); }) && !done) {
      const int before = handled_interruptions.load();
      pthread_kill(reader.native_handle(), SIGUSR1);
      // Handled, and then either reading again or given up.
      interrupted = WaitUntil([&] {
        return handled_interruptions.load() > before && (done || reading());
      });
    }
    EXPECT_EQ(write(fds[1], "abc", 3), 3);
    reader.join();
  }
  close(fds[1]);

  EXPECT_TRUE(interrupted) << "the read was never interrupted";
  ASSERT_EQ(count, 3) << FailureMessage(failure);
  EXPECT_EQ(std::string(buffer, 3), "abc");
}

// What a child process that runs `body` exits with: body's result, or -1
// when it was killed, as it is after 20 s in a loop that never ends.
constexpr int CannotBeMade = 77;  // the child could not set up the case
int InChild(const std::function<int()>& body) {
  const pid_t child = fork();
  if (child == 0) {
    alarm(20);
    _exit(body());
  }
  int status = 0;
  if (child < 0 || waitpid(child, &status, 0) != child) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// The system hands back 0 for every write to a standard stream, without an
// error, as some files of special file systems do: the writes must end
// rather than loop, standard output's with a failure.
TEST(StalledWriteTest, AWriteThatTakesNothingEndsTheLoop) {
  const int result = InChild([] {
    sock_filter rules[] = {
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_write, 0, 3),
        // Only the standard streams stall: a sanitizer's runtime writes to
        // descriptors of its own, and must still be able to.
        BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, args[0])),
        BPF_JUMP(BPF_JMP | BPF_JGT | BPF_K, STDERR_FILENO, 1, 0),
        // An "error" of 0: the call returns 0 without writing.
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ERRNO | 0),
        BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
    };
    const sock_fprog program = {sizeof rules / sizeof rules[0], rules};
    if (prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) != 0 ||
        prctl(PR_SET_SECCOMP, SECCOMP_MODE_FILTER, &program) != 0) {
      return CannotBeMade;
    }
    Platform& platform = SystemPlatform();
    platform.WriteError("x", 1);
    // A write that takes nothing sets no errno, so one left by an earlier
    // call must neither be taken for its cause nor, being EINTR, make the
    // write be tried again.
    errno = EINTR;
    Failure failure;
    const bool written = platform.WriteOutput("x", 1, &failure);
    return !written && FailureMessage(failure) == Numbered(EIO) ? 0 : 1;
  });
  if (result == CannotBeMade) GTEST_SKIP() << "no seccomp filter here";
  EXPECT_EQ(result, 0) << "-1: the write looped";
}

// Without /proc the running file cannot be looked up; the report then names
// the file the program was started as, as a user would expect.
TEST(ModuleNameTest, NamesTheProgramAlsoWithoutProc) {
  const std::string name = SystemPlatform().ModuleName();
  EXPECT_EQ(name, "console_tests");
  const int result = InChild([&] {
    // A mount namespace of its own, where an empty /proc hides the real one.
    if (unshare(CLONE_NEWUSER | CLONE_NEWNS) != 0 ||
        mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
        mount("none", "/proc", "tmpfs", 0, nullptr) != 0 ||
        access("/proc/self/exe", F_OK) == 0) {
      return CannotBeMade;
    }
    return SystemPlatform().ModuleName() == name ? 0 : 1;
  });
  if (result == CannotBeMade) GTEST_SKIP() << "/proc cannot be hidden here";
  EXPECT_EQ(result, 0);
}

}  // namespace
}  // namespace console
