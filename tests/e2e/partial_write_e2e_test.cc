// The built programs writing to a terminal that takes only part of a write.
// A terminal that nobody reads fills up and holds the program in a write;
// stopping the program there (Ctrl+Z) and letting it go on (fg) ends that
// write early with part of it written. The screen must still show every
// byte once, in order.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/ioctl.h>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdint>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <tuple>

#include "tests/e2e/child_process.h"
#include "tests/e2e/expected_output.h"
#include "tests/e2e/programs.h"
#include "tests/e2e/pseudo_terminal.h"
#include "tests/support/first_difference.h"
#include "tests/support/wait_until.h"

namespace {

// What the reading side of a terminal holds; beyond it, written bytes wait
// in the terminal's own buffers until those are full too.
constexpr int ReadingSideRoom = 4095;

// A pseudo-terminal in raw mode, which passes bytes unchanged, with nobody
// reading it yet.
class Terminal {
 public:
  Terminal() {
    slave_ = open(pty_.slave_name().c_str(), O_RDWR | O_NOCTTY);
    termios mode;
    if (slave_ < 0 || tcgetattr(slave_, &mode) != 0) return;
    cfmakeraw(&mode);
    tcsetattr(slave_, TCSANOW, &mode);
  }
  ~Terminal() { CloseSlave(); }
  Terminal(const Terminal&) = delete;
  Terminal& operator=(const Terminal&) = delete;

  int slave() const { return slave_; }
  // Once the program has its own, so that the screen ends with the program.
  void CloseSlave() {
    if (slave_ >= 0) close(slave_);
    slave_ = -1;
  }

  // Writes single bytes until `most` are written or the terminal takes no
  // more; returns how many it took. One byte at a time fills the terminal's
  // buffers whole, so that a terminal filled to n bytes short of full takes
  // exactly n more.
  std::size_t Fill(std::size_t most) {
    fcntl(slave_, F_SETFL, fcntl(slave_, F_GETFL) | O_NONBLOCK);
    std::size_t count = 0;
    WaitUntil([&] {
      while (count < most && write(slave_, ".", 1) == 1) ++count;
      // The terminal hands bytes to its reading side a little later: it is
      // full only when that side is full too.
      int held = 0;
      return count == most || errno != EAGAIN ||
             (ioctl(pty_.master(), FIONREAD, &held) == 0 &&
              held >= ReadingSideRoom);
    });
    fcntl(slave_, F_SETFL, fcntl(slave_, F_GETFL) & ~O_NONBLOCK);
    return count;
  }

  // Everything shown until the program has closed the terminal; sets
  // `*hangs` when two minutes pass without a byte.
  std::string ReadToEnd(bool* hangs) {
    std::string shown = pty_.Read(SIZE_MAX, 120'000);
    *hangs = !pty_.closed();
    return shown;
  }

 private:
  PseudoTerminal pty_;
  int slave_ = -1;
};

// Whether process `pid` is held in a write(2) to descriptor `fd`.
bool BlockedInWrite(pid_t pid, int fd) {
  std::ifstream file("/proc/" + std::to_string(pid) + "/syscall");
  std::string number, first_argument;
  std::ostringstream expected_fd;
  expected_fd << "0x" << std::hex << fd;
  return file >> number >> first_argument &&
         number == std::to_string(SYS_write) &&
         first_argument == expected_fd.str();
}

// Whether process `pid` has ended and waits to be reaped.
bool Ended(pid_t pid) {
  std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
  std::string number, name, state;
  return !(stat >> number >> name >> state) || state == "Z";
}

// A memory file holding `bytes`, read from its start: input from a file.
int InputFile(const std::string& bytes) {
  const int fd = memfd_create("input", 0);
  if (fd >= 0 && write(fd, bytes.data(), bytes.size()) ==
                     static_cast<ssize_t>(bytes.size())) {
    lseek(fd, 0, SEEK_SET);
  }
  return fd;
}

struct Run {
  const char* name;
  std::function<std::string(const Program&)> input;
  bool input_is_a_directory;
  int terminal_fd;  // the standard stream that is the terminal; the other
                    // of output and error goes to /dev/null
  // Leave the terminal this many bytes short of full before the program
  // starts, or let the program fill it.
  std::function<std::optional<std::size_t>(const Program&)> room;
  std::function<std::string(const Program&)> shown;  // after the filling
  int status;
};

void PrintTo(const Run& run, std::ostream* os) { *os << run.name; }

// The first line of the menu: the program's first write to a terminal.
std::string FirstLine(const Program& program) {
  return program.menu->substr(0, program.menu->find('\n') + 1);
}

std::string ReportOfAFailedRead(const Program& program) {
  return "Exception EInOutError in module " + program.module +
         " at 00401020.\r\nI/O error " + std::to_string(EISDIR) + ".\r\n\r\n";
}

const Run Runs[] = {
    // 800 listings, far more than the terminal holds: the program fills it
    // and is stopped in the write that did not fit.
    {"OutputFilledByTheProgram",
     [](const Program&) { return Repeat("3\n", 800) + "4\n"; }, false,
     STDOUT_FILENO, [](const Program&) { return std::nullopt; },
     [](const Program& program) {
       return *program.menu +
              Repeat("Enter command: " + FreshListing(program), 800) +
              "Enter command: ";
     },
     0},
    // The first line finds room for all but its last byte.
    {"OutputOneByteShort", [](const Program&) { return "4\n"; }, false,
     STDOUT_FILENO,
     [](const Program& program) {
       return std::optional(FirstLine(program).size() - 1);
     },
     [](const Program& program) { return *program.menu + "Enter command: "; },
     0},
    // The report of a failed read finds room for all but its last byte.
    {"ErrorOneByteShort", nullptr, true, STDERR_FILENO,
     [](const Program& program) {
       return std::optional(ReportOfAFailedRead(program).size() - 1);
     },
     ReportOfAFailedRead, 1},
    // The report of a failed read finds room for its first byte only.
    {"ErrorRoomForOneByte", nullptr, true, STDERR_FILENO,
     [](const Program&) { return std::optional<std::size_t>(1); },
     ReportOfAFailedRead, 1},
};

class PartialWriteTest
    : public ::testing::TestWithParam<std::tuple<Program, Run>> {};

TEST_P(PartialWriteTest, StoppedInAWriteShowsEveryByteOnce) {
  const auto& [program, run] = GetParam();
  // Under Wine or Node the writes are those of the program's host, which
  // the terminal cannot hold the program in alone.
  if (Tested().system != TargetSystem::Posix) {
    GTEST_SKIP() << "the program runs inside another program here";
  }
  Terminal terminal;
  ASSERT_GE(terminal.slave(), 0) << "no pseudo-terminal";
  std::string filler;
  if (const std::optional<std::size_t> room = run.room(program)) {
    Terminal measure;
    const std::size_t capacity = measure.Fill(SIZE_MAX);
    ASSERT_GT(capacity, *room);
    filler.assign(terminal.Fill(capacity - *room), '.');
  }
  const int input = run.input_is_a_directory ? open("/", O_RDONLY | O_DIRECTORY)
                                             : InputFile(run.input(program));
  const int elsewhere = open("/dev/null", O_WRONLY);
  ASSERT_GE(input, 0);
  ASSERT_GE(elsewhere, 0);
  const std::string& path = program.path;
  const int on_terminal = run.terminal_fd;
  const int slave = terminal.slave();
  ChildProcess child([&] {
    dup2(input, STDIN_FILENO);
    dup2(on_terminal == STDOUT_FILENO ? slave : elsewhere, STDOUT_FILENO);
    dup2(on_terminal == STDERR_FILENO ? slave : elsewhere, STDERR_FILENO);
    closefrom(3);
    execl(path.c_str(), path.c_str(), static_cast<char*>(nullptr));
  });
  close(input);
  close(elsewhere);
  terminal.CloseSlave();

  // A program that found room for all it wrote was never held, and the
  // screen is checked all the same.
  WaitUntil([&] {
    return BlockedInWrite(child.pid(), on_terminal) || Ended(child.pid());
  });
  child.StopAndContinue();
  bool hangs = false;
  const std::string shown = terminal.ReadToEnd(&hangs);
  EXPECT_FALSE(hangs) << "the program shows nothing more and does not end";
  if (hangs) child.Kill();
  const int status = child.Wait();

  EXPECT_EQ(FirstDifference(shown, filler + run.shown(program)), "");
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), run.status);
}

INSTANTIATE_TEST_SUITE_P(Terminals, PartialWriteTest, EveryProgramWith(Runs),
                         ProgramAndRowName);

}  // namespace
