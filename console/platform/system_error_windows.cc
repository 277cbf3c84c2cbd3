#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include "console/platform/system_error.h"

namespace console {

Failure FailureOfWindowsError(unsigned long error, StandardStream stream) {
  static constexpr ErrorNumbers Numbers = {ERROR_INVALID_HANDLE,
                                           {ERROR_ACCESS_DENIED},
                                           ERROR_FILE_NOT_FOUND,
                                           ERROR_PATH_NOT_FOUND,
                                           {ERROR_TOO_MANY_OPEN_FILES}};
  return FailureOfSystemError(static_cast<int>(error), stream, Numbers);
}

}  // namespace console
