// Why a read or a write of a standard stream failed.

#ifndef CONSOLE_FAILURE_H_
#define CONSOLE_FAILURE_H_

namespace console {

// Why a system call on a standard stream failed, in the words the failure
// report uses for it.
enum class FailureCause {
  AccessDenied,      // "File access denied"
  FileNotFound,      // "File not found"
  InvalidFilename,   // "Invalid filename"
  TooManyOpenFiles,  // "Too many open files"
  Numbered,          // "I/O error " and `number`
};

struct Failure {
  FailureCause cause = FailureCause::Numbered;
  int number = 0;  // the system's error number; only Numbered shows it
};

// The error number reported when standard input cannot be used at all.
inline constexpr int InputNotOpen = 104;
// The error number reported when standard output is missing or unusable.
inline constexpr int OutputNotOpen = 105;

enum class StandardStream { Input, Output };

// The failure of a standard stream that the process does not have open
// (missing, closed, or a descriptor or handle the system calls bad): the
// same on every system.
constexpr Failure NotOpen(StandardStream stream) {
  return {FailureCause::Numbered,
          stream == StandardStream::Input ? InputNotOpen : OutputNotOpen};
}

// A system's error numbers for the stream not being open and for each cause
// that the report names by a word. A cause with one number leaves its second
// place 0, which no failure has.
struct ErrorNumbers {
  int not_open;  // a bad descriptor or handle
  int access_denied[2];
  int file_not_found;
  int invalid_filename;
  int too_many_open_files[2];
};

// The one mapping of every system: returns the failure for a read or write
// of `stream` that failed with error `error`, named by a word where
// `numbers` names it, the stream not being open by the one rule above, and
// reported as it is otherwise.
Failure FailureOfError(int error, StandardStream stream,
                       const ErrorNumbers& numbers);

}  // namespace console

#endif  // CONSOLE_FAILURE_H_
