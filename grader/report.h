// The reports of a grading, one per format.

#ifndef GRADER_REPORT_H_
#define GRADER_REPORT_H_

#include <string>
#include <string_view>

#include "grader/grading.h"

namespace grader {

enum class Format { Text, Json, Gradescope, PrairieLearn };

// For the person at the terminal: the first failure, explained and shrunk,
// then the tally. `colour` marks the verdicts with ANSI colours.
std::string TextReport(const GradeResult& result, bool colour);

// The JSON report (docs/grading.md).
std::string JsonReport(const GradeResult& result);

// Gradescope's results.json: the points of each case, which share
// `max_score`, and the text report as the output.
std::string GradescopeReport(const GradeResult& result, double max_score);

// PrairieLearn's results.json: a score from 0 to 1, shared by the cases.
std::string PrairieLearnReport(const GradeResult& result);

// The report, in `format`, of a grading that could not be done.
std::string ErrorReport(Format format, std::string_view message);

// The share of each case in a whole pass: the fraction of its sessions
// that agree, over the cases that had sessions.
double CaseFraction(const CaseTally& tally);
int CasesRun(const GradeResult& result);

}  // namespace grader

#endif  // GRADER_REPORT_H_
