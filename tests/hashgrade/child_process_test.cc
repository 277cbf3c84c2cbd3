#include <gtest/gtest.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "grader/platform.h"

namespace grader {
namespace {

ChildResult Shell(const std::string& script, const std::string& input = "",
                  ChildLimits limits = {}) {
  return RunChild({{"/bin/sh", "-c", script}, input, limits});
}

// The state of process `pid` ("" when gone), polled until it is gone or a
// zombie that its new parent has still to reap.
std::string StateOnceKilled(const std::string& pid) {
  std::string state;
  for (int i = 0; i < 500; ++i) {
    std::ifstream file("/proc/" + pid + "/stat");
    std::string its_pid, name;
    state.clear();
    if (!(file >> its_pid >> name >> state) || state == "Z") break;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return state;
}

TEST(ChildProcessTest, GivesTheWholeInputThenItsEnd) {
  const ChildResult result = Shell("cat; echo done >&2; exit 3", "a\r\nb");
  EXPECT_EQ(result.end, ChildEnd::Exited);
  EXPECT_EQ(result.exit_status, 3);
  EXPECT_EQ(result.out, "a\r\nb");
  EXPECT_EQ(result.err, "done\n");
  EXPECT_FALSE(result.input_closed_early);
}

TEST(ChildProcessTest, AnInputLargerThanThePipeArrivesWhole) {
  const std::string input(3 << 20, 'z');
  const ChildResult result = Shell("wc -c", input);
  EXPECT_EQ(result.out, std::to_string(input.size()) + "\n");
}

TEST(ChildProcessTest, NamesTheSignalOfACrash) {
  const ChildResult result = Shell("kill -SEGV $$");
  EXPECT_EQ(result.end, ChildEnd::Signalled);
  EXPECT_EQ(result.signal, SIGSEGV);
  EXPECT_EQ(SignalName(SIGSEGV), "SIGSEGV");
}

TEST(ChildProcessTest, AHangIsKilledAtTheLimitWithItsWholeGroup) {
  ChildLimits limits;
  limits.timeout_seconds = 0.3;
  const auto start = std::chrono::steady_clock::now();
  // The background sleep is of the same group; its pid comes out first.
  const ChildResult result = Shell("sleep 30 & echo $!; sleep 30", "", limits);
  const double seconds =
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
          .count();
  EXPECT_EQ(result.end, ChildEnd::TimedOut);
  EXPECT_LT(seconds, 5);
  // Killed: soon gone, or a zombie that its new parent has still to reap.
  const std::string state =
      StateOnceKilled(result.out.substr(0, result.out.find('\n')));
  EXPECT_TRUE(state.empty() || state == "Z") << state;
}

TEST(ChildProcessTest, AForkBombIsStoppedAndItsProcessesKilled) {
  // The system lets the superuser past the limit on processes.
  if (getuid() == 0) GTEST_SKIP() << "the limit binds no superuser";
  ChildLimits limits;
  limits.timeout_seconds = 5;
  limits.processes = 40;
  // Forks sleepers until the system refuses (5000 at most), then tells how
  // many it made and the first one's pid.
  const ChildResult result = Shell(
      "exec python3 -c 'import os, time\n"
      "made = []\n"
      "try:\n"
      "    while len(made) < 5000:\n"
      "        pid = os.fork()\n"
      "        if pid == 0:\n"
      "            time.sleep(30)\n"
      "            os._exit(0)\n"
      "        made.append(pid)\n"
      "except OSError:\n"
      "    pass\n"
      "print(len(made), made[0] if made else 0)'",
      "", limits);
  ASSERT_EQ(result.end, ChildEnd::Exited) << result.err;
  const std::size_t space = result.out.find(' ');
  ASSERT_NE(space, std::string::npos) << result.out;
  const long made = std::stol(result.out.substr(0, space));
  EXPECT_GT(made, 0);
  // Stopped near its allowance (others of the user may end tasks meanwhile).
  EXPECT_LT(made, 40 + 500);
  const std::string first =
      result.out.substr(space + 1, result.out.find('\n') - space - 1);
  const std::string state = StateOnceKilled(first);
  EXPECT_TRUE(state.empty() || state == "Z") << state;
}

TEST(ChildProcessTest, AChildThatEndsLeavingOthersHoldingItsPipesIsSeenToEnd) {
  ChildLimits limits;
  limits.timeout_seconds = 5;
  const ChildResult result = Shell("sleep 30 & echo ok", "", limits);
  EXPECT_EQ(result.end, ChildEnd::Exited);
  EXPECT_EQ(result.out, "ok\n");
  EXPECT_LT(result.seconds, 4);
}

TEST(ChildProcessTest, WhatLeftItsGroupIsEndedWithTheRun) {
  if (!AdoptOrphans()) GTEST_SKIP() << "the system adopts no orphans";
  // A child of a session of its own, which forks a grandchild there and
  // tells both pids; both sleep on after the run.
  const ChildResult result = Shell(
      "exec python3 -c 'import os, time\n"
      "told, tell = os.pipe()\n"
      "if os.fork() == 0:\n"
      "    os.setsid()\n"
      "    grandchild = os.fork()\n"
      "    if grandchild == 0:\n"
      "        time.sleep(30)\n"
      "        os._exit(0)\n"
      "    os.write(tell, b\"%d %d\" % (os.getpid(), grandchild))\n"
      "    time.sleep(30)\n"
      "    os._exit(0)\n"
      "print(os.read(told, 100).decode())'");
  ASSERT_EQ(result.end, ChildEnd::Exited) << result.err;
  std::istringstream pids(result.out);
  std::string child, grandchild;
  ASSERT_TRUE(pids >> child >> grandchild) << result.out;
  // Killed and reaped by the time the run has ended.
  EXPECT_FALSE(std::filesystem::exists("/proc/" + child));
  EXPECT_FALSE(std::filesystem::exists("/proc/" + grandchild));
}

TEST(ChildProcessTest, ASweepLeavesOtherRunsAndTheirGroupsAlone) {
  if (!AdoptOrphans()) GTEST_SKIP() << "the system adopts no orphans";
  // An orphan that the grader is given while its run goes on, in the run's
  // group, writes the run's output, while runs on other threads start,
  // end and sweep. None of those is taken for something left behind.
  std::atomic<bool> done{false};
  std::atomic<int> runs{0}, killed{0};
  std::vector<std::jthread> others;
  for (int i = 0; i < 2; ++i) {
    others.emplace_back([&] {
      while (!done) {
        const ChildResult quick = Shell("exit 0");
        ++runs;
        if (quick.end != ChildEnd::Exited) ++killed;
      }
    });
  }
  ChildLimits limits;
  limits.timeout_seconds = 10;
  const ChildResult result =
      Shell("( (sleep 0.3; echo late) & ); sleep 0.6", "", limits);
  done = true;
  others.clear();
  EXPECT_EQ(result.end, ChildEnd::Exited);
  EXPECT_EQ(result.out, "late\n");
  EXPECT_GT(runs, 0);
  EXPECT_EQ(killed, 0);
}

TEST(ChildProcessTest, EndlessOutputStopsAtTheCap) {
  ChildLimits limits;
  limits.output_cap = 100000;
  const ChildResult result = Shell("yes", "", limits);
  EXPECT_EQ(result.end, ChildEnd::OutputCapped);
  EXPECT_EQ(result.out.size(), limits.output_cap);
}

TEST(ChildProcessTest, EndlessErrorOutputIsKeptToItsCap) {
  ChildLimits limits;
  limits.error_cap = 1000;
  const ChildResult result =
      Shell("head -c 500000 /dev/zero >&2; echo out", "", limits);
  EXPECT_EQ(result.end, ChildEnd::Exited);
  EXPECT_EQ(result.err.size(), 1000u);
  EXPECT_EQ(result.out, "out\n");
}

TEST(ChildProcessTest, TellsAnInputClosedBeforeItsEnd) {
  const ChildResult closed = Shell("exec 0<&-; sleep 0.2; echo x", "4\n");
  EXPECT_TRUE(closed.input_closed_early);
  EXPECT_EQ(closed.out, "x\n");
  // Reading it all, or ending without, is no closing.
  EXPECT_FALSE(
      Shell("cat >/dev/null; exec 0<&-; sleep 0.1", "4\n").input_closed_early);
  EXPECT_FALSE(Shell("exit 0", "4\n").input_closed_early);
}

TEST(ChildProcessTest, RunsInAFreshFolderWithLimits) {
  ChildLimits limits;
  limits.timeout_seconds = 2;
  limits.memory_bytes = 512ull << 20;
  limits.file_size_bytes = 1 << 20;
  limits.processes = 100;
  const ChildResult result = Shell(
      "pwd; ls -A | wc -l; ulimit -t; ulimit -v; ulimit -f; ulimit -c; "
      "grep 'Max processes' /proc/self/limits | tr -s ' ' | cut -d' ' -f3; "
      "touch here",
      "", limits);
  EXPECT_EQ(result.end, ChildEnd::Exited);
  const std::string folder = result.out.substr(0, result.out.find('\n'));
  EXPECT_NE(folder, std::filesystem::current_path().string());
  // The processes' limit: the 100 on top of what the user runs as it
  // starts, this test among them.
  const std::string limited = result.out.substr(folder.size());
  const std::string others = "\n0\n3\n524288\n2048\n0\n";
  ASSERT_EQ(limited.substr(0, others.size()), others);
  const long processes = std::stol(limited.substr(others.size()));
  EXPECT_GT(processes, 100);
  EXPECT_LT(processes, 100 + 1000000);
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(ChildProcessTest, ItsFolderGoesAlsoWhenItLockedItsOwnFolders) {
  const ChildResult result = Shell(
      "pwd; mkdir -p a/b/c; touch a/b/c/f; chmod 0 a/b/c a/b; chmod 500 a");
  const std::string folder = result.out.substr(0, result.out.find('\n'));
  EXPECT_FALSE(std::filesystem::exists(folder));
}

TEST(ChildProcessTest, AFileTooLargeEndsTheChild) {
  ChildLimits limits;
  limits.file_size_bytes = 4096;
  const ChildResult result =
      Shell("exec head -c 100000 /dev/zero > big", "", limits);
  EXPECT_EQ(result.end, ChildEnd::Signalled);
  EXPECT_EQ(result.signal, SIGXFSZ);
}

TEST(ChildProcessTest, AProgramThatCannotStartIsToldWhy) {
  std::filesystem::path missing =
      std::filesystem::temp_directory_path() / "hashgrade-no-such-program";
  const ChildResult result = RunChild({{missing.string()}, "", {}});
  EXPECT_EQ(result.end, ChildEnd::NotStarted);
  EXPECT_EQ(result.start_error, "No such file or directory");
  std::string error;
  EXPECT_TRUE(ResolveCommand({"no-such-program-here"}, &error).empty());
  EXPECT_EQ(error, "cannot find no-such-program-here on the PATH");
}

TEST(ChildProcessTest, ResolvesTheProgramAndFilesNamedRelatively) {
  std::string error;
  const std::vector<std::string> resolved =
      ResolveCommand({"sh", "CMakeCache.txt", "-c", "x"}, &error);
  ASSERT_EQ(resolved.size(), 4u) << error;
  EXPECT_EQ(resolved[0].front(), '/');
  if (std::filesystem::exists("CMakeCache.txt")) {
    EXPECT_EQ(resolved[1],
              (std::filesystem::current_path() / "CMakeCache.txt").string());
  }
  EXPECT_EQ(resolved[2], "-c");
  EXPECT_EQ(resolved[3], "x");
}

}  // namespace
}  // namespace grader
