// Shrinking a failing session to a short one that still fails the same
// way: delta debugging over its lines, then shorter texts, within a bounded
// number of runs and time.

#ifndef GRADER_SHRINKER_H_
#define GRADER_SHRINKER_H_

#include <functional>

#include "grader/session.h"

namespace grader {

// Whether a candidate session still fails the way the first one did. Must
// be safe to call from several threads at once.
using StillFails = std::function<bool(const Session&)>;

struct ShrinkBudget {
  int max_runs = 400;       // candidates tried at most, counted in order
  double max_seconds = 20;  // wall time at most
  int jobs = 1;             // candidates tried at once
};

struct ShrinkResult {
  Session session;  // the shortest failing session found
  int runs = 0;     // candidates tried, as one after another would try them
  bool cut_short = false;  // the budget ran out before the end
};

// Shrinks `failing`, which `still_fails`. With `keep_last`, its last line
// (the exit command) stays in every candidate.
ShrinkResult Shrink(const Session& failing, const StillFails& still_fails,
                    bool keep_last, const ShrinkBudget& budget);

}  // namespace grader

#endif  // GRADER_SHRINKER_H_
