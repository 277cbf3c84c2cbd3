// A table of a system's error codes and the cause each one is reported as,
// checked row by row. Every platform maps its own codes; the rows differ,
// the check does not.

#ifndef TESTS_SUPPORT_ERROR_CAUSES_H_
#define TESTS_SUPPORT_ERROR_CAUSES_H_

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "console/failure.h"

template <typename Error>
struct ErrorCause {
  Error error;
  console::StandardStream stream;
  std::string message;
};

// Expects `failure_of(error, stream)` to be reported as each row's message.
template <typename Error, typename FailureOf>
void ExpectEachCause(std::initializer_list<ErrorCause<Error>> causes,
                     FailureOf failure_of) {
  for (const ErrorCause<Error>& cause : causes) {
    EXPECT_EQ(console::FailureMessage(failure_of(cause.error, cause.stream)),
              cause.message)
        << "error " << cause.error;
  }
}

#endif  // TESTS_SUPPORT_ERROR_CAUSES_H_
