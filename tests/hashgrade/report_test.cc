/*
 * Checks what a grading result looks like once written out: JSON strings, replay links, and the
 * text, JSON, Gradescope and PrairieLearn reports. The report tests share one hand-built result
 * from Failed, so a value changed there must be changed in the strings they search for. Reports
 * are searched for fragments rather than compared whole, which leaves their layout free to change;
 * links and encoded strings are mostly compared exactly.
 */
#include "grader/report.h"

#include <gtest/gtest.h>

#include <string>

#include "grader/json_text.h"
#include "grader/replay_link.h"

namespace grader {
namespace {

TEST(JsonTextTest, AnyBytesMakeValidJson) {
  EXPECT_EQ(JsonString("a\"b\\c\r\n\t"), "\"a\\\"b\\\\c\\r\\n\\t\"");
  EXPECT_EQ(JsonString("\x1A"), "\"\\u001A\"");
  EXPECT_EQ(JsonString("\xC3\xA9\xF0\x9F\x98\x80"),
            "\"\xC3\xA9\xF0\x9F\x98\x80\"");
  // No UTF-8: a lone continuation byte, a cut sequence, an overlong form.
  EXPECT_EQ(JsonString("\xA9"), "\"\\u00A9\"");
  EXPECT_EQ(JsonString("\xC3"), "\"\\u00C3\"");
  EXPECT_EQ(JsonString("\xC0\xAF"), "\"\\u00C0\\u00AF\"");
  EXPECT_EQ(JsonString("</script>"), "\"</script>\"");
}

TEST(ReplayLinkTest, CarriesTheLinesTheInputAndTheOutputEncoded) {
  Session session;
  // The script part joins the texts with a line feed whatever their ends were, and adds none after
  // the last. The input part keeps the exact bytes, so the first line is 0%0A in one and 0%0D%0A
  // in the other.
  session.lines = {{"0", LineEnd::CrLf},
                   {"a\rb&c", LineEnd::CrLf},
                   {"\xC3\xA9\x1A", LineEnd::Lf},
                   {"4", LineEnd::None}};
  // The input says what the lines cannot: each line's own end, the lone
  // carriage return, and the last line's lack of one.
  EXPECT_EQ(ReplayLink("https://x.org/hash/index.html", Program::ProbeHash,
                       session, "1\r\n<b>"),
            "https://x.org/hash/index.html?program=probehash"
            "#script=0%0Aa%0Db%26c%0A%C3%A9%1A%0A4"
            "&input=0%0D%0Aa%0Db%26c%0D%0A%C3%A9%1A%0A4"
            "&output=1%0D%0A%3Cb%3E");
  // A space must become %20 and a plus sign %2B, because form decoding would read a bare plus as a
  // space.
  EXPECT_EQ(PercentEncode("-_.!~*'()Az09 #%+"), "-_.!~*'()Az09%20%23%25%2B");
  // A page with a query of its own keeps it.
  EXPECT_EQ(ReplayLink("p.html?lang=en#old", Program::DirectHash, session, "")
                .substr(0, 35),
            "p.html?lang=en&program=directhash#s");
}

TEST(ReplayLinkTest, ALongOutputIsCutAndSaysSo) {
  Session session;
  session.lines = {{"4", LineEnd::Lf}};
  // The letter y occurs nowhere else in this link, so counting it counts the output bytes kept.
  // The 10000 bytes must stay above LinkOutputBytes, or nothing would be cut.
  const std::string link = ReplayLink("index.html", Program::DirectHash,
                                      session, std::string(10000, 'y'));
  EXPECT_EQ(link.substr(link.size() - 6), "&cut=1");
  EXPECT_EQ(std::count(link.begin(), link.end(), 'y'),
            static_cast<long>(LinkOutputBytes));
}

GradeResult Failed() {
  GradeResult result;
  result.settings.program = Program::DirectHash;
  result.settings.given_command = {"/bin/student", "x"};
  result.settings.seed = 77;
  result.settings.sessions = 3;
  result.passed = 2;
  // The counts add up to the totals above: 2 + 1 + 0 sessions and 2 + 0 + 0 passed. The last case
  // never ran, which the score tests rely on.
  result.cases = {{"commands", 2, 2, -1, ""},
                  {"conflict-cancel", 1, 0, 1, "the output differs"},
                  {"mixed", 0, 0, -1, ""}};
  FailureReport& failure = result.failure.emplace();
  failure.index = 1;
  failure.run.session.case_name = "conflict-cancel";
  // The lines to type come from the shrunk session; the original run is given only a case name.
  failure.shrunk.session.lines = {{"4", LineEnd::CrLf}};
  failure.shrunk.judgement.kind = FailureKind::Output;
  failure.shrunk.actual.end = ChildEnd::Exited;
  failure.shrunk.actual.err = "oops\xFF";
  failure.shrunk_explanation.message = "the output differs from this program's";
  failure.shrunk_explanation.diagnosis =
      Diagnosis{"line-ends",
                "your lines end with LF; this program's end with "
                "CR LF"};
  Difference& d = failure.shrunk_explanation.difference.emplace();
  // Offsets count from 0 and columns from 1, so byte 20 of the first line is column 21.
  d.expected_offset = 20;
  d.line = 1;
  d.column = 21;
  // Contexts are stored already escaped, with a real backslash before the r and the n. The text
  // report prints them as they are, and JSON doubles each backslash.
  d.expected_context = {{1, "0: Add\\r\\n"}};
  d.actual_context = {{1, "0: Add\\n"}};
  failure.link = "index.html?program=directhash#script=4&output=";
  return result;
}

TEST(ReportTest, TextNamesTheSeedTheFailureAndTheLinesToType) {
  const std::string text = TextReport(Failed(), false);
  for (const char* part :
       {"seed 77 (--seed 77 repeats this run)", "FAIL session 1",
        "first difference at byte 20, line 1, column 21",
        "diagnosis: your lines end with LF", "    1 | 0: Add\\n", "oops\\xFF",
        "Type these lines (each ends with CR LF):\n    4\n",
        "2 of 3 sessions agree; failing cases: conflict-cancel."}) {
    EXPECT_NE(text.find(part), std::string::npos) << part;
  }
  // Without colour no escape sequence may appear anywhere; with it, FAIL directly follows the code
  // for bold red.
  EXPECT_EQ(text.find("\x1B["), std::string::npos);
  EXPECT_NE(TextReport(Failed(), true).find("\x1B[1;31mFAIL"),
            std::string::npos);
}

TEST(ReportTest, JsonCarriesTheDocumentedFields) {
  const std::string json = JsonReport(Failed());
  // The seed is a JSON string, which keeps a large one exact in readers that hold numbers as
  // doubles. The signal is null because the child exited normally.
  for (const char* part :
       {"\"hashgrade\": 1", "\"program\": \"directhash\"",
        "\"command\": [\"/bin/student\", \"x\"]", "\"seed\": \"77\"",
        "\"sessions\": 3", "\"passed\": 2", "\"verdict\": \"differs\"",
        "\"kind\": \"output\"", "\"diagnosis_id\": \"line-ends\"",
        "\"offset\": 20", "\"line\": 1", "\"column\": 21",
        "\"expected_context\": [\"0: Add\\\\r\\\\n\"]", "\"signal\": null",
        "\"stderr\": \"oops\\u00FF\"", "\"lines\": [\"4\"]",
        "{\"name\": \"mixed\", \"sessions\": 0, \"passed\": 0}"}) {
    EXPECT_NE(json.find(part), std::string::npos) << part;
  }
  GradeResult passed = Failed();
  passed.failure.reset();
  EXPECT_NE(JsonReport(passed).find("\"failure\": null"), std::string::npos);
}

// Cases weigh the same however many sessions they had: 10 points over the two cases run is 5 each,
// so the total is 5, and 1 of 2 gives 0.5, not the 2 of 3 that counting sessions would give. The
// case with no sessions takes no share and is not listed.
TEST(ReportTest, PlatformScoresShareThePointsOverTheCasesRun) {
  // Two cases ran: one whole, one failed.
  const std::string gradescope = GradescopeReport(Failed(), 10);
  EXPECT_NE(gradescope.find("\"score\": 5,"), std::string::npos);
  EXPECT_NE(gradescope.find("{\"name\": \"commands\", \"score\": 5, "
                            "\"max_score\": 5,"),
            std::string::npos);
  EXPECT_NE(gradescope.find("\"visibility\": \"visible\""), std::string::npos);
  EXPECT_EQ(gradescope.find("\"mixed\""), std::string::npos);
  const std::string prairielearn = PrairieLearnReport(Failed());
  EXPECT_NE(prairielearn.find("\"gradable\": true"), std::string::npos);
  EXPECT_NE(prairielearn.find("\"score\": 0.5,"), std::string::npos);
  EXPECT_NE(prairielearn.find("\"message\": \"2 of 3 sessions agree; the "
                              "output differs from this program's\""),
            std::string::npos);
  EXPECT_NE(ErrorReport(Format::PrairieLearn, "no").find("\"gradable\": false"),
            std::string::npos);
}

}  // namespace
}  // namespace grader
