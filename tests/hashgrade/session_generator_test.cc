/*
 * Checks that generated sessions are repeatable, follow the list of cases in order and reach the
 * odd corners of both programs. Coverage is measured by running the reference program itself:
 * Cover generates one session for each case, feeds its bytes to RunReference and gathers inputs,
 * outputs and line shapes for the tests to search. The seeds are fixed, so a failure repeats, but
 * a change to the generator can shift which edges a seed reaches.
 */
#include "grader/session_generator.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "grader/reference_program.h"

namespace grader {
namespace {

TEST(SessionGeneratorTest, TheSameSeedGivesTheSameSessions) {
  const GeneratorSettings settings{Program::ProbeHash, 42, 30};
  for (int index : {0, 7, 199}) {
    EXPECT_EQ(SessionBytes(GenerateSession(settings, index)),
              SessionBytes(GenerateSession(settings, index)));
  }
  GeneratorSettings other = settings;
  other.seed = 43;
  // Session 14 belongs to the case at 14 modulo the number of names, so a change to that list
  // changes which case is compared here.
  EXPECT_NE(SessionBytes(GenerateSession(settings, 14)),
            SessionBytes(GenerateSession(other, 14)));
}

TEST(SessionGeneratorTest, SessionsTakeTheCasesInTurn) {
  for (Program program : {Program::DirectHash, Program::ProbeHash}) {
    const auto& cases = CaseNames(program);
    const GeneratorSettings settings{program, 1, 30};
    // Two rounds are run so that the wrap from the last name back to the first is checked as well.
    for (std::size_t i = 0; i < 2 * cases.size(); ++i) {
      EXPECT_EQ(GenerateSession(settings, static_cast<int>(i)).case_name,
                cases[i % cases.size()]);
    }
  }
}

// What the real program writes and reads over one round of the cases: each
// shape the sessions must cover shows up in the input or the output.
struct Coverage {
  std::string inputs;
  std::string outputs;
  int reached_exit = 0;
  int input_ended = 0;
  bool lf = false, crlf = false, huge = false, unterminated = false;
};

Coverage Cover(Program program, std::uint64_t seed) {
  Coverage coverage;
  const GeneratorSettings settings{program, seed, 30};
  for (std::size_t i = 0; i < CaseNames(program).size(); ++i) {
    const Session session = GenerateSession(settings, static_cast<int>(i));
    const std::string input = SessionBytes(session);
    const ReferenceRun run = RunReference(program, input);
    // The reference must end with status 0 even where the input stops before the exit command.
    EXPECT_EQ(run.status, 0);
    (run.reached_exit ? coverage.reached_exit : coverage.input_ended)++;
    // The line shapes are noted before the size limits below, so a session with a huge line still
    // counts here though its bytes are not kept.
    for (const SessionLine& line : session.lines) {
      coverage.lf = coverage.lf || line.end == LineEnd::Lf;
      coverage.crlf = coverage.crlf || line.end == LineEnd::CrLf;
      coverage.huge = coverage.huge || line.text.size() > 65536;
    }
    coverage.unterminated =
        coverage.unterminated || session.lines.back().end == LineEnd::None;
    // Long lines would swamp the searches below.
    if (input.size() < 60000) coverage.inputs += input;
    // Input and output are limited separately: a session with 70000 bytes of input and a short
    // output still adds that output.
    if (run.out.size() < 60000) coverage.outputs += run.out;
  }
  return coverage;
}

TEST(SessionGeneratorTest, ARoundOfDirectHashCasesCoversItsEdges) {
  const Coverage c = Cover(Program::DirectHash, 9);
  // The patterns that end in a line feed match only lines ended by LF alone, since CR LF would put
  // a carriage return before it.
  for (const char* input : {"\x1A", "a\rb", "\xC3\xA9", "\xD0\xB6",
                            "\xF0\x9F\x98\x80", "\n \n", "\n\n", "\nNo\n"}) {
    EXPECT_NE(c.inputs.find(input), std::string::npos) << input;
  }
  // These are the program's own spellings, matched byte for byte; correcting one would make the
  // search fail.
  for (const char* output :
       {"CONFLIKT\r\nEnter string: ", "Add canceled", "Element exsist",
        "Can`t find string", "Element Successfully deleted", "0: \r\n"}) {
    EXPECT_NE(c.outputs.find(output), std::string::npos) << output;
  }
  EXPECT_TRUE(c.lf && c.crlf && c.huge && c.unterminated);
  EXPECT_GT(c.reached_exit, 0);
  EXPECT_GT(c.input_ended, 0);
}

TEST(SessionGeneratorTest, ARoundOfProbeHashCasesCoversItsEdges) {
  const Coverage c = Cover(Program::ProbeHash, 9);
  // Some strings check what stands next to what: the doubled prompt is found only if nothing is
  // printed between the two.
  for (const char* output :
       {"Kluch uge dobavlalsa!!.", "Comparies: 23",
        "Comparies: 12\r\n"
        "Nelza dobavit v hash table",
        "Hash is empty", "Index is: 0", "Eto slovo naideno",
        "Eto slovo naideni i nahodatsa po", "Enter Slovo: Enter Slovo: "}) {
    EXPECT_NE(c.outputs.find(output), std::string::npos) << output;
  }
  EXPECT_TRUE(c.lf && c.crlf && c.huge && c.unterminated);
  EXPECT_GT(c.reached_exit, 0);
  EXPECT_GT(c.input_ended, 0);
}

TEST(SessionGeneratorTest, CommandsStayWithinTheBudgetAroundTheCase) {
  const GeneratorSettings small{Program::DirectHash, 5, 1};
  const GeneratorSettings large{Program::DirectHash, 5, 200};
  std::size_t small_lines = 0, large_lines = 0;
  for (int i = 0; i < 60; ++i) {
    small_lines += GenerateSession(small, i).lines.size();
    large_lines += GenerateSession(large, i).lines.size();
  }
  // The last setting differs by a factor of 200 but only a factor of 3 is asked for, which leaves
  // room for lines that do not grow with it.
  EXPECT_LT(small_lines * 3, large_lines);
}

}  // namespace
}  // namespace grader
