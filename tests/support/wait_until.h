// Waiting in a test for something another process or thread brings about,
// without a fixed sleep that a loaded machine could outlast.

#ifndef TESTS_SUPPORT_WAIT_UNTIL_H_
#define TESTS_SUPPORT_WAIT_UNTIL_H_

#include <chrono>
#include <functional>
#include <thread>

// Returns true once `ready` holds, false if it still does not after a
// minute. Only a hang takes that long.
inline bool WaitUntil(const std::function<bool()>& ready) {
  const auto deadline =
      std::chrono::steady_clock::now() + std::chrono::minutes(1);
  while (!ready()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return true;
}

#endif  // TESTS_SUPPORT_WAIT_UNTIL_H_
