// The platform on WASI, the system interface of WebAssembly: the standard
// streams are WASI's descriptors 0, 1 and 2, used through its own calls.
// The host (Node's WASI, or the web page's terminal) decides what they are.
// What only the web page needs beyond them is in web_page_wasi.cc.

#include <wasi/api.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "console/platform.h"
#include "console/platform/system_error.h"
#include "console/platform/write_all.h"

namespace console {
namespace {

constexpr __wasi_fd_t StandardInput = 0;
constexpr __wasi_fd_t StandardOutput = 1;
constexpr __wasi_fd_t StandardError = 2;

// Writes all `size` bytes to `fd`. Returns 0 (success) or the error of the
// write that failed; __WASI_ERRNO_IO for one that took nothing without
// failing, which would never get further.
__wasi_errno_t WriteAllTo(__wasi_fd_t fd, const char* bytes, std::size_t size) {
  return WriteAll(bytes, size, __wasi_errno_t{__WASI_ERRNO_IO},
                  [fd](const char* part, std::size_t left, std::size_t* count) {
                    const __wasi_ciovec_t piece = {
                        reinterpret_cast<const uint8_t*>(part), left};
                    __wasi_size_t written = 0;
                    __wasi_errno_t error;
                    do {
                      error = __wasi_fd_write(fd, &piece, 1, &written);
                    } while (error == __WASI_ERRNO_INTR);
                    *count = written;
                    return error;
                  });
}

class WasiInput final : public InputSource {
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
      *failure = FailureOfWasiError(error, StandardStream::Input);
      return -1;
    }
  }

  std::ptrdiff_t ReadAhead(char* buffer, std::size_t capacity,
                           std::uint64_t skip) override {
    // Only a regular file has an end to look for. The web page's input is
    // a terminal, and a host without fd_tell or fd_pread answers ENOSYS.
    __wasi_fdstat_t status;
    __wasi_filesize_t offset = 0;
    if (__wasi_fd_fdstat_get(StandardInput, &status) != __WASI_ERRNO_SUCCESS ||
        status.fs_filetype != __WASI_FILETYPE_REGULAR_FILE ||
        __wasi_fd_tell(StandardInput, &offset) != __WASI_ERRNO_SUCCESS ||
        skip > UINT64_MAX - offset) {
      return -1;
    }
    const __wasi_iovec_t room = {reinterpret_cast<uint8_t*>(buffer), capacity};
    __wasi_size_t count = 0;
    __wasi_errno_t error;
    do {
      error = __wasi_fd_pread(StandardInput, &room, 1, offset + skip, &count);
    } while (error == __WASI_ERRNO_INTR);
    return error == __WASI_ERRNO_SUCCESS ? static_cast<std::ptrdiff_t>(count)
                                         : -1;
  }

  void GiveBack(std::size_t count) override {
    // A pipe or a terminal cannot seek: there the bytes stay read.
    __wasi_filesize_t offset;
    if (count > 0) {
      (void)__wasi_fd_seek(StandardInput,
                           -static_cast<__wasi_filedelta_t>(count),
                           __WASI_WHENCE_CUR, &offset);
    }
  }
};

class WasiPlatform final : public Platform {
 public:
  InputSource& Input() override { return input_; }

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
    const __wasi_errno_t error = WriteAllTo(StandardOutput, bytes, size);
    if (error != __WASI_ERRNO_SUCCESS) {
      *failure = FailureOfWasiError(error, StandardStream::Output);
    }
    return error == __WASI_ERRNO_SUCCESS;
  }

  void WriteError(const char* bytes, std::size_t size) override {
    WriteAllTo(StandardError, bytes, size);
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

 private:
  WasiInput input_;
};

}  // namespace

Platform& SystemPlatform() {
  static WasiPlatform platform;
  return platform;
}

}  // namespace console
