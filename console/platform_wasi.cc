// The platform on WASI, the system interface of WebAssembly: the standard
// streams are WASI's descriptors 0, 1 and 2, used through its own calls.
// The host (Node's WASI, or the web page's terminal) decides what they are.

#include <wasi/api.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/system_platform.h"

namespace console {
namespace {

constexpr __wasi_fd_t StandardInput = 0;
constexpr __wasi_fd_t StandardOutput = 1;
constexpr __wasi_fd_t StandardError = 2;

// WASI's error numbers are its own, but those below name the same causes as
// on POSIX systems.
Failure FailureFromErrno(__wasi_errno_t error) {
  switch (error) {
    case __WASI_ERRNO_ACCES:
    case __WASI_ERRNO_PERM:
      return {FailureCause::AccessDenied, error};
    case __WASI_ERRNO_NOENT:
      return {FailureCause::FileNotFound, error};
    case __WASI_ERRNO_NOTDIR:
      return {FailureCause::InvalidFilename, error};
    case __WASI_ERRNO_MFILE:
    case __WASI_ERRNO_NFILE:
      return {FailureCause::TooManyOpenFiles, error};
    default:
      return {FailureCause::Numbered, error};
  }
}

// Writes all `size` bytes to `fd`, continuing short and interrupted writes.
// Returns 0 (success) or the error of the write that failed.
__wasi_errno_t WriteAll(__wasi_fd_t fd, const char* bytes, std::size_t size) {
  while (size > 0) {
    const __wasi_ciovec_t piece = {reinterpret_cast<const uint8_t*>(bytes),
                                   size};
    __wasi_size_t count = 0;
    const __wasi_errno_t error = __wasi_fd_write(fd, &piece, 1, &count);
    if (error == __WASI_ERRNO_INTR) continue;
    if (error != __WASI_ERRNO_SUCCESS) return error;
    if (count == 0) return __WASI_ERRNO_IO;  // would never get further
    bytes += count;
    size -= count;
  }
  return __WASI_ERRNO_SUCCESS;
}

class WasiPlatform final : public Platform {
 public:
  std::ptrdiff_t ReadInput(char* buffer, std::size_t capacity,
                           Failure* failure) override {
    for (;;) {
      const __wasi_iovec_t room = {reinterpret_cast<uint8_t*>(buffer),
                                   capacity};
      __wasi_size_t count = 0;
      const __wasi_errno_t error =
          __wasi_fd_read(StandardInput, &room, 1, &count);
      if (error == __WASI_ERRNO_SUCCESS) {
        return static_cast<std::ptrdiff_t>(count);
      }
      if (error == __WASI_ERRNO_INTR) continue;
      *failure = error == __WASI_ERRNO_BADF
                     ? Failure{FailureCause::Numbered, InputNotOpen}
                     : FailureFromErrno(error);
      return -1;
    }
  }

  OutputKind ProbeOutput() override {
    __wasi_fdstat_t status;
    if (__wasi_fd_fdstat_get(StandardOutput, &status) != __WASI_ERRNO_SUCCESS) {
      return OutputKind::Unusable;
    }
    switch (status.fs_filetype) {
      case __WASI_FILETYPE_CHARACTER_DEVICE:
        return OutputKind::Terminal;
      // WASI has no kind of its own for a pipe: hosts report one as a
      // socket.
      case __WASI_FILETYPE_REGULAR_FILE:
      case __WASI_FILETYPE_SOCKET_STREAM:
      case __WASI_FILETYPE_SOCKET_DGRAM:
        return OutputKind::Buffered;
      default:
        return OutputKind::Unusable;
    }
  }

  bool WriteOutput(const char* bytes, std::size_t size,
                   Failure* failure) override {
    const __wasi_errno_t error = WriteAll(StandardOutput, bytes, size);
    if (error == __WASI_ERRNO_SUCCESS) return true;
    *failure = error == __WASI_ERRNO_BADF
                   ? Failure{FailureCause::Numbered, OutputNotOpen}
                   : FailureFromErrno(error);
    return false;
  }

  void WriteError(const char* bytes, std::size_t size) override {
    WriteAll(StandardError, bytes, size);
  }

  std::string ModuleName() override {
    __wasi_size_t count = 0;
    __wasi_size_t size = 0;
    if (__wasi_args_sizes_get(&count, &size) != __WASI_ERRNO_SUCCESS ||
        count == 0) {
      return {};
    }
    std::vector<uint8_t*> arguments(count);
    std::vector<uint8_t> text(size);
    if (__wasi_args_get(arguments.data(), text.data()) !=
        __WASI_ERRNO_SUCCESS) {
      return {};
    }
    const std::string path(reinterpret_cast<const char*>(arguments[0]));
    return path.substr(path.find_last_of('/') + 1);
  }

  // std::exit runs the same clean-up as on the other systems and ends in
  // WASI's proc_exit.
  [[noreturn]] void Exit(int status) override { std::exit(status); }
};

}  // namespace

// Where the web page keeps the program's stack while it waits for input
// (Asyncify's saved stack, see web/wasi_program.js): the position of its
// next byte and its end, as Asyncify reads them, then the room itself. It is
// the program's own static data, so neither its heap nor its stack can ever
// take it; the frames from _start down to a read take under 300 bytes,
// and Asyncify stops the program rather than write past the end. The linker
// exports its address (console/CMakeLists.txt): an exported function would
// run the constructors again in a command module.
struct SavedStack {
  std::uint8_t* position;
  std::uint8_t* end;
  std::uint8_t room[4096];
};
extern "C" SavedStack saved_stack;
SavedStack saved_stack = {
    saved_stack.room, saved_stack.room + sizeof saved_stack.room, {}};

Platform& SystemPlatform() {
  static WasiPlatform platform;
  return platform;
}

}  // namespace console
