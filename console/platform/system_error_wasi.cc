#include "console/platform/system_error.h"

namespace console {

Failure FailureOfWasiError(std::uint16_t error, StandardStream stream) {
  using namespace wasi_errno;
  // WASI's numbers are its own, but name the same causes as on POSIX.
  static constexpr ErrorNumbers Numbers = {
      Badf, {Acces, Perm}, Noent, Notdir, {Mfile, Nfile}};
  return FailureOfSystemError(error, stream, Numbers);
}

}  // namespace console
