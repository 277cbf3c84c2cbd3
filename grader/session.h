// A session: the lines a user types into one run of a program, each with
// its own line end, as the grader feeds them to both programs.

#ifndef GRADER_SESSION_H_
#define GRADER_SESSION_H_

#include <string>
#include <string_view>
#include <vector>

namespace grader {

// The two programs a student may write.
enum class Program { DirectHash, ProbeHash };

// The program's name as the command line and the page spell it.
std::string_view ProgramName(Program program);

// How a line of input ends: a carriage return and a line feed, a line feed
// alone, or nothing (the last line of an input without a terminator).
enum class LineEnd { CrLf, Lf, None };

struct SessionLine {
  std::string text;  // may hold any byte, a lone carriage return included
  LineEnd end = LineEnd::CrLf;

  friend bool operator==(const SessionLine&, const SessionLine&) = default;
};

struct Session {
  std::string case_name;  // the case of the generator it was built around
  std::vector<SessionLine> lines;
};

// The bytes of the session's input, line after line.
std::string SessionBytes(const Session& session);

}  // namespace grader

#endif  // GRADER_SESSION_H_
