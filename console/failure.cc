#include "console/failure.h"

namespace console {

Failure FailureOfError(int error, StandardStream stream,
                       const ErrorNumbers& numbers) {
  const auto either = [error](const int(&pair)[2]) {
    return error != 0 && (error == pair[0] || error == pair[1]);
  };
  if (error == numbers.not_open) return NotOpen(stream);
  if (either(numbers.access_denied)) {
    return {FailureCause::AccessDenied, error};
  }
  if (error == numbers.file_not_found) {
    return {FailureCause::FileNotFound, error};
  }
  if (error == numbers.invalid_filename) {
    return {FailureCause::InvalidFilename, error};
  }
  if (either(numbers.too_many_open_files)) {
    return {FailureCause::TooManyOpenFiles, error};
  }
  return {FailureCause::Numbered, error};
}

}  // namespace console
