// Work spread over threads.

#ifndef GRADER_PARALLEL_H_
#define GRADER_PARALLEL_H_

#include <algorithm>
#include <atomic>
#include <functional>
#include <thread>
#include <vector>

namespace grader {

// Calls `work(i)` for every i from 0 to `count` - 1, on up to `jobs`
// threads at once, and returns when all calls have.
inline void ParallelFor(int count, int jobs,
                        const std::function<void(int)>& work) {
  const int threads = std::clamp(jobs, 1, std::max(count, 1));
  if (threads == 1) {
    for (int i = 0; i < count; ++i) work(i);
    return;
  }
  std::atomic<int> next{0};
  std::vector<std::jthread> pool;
  for (int t = 0; t < threads; ++t) {
    pool.emplace_back([&] {
      for (int i = next++; i < count; i = next++) work(i);
    });
  }
}

}  // namespace grader

#endif  // GRADER_PARALLEL_H_
