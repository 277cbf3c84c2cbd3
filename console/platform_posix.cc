// The platform on POSIX systems: plain read(2) and write(2) on descriptors
// 0, 1 and 2.

#include <errno.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <climits>
#include <cstdlib>
#include <string>

#include "console/system_platform.h"

namespace console {

namespace {

Failure FailureFromErrno(int error) {
  switch (error) {
    case EACCES:
    case EPERM:
      return {FailureCause::AccessDenied, error};
    case ENOENT:
      return {FailureCause::FileNotFound, error};
    case ENOTDIR:
      return {FailureCause::InvalidFilename, error};
    case EMFILE:
    case ENFILE:
      return {FailureCause::TooManyOpenFiles, error};
    default:
      return {FailureCause::Numbered, error};
  }
}

class PosixPlatform final : public Platform {
 public:
  PosixPlatform() {
    // A reader that has gone, or a file-size limit, must show up as a failed
    // write that the program reports, not as a signal that kills it.
    signal(SIGPIPE, SIG_IGN);
    signal(SIGXFSZ, SIG_IGN);
  }

  std::ptrdiff_t ReadInput(char* buffer, std::size_t capacity,
                           Failure* failure) override {
    for (;;) {
      const ssize_t count = read(STDIN_FILENO, buffer, capacity);
      if (count >= 0) return count;
      if (errno == EINTR) continue;
      *failure = errno == EBADF ? Failure{FailureCause::Numbered, InputNotOpen}
                                : FailureFromErrno(errno);
      return -1;
    }
  }

  std::int64_t InputBytesLeft() override {
    struct stat status;
    if (fstat(STDIN_FILENO, &status) != 0 || !S_ISREG(status.st_mode)) {
      return -1;
    }
    const off_t offset = lseek(STDIN_FILENO, 0, SEEK_CUR);
    if (offset < 0) return -1;
    return status.st_size > offset ? status.st_size - offset : 0;
  }

  void PrepareForWriting(char* address, std::size_t size) override {
#ifdef MADV_POPULATE_WRITE
    // One call faults in every page of the range, which costs far less than
    // a fault for each page as the bytes arrive. Kernels before 5.14 refuse
    // it; there the pages come one fault at a time.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(address) & ~(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(address) + size;
    if (size > 0) {
      madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
    }
#else
    (void)address;
    (void)size;
#endif
  }

  OutputKind ProbeOutput() override {
    struct stat status;
    if (fstat(STDOUT_FILENO, &status) != 0) return OutputKind::Unusable;
    if (S_ISCHR(status.st_mode)) return OutputKind::Terminal;
    if (S_ISREG(status.st_mode) || S_ISFIFO(status.st_mode) ||
        S_ISSOCK(status.st_mode)) {
      return OutputKind::Buffered;
    }
    return OutputKind::Unusable;
  }

  bool WriteOutput(const char* bytes, std::size_t size,
                   Failure* failure) override {
    while (size > 0) {
      const ssize_t count = write(STDOUT_FILENO, bytes, size);
      if (count < 0) {
        if (errno == EINTR) continue;
        *failure = errno == EBADF
                       ? Failure{FailureCause::Numbered, OutputNotOpen}
                       : FailureFromErrno(errno);
        return false;
      }
      bytes += count;
      size -= static_cast<std::size_t>(count);
    }
    return true;
  }

  void WriteError(const char* bytes, std::size_t size) override {
    while (size > 0) {
      const ssize_t count = write(STDERR_FILENO, bytes, size);
      if (count < 0 && errno == EINTR) continue;
      if (count <= 0) return;
      bytes += count;
      size -= static_cast<std::size_t>(count);
    }
  }

  std::string ModuleName() override {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    if (length <= 0) return {};
    const std::string full(path, static_cast<std::size_t>(length));
    return full.substr(full.find_last_of('/') + 1);
  }

  [[noreturn]] void Exit(int status) override { std::exit(status); }
};

}  // namespace

Platform& SystemPlatform() {
  static PosixPlatform platform;
  return platform;
}

}  // namespace console
