// Plain words for a difference of a known shape: the classic mistakes of a
// student's directhash or probehash.

#ifndef GRADER_DIAGNOSIS_H_
#define GRADER_DIAGNOSIS_H_

#include <optional>
#include <string>
#include <string_view>

#include "grader/first_difference.h"
#include "grader/reference_program.h"
#include "grader/session.h"

namespace grader {

struct Diagnosis {
  std::string id;        // "line-ends", "prompt-space", ...
  std::string sentence;  // what the report says
};

// The diagnosis of the difference between `traced` (the real program's run
// on `input`, traced) and `actual`, or none when its shape is unknown.
std::optional<Diagnosis> Diagnose(Program program, std::string_view input,
                                  const ReferenceRun& traced,
                                  std::string_view actual,
                                  const Difference& difference);

}  // namespace grader

#endif  // GRADER_DIAGNOSIS_H_
