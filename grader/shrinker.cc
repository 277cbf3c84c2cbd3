#include "grader/shrinker.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <vector>

#include "grader/parallel.h"

namespace grader {

namespace {

using Clock = std::chrono::steady_clock;

class Search {
 public:
  Search(const StillFails& still_fails, const ShrinkBudget& budget)
      : still_fails_(still_fails),
        budget_(budget),
        deadline_(Clock::now() +
                  std::chrono::duration_cast<Clock::duration>(
                      std::chrono::duration<double>(budget.max_seconds))) {}

  // The first of `candidates` that still fails, trying them in batches of
  // `jobs` (the earliest in the list wins, whichever finished first), or
  // none. Stops when the budget runs out.
  std::optional<Session> FirstFailing(const std::vector<Session>& candidates) {
    const int jobs = std::max(budget_.jobs, 1);
    for (std::size_t begin = 0; begin < candidates.size(); begin += jobs) {
      if (Spent()) return std::nullopt;
      const int batch = static_cast<int>(std::min<std::size_t>(
          {static_cast<std::size_t>(jobs), candidates.size() - begin,
           static_cast<std::size_t>(budget_.max_runs - runs)}));
      std::vector<char> fails(batch, 0);
      ParallelFor(batch, jobs, [&](int i) {
        fails[i] = still_fails_(candidates[begin + i]) ? 1 : 0;
      });
      // Counted as if tried one after another: the runs after the first
      // that fails were only tried ahead, so that the count and the result
      // are the same whatever the jobs.
      for (int i = 0; i < batch; ++i) {
        if (fails[i]) {
          runs += i + 1;
          return candidates[begin + i];
        }
      }
      runs += batch;
    }
    return std::nullopt;
  }

  bool Spent() {
    if (runs >= budget_.max_runs || Clock::now() >= deadline_) {
      cut_short = true;
      return true;
    }
    return false;
  }

  int runs = 0;
  bool cut_short = false;

 private:
  const StillFails& still_fails_;
  ShrinkBudget budget_;
  Clock::time_point deadline_;
};

Session WithLines(const Session& model, std::vector<SessionLine> lines,
                  const std::optional<SessionLine>& last) {
  Session session;
  session.case_name = model.case_name;
  session.lines = std::move(lines);
  if (last) session.lines.push_back(*last);
  return session;
}

}  // namespace

ShrinkResult Shrink(const Session& failing, const StillFails& still_fails,
                    bool keep_last, const ShrinkBudget& budget) {
  Search search(still_fails, budget);
  std::vector<SessionLine> lines = failing.lines;
  std::optional<SessionLine> last;
  if (keep_last && !lines.empty()) {
    last = lines.back();
    lines.pop_back();
  }
  Session best = failing;

  // Delta debugging: remove one of n chunks of the lines at a time, with n
  // growing when no chunk can go, shrinking back when one could.
  std::size_t chunks = 2;
  while (!lines.empty() && !search.Spent()) {
    if (chunks > lines.size()) chunks = lines.size();
    std::vector<Session> candidates;
    if (chunks == 2 || lines.size() == 1) {
      candidates.push_back(WithLines(failing, {}, last));
    }
    const std::size_t size = (lines.size() + chunks - 1) / chunks;
    for (std::size_t begin = 0; begin < lines.size(); begin += size) {
      std::vector<SessionLine> rest(lines.begin(), lines.begin() + begin);
      rest.insert(rest.end(),
                  lines.begin() + std::min(begin + size, lines.size()),
                  lines.end());
      candidates.push_back(WithLines(failing, std::move(rest), last));
    }
    if (const auto smaller = search.FirstFailing(candidates)) {
      best = *smaller;
      lines = best.lines;
      if (last) lines.pop_back();
      chunks = std::max<std::size_t>(chunks - 1, 2);
      continue;
    }
    if (chunks >= lines.size()) break;
    chunks = std::min(chunks * 2, lines.size());
  }

  // Shorter texts: each line cut to a fraction of its length, the shortest
  // that still fails kept, until none is shorter.
  for (std::size_t i = 0; i < lines.size() && !search.Spent(); ++i) {
    while (!lines[i].text.empty() && !search.Spent()) {
      const std::size_t length = lines[i].text.size();
      std::vector<Session> candidates;
      std::size_t previous = length;
      for (std::size_t eighth = 0; eighth < 8; ++eighth) {
        std::size_t cut = length * eighth / 8;
        // Never inside a character of several bytes (UTF-8).
        while (cut > 0 && (lines[i].text[cut] & 0xC0) == 0x80) --cut;
        if (cut == previous || cut >= length) continue;
        previous = cut;
        std::vector<SessionLine> shorter = lines;
        shorter[i].text.resize(cut);
        candidates.push_back(WithLines(failing, std::move(shorter), last));
      }
      const auto smaller = search.FirstFailing(candidates);
      if (!smaller) break;
      best = *smaller;
      lines = best.lines;
      if (last) lines.pop_back();
    }
  }
  return {best, search.runs, search.cut_short};
}

}  // namespace grader
