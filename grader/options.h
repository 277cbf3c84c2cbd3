// hashgrade's command line.

#ifndef GRADER_OPTIONS_H_
#define GRADER_OPTIONS_H_

#include <optional>
#include <string>
#include <vector>

#include "grader/grading.h"
#include "grader/report.h"

namespace grader {

struct Options {
  GradeSettings settings;  // the command not resolved yet
  bool seed_given = false;
  bool page_given = false;
  Format format = Format::Text;
  std::string output;  // a file, or "" for standard output
  double max_score = 100;
  bool help = false;
  bool version = false;
};

// Parses `arguments` (without the program's name). Returns none with
// `*error` set when they are wrong.
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments,
                                    std::string* error);

// The usage text of --help.
extern const char* const UsageText;

}  // namespace grader

#endif  // GRADER_OPTIONS_H_
