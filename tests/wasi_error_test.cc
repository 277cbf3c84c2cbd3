// The cause each WASI error number of a failed read or write is reported as.
// The mapping is plain code, so it is checked on the build host.

#include <gtest/gtest.h>

#include <cstdint>

#include "console/system_error_wasi.h"
#include "tests/support/error_causes.h"

namespace console {
namespace {

TEST(WasiErrorTest, EachErrorNumberNamesItsCause) {
  using namespace wasi_errno;
  ExpectEachCause<std::uint16_t>(
      {
          {Badf, StandardStream::Input, "I/O error 104"},
          {Badf, StandardStream::Output, "I/O error 105"},
          {Acces, StandardStream::Output, "File access denied"},
          {Perm, StandardStream::Output, "File access denied"},
          {Noent, StandardStream::Input, "File not found"},
          {Notdir, StandardStream::Input, "Invalid filename"},
          {Mfile, StandardStream::Output, "Too many open files"},
          {Nfile, StandardStream::Output, "Too many open files"},
          {29, StandardStream::Output, "I/O error 29"},  // EIO
          {64, StandardStream::Output, "I/O error 64"},  // EPIPE
      },
      FailureFromWasiErrno);
}

}  // namespace
}  // namespace console
