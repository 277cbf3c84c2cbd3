#include "bench/measured_run.h"

#include <fcntl.h>
#include <sys/personality.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "tests/support/die.h"

RunFigures RunMeasured(const std::vector<std::string>& command,
                       const std::string& input_path,
                       const std::string& output_path) {
  // Everything the child needs is prepared before fork, so that the child
  // only rearranges descriptors and execs.
  std::vector<char*> argv;
  for (const std::string& word : command) {
    argv.push_back(const_cast<char*>(word.c_str()));
  }
  argv.push_back(nullptr);
  const int input = open(input_path.c_str(), O_RDONLY | O_CLOEXEC);
  if (input < 0) Die(input_path.c_str());
  const int output =
      open(output_path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (output < 0) Die(output_path.c_str());
  // The output of earlier runs goes to disk now, not while this one runs.
  sync();

  const auto start = std::chrono::steady_clock::now();
  const pid_t child = fork();
  if (child < 0) Die("fork");
  if (child == 0) {
    // Without address-space randomisation the same run touches the same
    // pages every time, so that peaks can be compared to the page.
    personality(ADDR_NO_RANDOMIZE);
    if (dup2(input, STDIN_FILENO) < 0 || dup2(output, STDOUT_FILENO) < 0) {
      _exit(126);
    }
    execvp(argv[0], argv.data());
    _exit(127);
  }
  close(input);
  close(output);

  int wait_status = 0;
  struct rusage usage;
  while (wait4(child, &wait_status, 0, &usage) < 0) {
    if (errno != EINTR) Die("wait4");
  }
  const auto end = std::chrono::steady_clock::now();

  RunFigures figures;
  figures.seconds = std::chrono::duration<double>(end - start).count();
  figures.processor_seconds =
      static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
      static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) /
          1e6;
  figures.peak_kib = usage.ru_maxrss;
  figures.status = WIFEXITED(wait_status) ? WEXITSTATUS(wait_status) : -1;
  if (figures.status == 127 || figures.status == 126) {
    std::fprintf(stderr, "process_bench: could not run %s\n", argv[0]);
    std::exit(2);
  }
  return figures;
}
