/*
 * Sorts WASI error numbers into failure causes through the shared rule, with the numbers written
 * out so that it also compiles without WASI's header.
 */
#include "console/platform/system_error.h"

#if __has_include(<wasi/api.h>)
#include <wasi/api.h>
#endif

namespace console {

namespace {

// WASI's own numbers, fixed by its interface.
enum WasiError : std::uint16_t {
  Acces = 2,
  Badf = 8,
  Mfile = 33,
  Nfile = 41,
  Noent = 44,
  Notdir = 54,
  Perm = 63,
};

#ifdef __WASI_ERRNO_ACCES
// Without the header this check drops out, and a mistyped number would still compile.
static_assert(Acces == __WASI_ERRNO_ACCES && Badf == __WASI_ERRNO_BADF &&
              Mfile == __WASI_ERRNO_MFILE && Nfile == __WASI_ERRNO_NFILE &&
              Noent == __WASI_ERRNO_NOENT && Notdir == __WASI_ERRNO_NOTDIR &&
              Perm == __WASI_ERRNO_PERM);
#endif

}  // namespace

Failure FailureOfWasiError(std::uint16_t error, StandardStream stream) {
  using enum FailureCause;
  static constexpr NamedError Named[] = {
      {Acces, AccessDenied},     {Perm, AccessDenied},
      {Noent, FileNotFound},     {Notdir, InvalidFilename},
      {Mfile, TooManyOpenFiles}, {Nfile, TooManyOpenFiles},
  };
  // For example, 8 gives NotOpen(stream), 44 gives FileNotFound, and 29, in no row, gives Numbered
  // with 29 kept.
  return FailureOfSystemError(error, stream, Badf, Named);
}

}  // namespace console
