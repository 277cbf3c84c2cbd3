// The real programs, linked in and run in this process on an in-memory
// console: what a student's program is judged against.

#ifndef GRADER_REFERENCE_PROGRAM_H_
#define GRADER_REFERENCE_PROGRAM_H_

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "grader/session.h"

namespace grader {

struct ReferenceRun {
  std::string out;  // standard output, byte for byte
  int status = 0;   // exit status
  // Whether the run ended at the exit command, rather than at the end of
  // its input.
  bool reached_exit = false;
  // With tracing on: for each input byte the program read, how many bytes
  // of output it had written when it asked for that byte.
  std::vector<std::size_t> out_at_input;
};

// Runs `program` on `input`. Safe to call from several threads at once (the
// runs take turns: the console keeps one state per process).
ReferenceRun RunReference(Program program, std::string_view input,
                          bool trace = false);

}  // namespace grader

#endif  // GRADER_REFERENCE_PROGRAM_H_
