// The results.json files of the grading platforms teachers use.

#include <cstdio>

#include "grader/json_text.h"
#include "grader/report.h"

namespace grader {

namespace {

// Keeps four significant digits, not four decimals: 33.3333 becomes 33.33 and 0.66667 becomes
// 0.6667.
std::string Decimal(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

// What a case's test says.
std::string CaseOutput(const CaseTally& tally) {
  std::string out = std::to_string(tally.passed) + " of " +
                    std::to_string(tally.sessions) + " sessions agree";
  // A negative first_failure means that no session of the case failed; 0 is a session number like
  // the others.
  if (tally.first_failure >= 0) {
    out += "; session " + std::to_string(tally.first_failure) + ": " +
           tally.first_message;
  }
  return out;
}

}  // namespace

// A case without sessions counts as full, which avoids dividing by zero. The casts make the
// division a floating-point one: 3 of 4 gives 0.75.
double CaseFraction(const CaseTally& tally) {
  return tally.sessions == 0 ? 1.0
                             : static_cast<double>(tally.passed) /
                                   static_cast<double>(tally.sessions);
}

// Each comparison adds 0 or 1, so cases that got no session are not counted.
int CasesRun(const GradeResult& result) {
  int cases = 0;
  for (const CaseTally& tally : result.cases) cases += tally.sessions > 0;
  return cases;
}

// Splits max_score evenly over the cases that ran: with 100 points and 4 cases each is worth 25,
// and one with 3 of 4 sessions passed earns 18.75. The sum uses unrounded points, so three full
// cases print 33.33 each but a score of 100.
std::string GradescopeReport(const GradeResult& result, double max_score) {
  const double share = max_score / std::max(CasesRun(result), 1);
  double score = 0;
  std::string tests;
  for (const CaseTally& tally : result.cases) {
    // Must skip the same cases as CasesRun does, or the shares would no longer add up to
    // max_score.
    if (tally.sessions == 0) continue;
    const double points = share * CaseFraction(tally);
    score += points;
    tests += std::string(tests.empty() ? "" : ",") +
             "\n    {\"name\": " + JsonString(tally.name) +
             ", \"score\": " + Decimal(points) +
             ", \"max_score\": " + Decimal(share) +
             ", \"output\": " + JsonString(CaseOutput(tally)) +
             ", \"visibility\": \"visible\"}";
  }
  // Colour is off, so Paint puts no terminal sequences into the JSON text.
  return "{\n  \"score\": " + Decimal(score) +
         ",\n  \"output\": " + JsonString(TextReport(result, false)) +
         ",\n  \"visibility\": \"visible\",\n  \"tests\": [" + tests +
         "\n  ]\n}\n";
}

// The score here runs from 0 to 1: two cases at 1 and 0.5 give 0.75. The floor of 1 on the divisor
// matches GradescopeReport, and a run without cases scores 0.
std::string PrairieLearnReport(const GradeResult& result) {
  const int cases = std::max(CasesRun(result), 1);
  double score = 0;
  std::string tests;
  for (const CaseTally& tally : result.cases) {
    if (tally.sessions == 0) continue;
    score += CaseFraction(tally) / cases;
    tests +=
        std::string(tests.empty() ? "" : ",") +
        "\n    {\"name\": " + JsonString(tally.name) +
        ", \"points\": " + Decimal(CaseFraction(tally)) +
        ", \"max_points\": 1, \"output\": " + JsonString(CaseOutput(tally)) +
        "}";
  }
  const std::string message =
      std::to_string(result.passed) + " of " +
      std::to_string(result.settings.sessions) + " sessions agree" +
      (result.failure ? "; " + result.failure->shrunk_explanation.message : "");
  return "{\n  \"gradable\": true,\n  \"score\": " + Decimal(score) +
         ",\n  \"message\": " + JsonString(message) +
         ",\n  \"output\": " + JsonString(TextReport(result, false)) +
         ",\n  \"tests\": [" + tests + "\n  ]\n}\n";
}

// Needs no GradeResult, so it serves when grading gave none. The message takes the shape each
// format's reader expects, and for PrairieLearn it is marked as not gradable.
std::string ErrorReport(Format format, std::string_view message) {
  const std::string text = "hashgrade could not grade: " + std::string(message);
  switch (format) {
    case Format::Gradescope:
      return "{\n  \"score\": 0,\n  \"output\": " + JsonString(text) +
             ",\n  \"tests\": []\n}\n";
    case Format::PrairieLearn:
      return "{\n  \"gradable\": false,\n  \"score\": 0,\n  \"message\": " +
             JsonString(text) + ",\n  \"tests\": []\n}\n";
    case Format::Json:
      return "{\n  \"hashgrade\": 1,\n  \"verdict\": \"error\",\n  "
             "\"message\": " +
             JsonString(text) + "\n}\n";
    // Leaves the switch for the plain text return, which also ends the function for a value
    // outside the enum.
    case Format::Text:
      break;
  }
  return text + "\n";
}

}  // namespace grader
