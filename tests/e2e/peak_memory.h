// The most memory a running process has held at once, as Linux shows it.

#ifndef TESTS_E2E_PEAK_MEMORY_H_
#define TESTS_E2E_PEAK_MEMORY_H_

#include <sys/types.h>

#include <fstream>
#include <string>

// The most memory the process `pid` has held at once since it started its
// program (VmHWM), or 0 when that cannot be read.
inline long PeakMemoryKib(pid_t pid) {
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

#endif  // TESTS_E2E_PEAK_MEMORY_H_
