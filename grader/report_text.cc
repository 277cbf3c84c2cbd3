/*
 * Writes the report for a person to read, which the platform reports also embed as their output.
 * TextReport gives the command and seed first, then for a failing run the session as it first
 * failed, its shrunk form, the lines to type and a link, and last the tally. AppendExplanation and
 * AppendContext add to the caller's string, while the other helpers return a new one. Colour comes
 * only from Paint, so the plain and coloured reports have the same words.
 */
#include <cstdio>

#include "grader/report.h"
#include "grader/shown_bytes.h"

namespace grader {

namespace {

// The code is a terminal style, such as "1;31" for bold red; the closing sequence resets it so
// that the text after it is normal.
std::string Paint(std::string_view text, const char* code, bool colour) {
  if (!colour) return std::string(text);
  return std::string("\x1B[") + code + "m" + std::string(text) + "\x1B[0m";
}

std::string LineEndName(LineEnd end) {
  switch (end) {
    case LineEnd::CrLf:
      return "CR LF";
    case LineEnd::Lf:
      return "LF";
    case LineEnd::None:
      return "no line end";
  }
  return {};
}

// A word of a command as a shell takes it: in single quotes where it holds
// anything but letters, digits and a few signs.
std::string ShellWord(std::string_view word) {
  // An empty word is not plain: it is shown as '' instead of vanishing from the command.
  const bool plain = !word.empty() &&
                     word.find_first_not_of(
                         "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"
                         "0123456789_./=:,+-@%") == std::string_view::npos;
  if (plain) return std::string(word);
  std::string quoted = "'";
  for (const char c : word) {
    if (c == '\'') {
      // A shell has no escape inside single quotes, so the quote is closed, an escaped one added
      // and the quoting opened again: it's becomes 'it'\''s'.
      quoted += "'\\''";
    } else {
      quoted += c;
    }
  }
  quoted += "'";
  // Control characters only are made visible: the rest is what was typed.
  std::string shown;
  for (const char c : quoted) {
    // Without the cast, a byte above 127 could be negative where char is signed and be taken for a
    // control character. Visible is not run on the whole word because it would double the
    // backslashes added above.
    const auto byte = static_cast<unsigned char>(c);
    shown += byte < 32 || byte == 127 ? Visible(std::string_view(&c, 1))
                                      : std::string(1, c);
  }
  return shown;
}

void AppendContext(std::string& out, const char* heading,
                   const std::vector<ContextLine>& lines) {
  out += "  ";
  out += heading;
  out += "\n";
  for (const ContextLine& line : lines) {
    char number[32];
    std::snprintf(number, sizeof number, "    %5zu | ", line.number);
    out += number;
    out += line.shown;
    out += "\n";
  }
}

// Shows both outputs side by side only when there is a difference to point at. Otherwise it shows
// the end of the student's output, or says that there was none.
void AppendExplanation(std::string& out, const SessionRun& run,
                       const Explanation& explanation) {
  if (explanation.difference) {
    const Difference& d = *explanation.difference;
    out += "  first difference at byte " + std::to_string(d.expected_offset) +
           ", line " + std::to_string(d.line) + ", column " +
           std::to_string(d.column) + "\n";
  }
  if (explanation.diagnosis) {
    out += "  diagnosis: " + explanation.diagnosis->sentence + "\n";
  }
  if (explanation.difference) {
    AppendContext(
        out, "this program wrote:", explanation.difference->expected_context);
    AppendContext(
        out, "your program wrote:", explanation.difference->actual_context);
  } else if (run.actual.out.empty()) {
    out += "  your program wrote nothing\n";
  } else {
    // The offset is one past the last byte, so the context is that of the end of the output.
    AppendContext(out, "your program wrote, at its end:",
                  ContextAround(run.actual.out, run.actual.out.size()));
  }
  if (run.actual.err.empty()) {
    out += "  your program's standard error: (empty)\n";
  } else {
    out += "  your program's standard error:\n";
    std::size_t begin = 0;
    int shown = 0;
    // Shows at most ten lines, so that a flood of error output does not bury the rest.
    while (begin < run.actual.err.size() && shown < 10) {
      std::size_t end = run.actual.err.find('\n', begin);
      // A last line without a line feed runs to the end of the text; begin then lands past the end
      // and stops the loop.
      if (end == std::string::npos) end = run.actual.err.size();
      out +=
          "    " +
          Visible(std::string_view(run.actual.err).substr(begin, end - begin)) +
          "\n";
      begin = end + 1;
      ++shown;
    }
    // True only when the limit of ten stopped the loop: exactly ten lines, each with its line
    // feed, leave begin at the size and add no dots.
    if (begin < run.actual.err.size()) out += "    ...\n";
  }
}

}  // namespace

std::string TextReport(const GradeResult& result, bool colour) {
  const GradeSettings& settings = result.settings;
  std::string out = "hashgrade: ";
  out += ProgramName(settings.program);
  out += " against";
  for (const std::string& word : settings.given_command) {
    out += " " + ShellWord(word);
  }
  out += "\nseed " + std::to_string(settings.seed) + " (--seed " +
         std::to_string(settings.seed) + " repeats this run), " +
         std::to_string(settings.sessions) + " sessions of up to " +
         std::to_string(settings.max_commands) + " commands" +
         (settings.lenient ? ", lenient" : "") + "\n";
  if (result.failure) {
    const FailureReport& failure = *result.failure;
    // This headline and the diagnosis under it explain the session before shrinking. The shrunk
    // one gets its own message and diagnosis below, which may differ.
    out += "\n" + Paint("FAIL", "1;31", colour) + " session " +
           std::to_string(failure.index) + " (case " +
           failure.run.session.case_name + "): " + failure.explanation.message +
           "\n";
    if (failure.explanation.diagnosis) {
      out += "  diagnosis: " + failure.explanation.diagnosis->sentence + "\n";
    }
    const Session& shrunk = failure.shrunk.session;
    out += "\nShrunk to " + std::to_string(shrunk.lines.size()) +
           (shrunk.lines.size() == 1 ? " line" : " lines") + " in " +
           std::to_string(failure.shrink_runs) +
           (failure.shrink_runs == 1 ? " run" : " runs") +
           (failure.shrink_cut_short ? " (stopped at its limit)" : "") + ": " +
           failure.shrunk_explanation.message + "\n";
    AppendExplanation(out, failure.shrunk, failure.shrunk_explanation);
    // When all lines end alike, the heading says so once; otherwise each line names its own end. A
    // CR LF line followed by one without an end is such a mix.
    bool uniform = true;
    for (const SessionLine& line : shrunk.lines) {
      uniform = uniform && line.end == shrunk.lines.front().end;
    }
    out += "\nType these lines";
    // The test for no lines must come before front(), as uniform stays true for an empty session.
    if (uniform && !shrunk.lines.empty()) {
      const LineEnd end = shrunk.lines.front().end;
      out += end == LineEnd::None
                 ? std::string(" (with no line end)")
                 : " (each ends with " + LineEndName(end) + ")";
    }
    out += shrunk.lines.empty() ? ": none, the input is empty\n" : ":\n";
    for (const SessionLine& line : shrunk.lines) {
      out += "    " + (line.text.empty() ? "(empty line)" : Visible(line.text));
      if (!uniform) out += "    (" + LineEndName(line.end) + ")";
      out += "\n";
    }
    out += "or step through them with the real program:\n    " + failure.link +
           "\n";
  }
  out += "\n";
  const std::string tally = std::to_string(result.passed) + " of " +
                            std::to_string(settings.sessions) +
                            " sessions agree";
  // The verdict comes from the counts: each session must have agreed for a PASS. Otherwise the
  // cases with fewer passes than sessions are named.
  if (result.passed == settings.sessions) {
    out += Paint("PASS", "1;32", colour) + " " + tally + ".\n";
  } else {
    out += Paint("FAIL", "1;31", colour) + " " + tally + "; failing cases:";
    for (const CaseTally& tally_of_case : result.cases) {
      if (tally_of_case.passed < tally_of_case.sessions) {
        out += " " + tally_of_case.name;
      }
    }
    out += ".\n";
  }
  return out;
}

}  // namespace grader
