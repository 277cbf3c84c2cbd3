/*
 * Checks that a wrong output is named by the mistake that made it, and that the place of its first
 * difference is shown readably. No student program runs here: a wrong output is made by editing
 * the text the reference run gives for the same input. That text goes through Judge,
 * DescribeDifference and Diagnose in turn, each needing what the one before it found. The last two
 * tests call DescribeDifference alone, on texts and offsets made by hand.
 */
#include "grader/diagnosis.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include "grader/judge.h"

namespace grader {
namespace {

// Works on its own copy of the text and gives it back unchanged where `from` does not occur. With
// `all` false only the first occurrence is replaced.
std::string Replace(std::string text, const std::string& from,
                    const std::string& to, bool all = true) {
  // The search goes on behind the text just put in, so a replacement that contains `from` is not
  // replaced again.
  for (std::size_t at = text.find(from); at != std::string::npos;
       at = text.find(from, at + to.size())) {
    text.replace(at, from.size(), to);
    if (!all) break;
  }
  return text;
}

// The diagnosis of `actual` against the real program's run on `input`.
std::optional<Diagnosis> DiagnosisOf(Program program, const std::string& input,
                                     const std::string& actual) {
  // Judge and Diagnose both get this run, made with the third argument true; the table's own
  // expected outputs come from runs without it.
  const ReferenceRun traced = RunReference(program, input, true);
  ChildResult result;
  result.end = ChildEnd::Exited;
  result.out = actual;
  const Judgement judgement = Judge(traced, result, false);
  // The offsets are used just below, so a wrong output in which Judge finds no place of difference
  // fails the test here.
  EXPECT_TRUE(judgement.has_offset);
  const Difference difference = DescribeDifference(
      traced.out, actual, judgement.expected_offset, judgement.actual_offset);
  return Diagnose(program, input, traced, actual, difference);
}

// One row of the table: a session's input, the edit that turns its right output into a wrong one,
// and the diagnosis this must get. An id may stand in several rows, since one mistake can show in
// different ways.
struct DiagnosisCase {
  const char* id;
  Program program;
  std::string input;
  // Makes the wrong output of the real one.
  std::function<std::string(std::string)> mistake;
  // Compared whole, so a change to the wording of a diagnosis has to be made here too.
  const char* sentence;
};

// The inputs are chosen by their byte sums. In directhash "ab" and "ba" both give 195, slot 5, so
// the second meets a conflict. In probehash "a" (97) and "m" (109) share slot 1, so "m" goes to
// slot 2 after 2 comparisons, and finding it again takes 3: one at home, two at slot 2. "k" (107)
// and "w" (119) share slot 11, so "w" must wrap to slot 0.
TEST(DiagnosisTest, TableOfKnownShapes) {
  const DiagnosisCase cases[] = {
      {"line-ends", Program::DirectHash, "3\n4\n",
       [](std::string out) { return Replace(out, "\r\n", "\n"); },
       "your lines end with LF; this program's end with CR LF"},
      {"prompt-space", Program::ProbeHash, "0\na\n4\n",
       [](std::string out) {
         return Replace(out, "Enter Slovo: ", "Enter Slovo:");
       },
       "your prompt \"Enter Slovo:\" lacks its trailing space"},
      {"missing-conflikt", Program::DirectHash, "0\nab\n0\nba\nNo\n4\n",
       [](std::string out) {
         return Replace(out, "CONFLIKT\r\nEnter string: Add canceled", "5\r\n");
       },
       "your program does not write \"CONFLIKT\" and ask again when the "
       "text's slot is taken"},
      // "CONFLIKT", and the text stored all the same.
      {"missing-conflikt", Program::DirectHash, "0\nab\n0\nba\nNo\n4\n",
       [](std::string out) {
         return Replace(out, "Enter string: Add canceled", "5");
       },
       "your program does not write \"CONFLIKT\" and ask again when the "
       "text's slot is taken"},
      {"count-off-by-one", Program::ProbeHash, "0\na\n0\nm\n4\n",
       [](std::string out) {
         return Replace(out, "Comparies: 2", "Comparies: 3");
       },
       "your comparison count is off by one: yours is 3, this program's is 2"},
      {"signed-byte-sum", Program::DirectHash, "0\n\xC3\xA9\n4\n",
       // é is 195 + 169 = 364 (slot 4), or -61 - 87 = -148 signed (slot 2).
       [](std::string out) { return Replace(out, "4\r\nEnter", "2\r\nEnter"); },
       "a byte above 127 counts as negative in your byte sum (a signed "
       "char): the index of \"\\xC3\\xA9\" is 4, yours is 2"},
      {"no-wrap", Program::ProbeHash, "0\nk\n0\nw\n4\n",
       [](std::string out) {
         return Replace(out, "Comparies: 2\r\n11",
                        "Comparies: 1\r\n"
                        "Nelza dobavit v hash table");
       },
       "your probing does not wrap from slot 11 to slot 0"},
      {"search-stops-early", Program::ProbeHash, "0\na\n0\nm\n2\nm\n4\n",
       [](std::string out) {
         return Replace(out, "Eto slovo naideno\r\nIndex is: 2\r\nComparies: 3",
                        "Nenaideno eto slovo!\r\nComparies: 1");
       },
       "your search stops at the first taken slot; this program probes on to "
       "the word or a free slot"},
      {"empty-word", Program::ProbeHash, "0\n\na\n4\n",
       [](std::string out) {
         return Replace(out, "Enter Slovo: Enter Slovo: Comparies: 1\r\n1",
                        "Enter Slovo: Comparies: 1\r\n0");
       },
       "your program takes an empty line as a word; this program asks for the "
       "word again"},
      {"wrong-slot", Program::DirectHash, "0\nab\n3\n4\n",
       [](std::string out) { return Replace(out, "5\r\n", "6\r\n", false); },
       "a text is stored in the wrong slot: this program writes \"5\", yours "
       "writes \"6\""},
      {"wrong-slot", Program::DirectHash, "0\nab\n3\n4\n",
       [](std::string out) { return Replace(out, "5: ab", "5: Empty"); },
       "a text is stored in the wrong slot: this program writes \"5: ab\", "
       "yours writes \"5: Empty\""},
  };
  for (const DiagnosisCase& c : cases) {
    // The id in the trace tells which row failed; rows that share an id have to be told apart by
    // their outputs.
    SCOPED_TRACE(c.id);
    const std::string expected = RunReference(c.program, c.input).out;
    const std::string actual = c.mistake(expected);
    // Replace leaves the text alone when its pattern is not found, so a row whose pattern no
    // longer fits the program's output stops here rather than being judged as a right one.
    ASSERT_NE(actual, expected);
    const std::optional<Diagnosis> diagnosis =
        DiagnosisOf(c.program, c.input, actual);
    // Has to be an ASSERT, as the diagnosis is dereferenced next. It also ends the whole test, so
    // the rows behind a failing one are not tried.
    ASSERT_TRUE(diagnosis.has_value());
    EXPECT_EQ(diagnosis->id, c.id);
    EXPECT_EQ(diagnosis->sentence, c.sentence);
  }
}

TEST(DiagnosisTest, AnUnknownShapeHasNone) {
  const std::string input = "2\nab\n4\n";
  const std::string expected = RunReference(Program::DirectHash, input).out;
  // The output does differ, "Cannot find string" for "Can`t find string", but by a wording that
  // fits none of the known mistakes. No diagnosis is then the right answer, not a nearest guess.
  EXPECT_FALSE(DiagnosisOf(Program::DirectHash, input,
                           Replace(expected, "Can`t", "Cannot"))
                   .has_value());
}

TEST(FirstDifferenceTest, PlaceAndVisibleContext) {
  const std::string expected = "l1\r\nl2\r\nl3\r\nl4\r\nl\xC3\xA9\t5\r\nl6\r\n";
  const std::string actual = "l1\r\nl2\r\nl3\r\nl4\r\nl\xC3\xA9\tX\r\nl6\r\n";
  // One offset serves both texts, since they are the same up to the 5 that became an X.
  const std::size_t at = expected.find('5');
  const Difference d = DescribeDifference(expected, actual, at, at);
  EXPECT_EQ(d.line, 5u);
  // Columns count bytes from 1: the l is 1, the two bytes of é are 2 and 3, the tab is 4 and the
  // digit is 5. Counted in characters it would be 4.
  EXPECT_EQ(d.column, 5u);
  ASSERT_EQ(d.expected_context.size(), 5u);  // three before, one after
  EXPECT_EQ(d.expected_context.front().number, 2u);
  EXPECT_EQ(d.expected_context[3].shown, "l\\xC3\\xA9\\t5\\r\\n");
  EXPECT_EQ(d.actual_context[3].shown, "l\\xC3\\xA9\\tX\\r\\n");
  EXPECT_EQ(d.expected_context.back().number, 6u);
}

TEST(FirstDifferenceTest, ALongLineIsCutAroundTheDifference) {
  std::string expected(70000, 'a');
  std::string actual = expected;
  actual[50000] = 'b';
  const Difference d = DescribeDifference(expected, actual, 50000, 50000);
  ASSERT_EQ(d.actual_context.size(), 1u);
  const std::string& shown = d.actual_context[0].shown;
  // The 6 leaves room for "..." at both ends of the cut line.
  EXPECT_LE(shown.size(), ShownLineLength + 6);
  EXPECT_NE(shown.find('b'), std::string::npos);
  // The line's start is cut away, as the difference lies 50000 bytes into it.
  EXPECT_EQ(shown.substr(0, 3), "...");
}

}  // namespace
}  // namespace grader
