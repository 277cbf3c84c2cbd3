// The runner itself: a program that hangs is killed together with every
// process it started, so that no test leaves one running.

#include "tests/e2e/process_runner.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <signal.h>

#include <cerrno>
#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

namespace {

// Whether process `pid` ends within a minute: is gone, or is a zombie that
// waits to be reaped by whoever inherited it. A killed process ends as soon
// as it next runs, which on a loaded machine takes a moment.
bool Ends(pid_t pid) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::minutes(1);
  for (;;) {
    std::ifstream stat("/proc/" + std::to_string(pid) + "/stat");
    std::string number, name, state;
    if (!(stat >> number >> name >> state) || state == "Z") return true;
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
}

TEST(ProcessRunnerTest, AProgramThatHangsIsKilledWithWhatItStarted) {
  ProcessSetup setup;
  // A shell that starts another process, tells both numbers and waits.
  setup.command = {"/bin/sh", "-c", "sleep 1000 & echo $$ $!; wait"};
  // Long enough for the shell to start and tell them on a loaded machine.
  setup.patience = std::chrono::seconds(5);
  ProcessResult result;
  EXPECT_NONFATAL_FAILURE(result = RunProcess(setup), "shows no sign of life");

  pid_t shell = 0;
  pid_t started = 0;
  std::istringstream(result.out) >> shell >> started;
  ASSERT_GT(shell, 0);
  ASSERT_GT(started, 0);
  EXPECT_EQ(result.signal, SIGKILL);
  EXPECT_TRUE(Ends(shell));
  EXPECT_TRUE(Ends(started));
}

}  // namespace
