/*
 * Builds the grader's own JSON report by appending to a string, with the layout and commas written
 * by hand. JsonReport writes the settings and tallies of a run and hands a failing run to Failure,
 * which writes the nested object. Free text goes through JsonString, while numbers, true, false
 * and null are written bare. A missing value still gets its key, as null or an empty array, so
 * both functions write the same keys each time.
 */
#include <cstdint>

#include "grader/json_text.h"
#include "grader/report.h"

namespace grader {

namespace {

// Takes the shown form of each line and leaves out its number. No lines give "[]", the same as a
// missing difference does in Failure.
std::string Lines(const std::vector<ContextLine>& lines) {
  std::string out = "[";
  for (std::size_t i = 0; i < lines.size(); ++i) {
    out += (i > 0 ? ", " : "") + JsonString(lines[i].shown);
  }
  return out + "]";
}

std::string Number(std::size_t value) { return std::to_string(value); }

std::string Failure(const FailureReport& failure) {
  // The shrunk session is the one explained: it is short, and it fails the
  // way the first failing session did.
  const SessionRun& run = failure.shrunk;
  const Explanation& explanation = failure.shrunk_explanation;
  const std::optional<Difference>& d = explanation.difference;
  const std::optional<Diagnosis>& diagnosis = explanation.diagnosis;
  std::string out = "{\n";
  out += "    \"session\": " + std::to_string(failure.index) + ",\n";
  // The session number and case name belong to the session as it first failed, before shrinking;
  // the kind, message and outputs below are those of the shrunk run.
  out += "    \"case\": " + JsonString(failure.run.session.case_name) + ",\n";
  out += "    \"kind\": " + JsonString(KindId(run.judgement.kind)) + ",\n";
  out += "    \"message\": " + JsonString(explanation.message) + ",\n";
  out += "    \"diagnosis_id\": " +
         (diagnosis ? JsonString(diagnosis->id) : "null") + ",\n";
  out += "    \"diagnosis\": " +
         (diagnosis ? JsonString(diagnosis->sentence) : "null") + ",\n";
  out += "    \"offset\": " + (d ? Number(d->expected_offset) : "null") + ",\n";
  out += "    \"line\": " + (d ? Number(d->line) : "null") + ",\n";
  out += "    \"column\": " + (d ? Number(d->column) : "null") + ",\n";
  out +=
      "    \"expected_context\": " + (d ? Lines(d->expected_context) : "[]") +
      ",\n";
  out += "    \"actual_context\": " + (d ? Lines(d->actual_context) : "[]") +
         ",\n";
  // At most one of exit_status and signal holds a number: an end that is neither Exited nor
  // Signalled leaves both null.
  const bool exited = run.actual.end == ChildEnd::Exited;
  out += "    \"exit_status\": " +
         (exited ? std::to_string(run.actual.exit_status) : "null") + ",\n";
  out +=
      "    \"signal\": " +
      (run.actual.end == ChildEnd::Signalled ? std::to_string(run.actual.signal)
                                             : "null") +
      ",\n";
  out += "    \"stderr\": " + JsonString(run.actual.err) + ",\n";
  out += "    \"stdout\": " + JsonString(run.actual.out) + ",\n";
  out += "    \"shrunk\": {\n      \"lines\": [";
  for (std::size_t i = 0; i < run.session.lines.size(); ++i) {
    out += (i > 0 ? ", " : "") + JsonString(run.session.lines[i].text);
  }
  out += "],\n      \"runs\": " + std::to_string(failure.shrink_runs) + ",\n";
  // Two literals cannot be joined with +, so the chosen word is made a std::string first.
  out += "      \"cut_short\": " +
         std::string(failure.shrink_cut_short ? "true" : "false") + ",\n";
  out += "      \"link\": " + JsonString(failure.link) + "\n    }\n  }";
  return out;
}

}  // namespace

std::string JsonReport(const GradeResult& result) {
  const GradeSettings& settings = result.settings;
  std::string out = "{\n  \"hashgrade\": 1,\n";
  out += "  \"program\": " + JsonString(ProgramName(settings.program)) + ",\n";
  out += "  \"command\": [";
  for (std::size_t i = 0; i < settings.given_command.size(); ++i) {
    out += (i > 0 ? ", " : "") + JsonString(settings.given_command[i]);
  }
  out += "],\n";
  // The seed is quoted because many JSON readers hold numbers as doubles, which are exact only up
  // to 2^53.
  out += "  \"seed\": \"" + std::to_string(settings.seed) + "\",\n";
  out += "  \"sessions\": " + std::to_string(settings.sessions) + ",\n";
  out += "  \"passed\": " + std::to_string(result.passed) + ",\n";
  out += "  \"lenient\": " + std::string(settings.lenient ? "true" : "false") +
         ",\n";
  out += "  \"verdict\": \"" +
         std::string(result.failure ? "differs" : "agrees") + "\",\n";
  out += "  \"failure\": " +
         (result.failure ? Failure(*result.failure) : std::string("null")) +
         ",\n";
  out += "  \"cases\": [";
  for (std::size_t i = 0; i < result.cases.size(); ++i) {
    const CaseTally& tally = result.cases[i];
    // The comma goes before each entry but the first, since JSON allows none after the last.
    out += std::string(i > 0 ? "," : "") +
           "\n    {\"name\": " + JsonString(tally.name) +
           ", \"sessions\": " + std::to_string(tally.sessions) +
           ", \"passed\": " + std::to_string(tally.passed) + "}";
  }
  out += "\n  ]\n}\n";
  return out;
}

}  // namespace grader
