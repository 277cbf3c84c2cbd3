/*
 * Checks that Shrink reduces a failing session to a small one that still fails. Each test replaces
 * the real grading with a predicate that says whether a candidate fails, so the smallest answer is
 * known beforehand. The limits in braces start with the number of predicate runs allowed and end
 * with the number of jobs.
 */
#include "grader/shrinker.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>

namespace grader {
namespace {

// Gives count lines plus the exit command "4", so Numbered(50) has 51.
Session Numbered(int count) {
  Session session;
  for (int i = 0; i < count; ++i) {
    session.lines.push_back({"line" + std::to_string(i), LineEnd::Lf});
  }
  session.lines.push_back({"4", LineEnd::Lf});
  return session;
}

bool Has(const Session& session, const std::string& text) {
  for (const SessionLine& line : session.lines) {
    if (line.text == text) return true;
  }
  return false;
}

TEST(ShrinkerTest, KeepsOnlyTheLinesThatMatterAndTheExit) {
  const StillFails fails = [](const Session& s) {
    return Has(s, "line7") && Has(s, "line31") && Has(s, "4");
  };
  // One job and four must both come down to line7, line31 and the exit.
  for (int jobs : {1, 4}) {
    const ShrinkResult result =
        Shrink(Numbered(50), fails, true, {400, 20, jobs});
    ASSERT_EQ(result.session.lines.size(), 3u);
    EXPECT_EQ(result.session.lines[0].text.substr(0, 1), "l");
    EXPECT_EQ(result.session.lines.back().text, "4");
    EXPECT_FALSE(result.cut_short);
  }
}

TEST(ShrinkerTest, ShortensTextsToWhatStillFails) {
  Session session;
  session.lines = {{"0", LineEnd::CrLf},
                   {std::string(70000, 'x'), LineEnd::CrLf},
                   {"4", LineEnd::CrLf}};
  // The predicate ignores "4", so that line survives only because Shrink is told to keep the exit.
  const StillFails fails = [](const Session& s) {
    for (const SessionLine& line : s.lines) {
      if (line.text.size() >= 300) return true;
    }
    return false;
  };
  const ShrinkResult result = Shrink(session, fails, true, {400, 20, 2});
  ASSERT_EQ(result.session.lines.size(), 2u);
  EXPECT_GE(result.session.lines[0].text.size(), 300u);
  // The text need not reach the minimum of 300 bytes, only come near it.
  EXPECT_LT(result.session.lines[0].text.size(), 400u);
  EXPECT_EQ(result.session.lines[1].text, "4");
}

TEST(ShrinkerTest, NeverCutsACharacterOfSeveralBytes) {
  Session session;
  session.lines = {{"\xD0\xB6\xD0\xB6\xD0\xB6", LineEnd::Lf}};
  // Any even length passes, so the middle bytes B6 D0 would too; only whole characters lead to the
  // expected text.
  const StillFails fails = [](const Session& s) {
    return !s.lines.empty() && !s.lines[0].text.empty() &&
           (s.lines[0].text.size() % 2 == 0);
  };
  const ShrinkResult result = Shrink(session, fails, false, {400, 20, 1});
  EXPECT_EQ(result.session.lines[0].text, "\xD0\xB6");
}

TEST(ShrinkerTest, StopsAtItsBudgetOfRuns) {
  std::atomic<int> calls{0};
  const StillFails fails = [&](const Session& s) {
    ++calls;
    return s.lines.size() > 1;  // any line but the exit keeps it failing
  };
  const ShrinkResult result = Shrink(Numbered(500), fails, true, {5, 20, 1});
  EXPECT_EQ(result.runs, 5);
  EXPECT_EQ(calls.load(), 5);
  EXPECT_TRUE(result.cut_short);
}

}  // namespace
}  // namespace grader
