// The cause each WASI error number of a failed read or write is reported as.
// The mapping is plain code, so it is checked on the build host.

#include <gtest/gtest.h>

#include <cstdint>

#include "console/platform/system_error.h"
#include "tests/support/error_causes.h"

namespace console {
namespace {

TEST(WasiErrorTest, EachErrorNumberNamesItsCause) {
  // The numbers as WASI's interface fixes them, not the code's names for
  // them, so that a wrong number in the code shows here too.
  ExpectEachCause<std::uint16_t>(
      {
          {8, StandardStream::Input, "I/O error 104"},          // badf
          {8, StandardStream::Output, "I/O error 105"},         // badf
          {2, StandardStream::Output, "File access denied"},    // acces
          {63, StandardStream::Output, "File access denied"},   // perm
          {44, StandardStream::Input, "File not found"},        // noent
          {54, StandardStream::Input, "Invalid filename"},      // notdir
          {33, StandardStream::Output, "Too many open files"},  // mfile
          {41, StandardStream::Output, "Too many open files"},  // nfile
          {29, StandardStream::Output, "I/O error 29"},         // io
          {64, StandardStream::Output, "I/O error 64"},         // pipe
      },
      FailureOfWasiError);
}

}  // namespace
}  // namespace console
