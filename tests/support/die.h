// Ending a test or benchmark whose own setup failed (a file that cannot be
// written, a fork that is refused): nothing it would go on to measure or
// check could be trusted.

#ifndef TESTS_SUPPORT_DIE_H_
#define TESTS_SUPPORT_DIE_H_

#include <cstdio>
#include <cstdlib>

// Prints `what` and the system's reason for the last failed call, then ends
// the process with status 2. Exit handlers run, so temporary files go.
[[noreturn]] inline void Die(const char* what) {
  std::perror(what);
  std::exit(2);
}

#endif  // TESTS_SUPPORT_DIE_H_
