// The platform on POSIX systems: plain read(2) and write(2) on descriptors
// 0, 1 and 2.

#include <errno.h>
#include <poll.h>
#include <signal.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#if __has_include(<sys/auxv.h>)
#include <sys/auxv.h>
#endif

#include <climits>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "console/platform.h"
#include "console/platform/system_error.h"
#include "console/platform/write_all.h"

namespace console {
namespace {

// Whether a read or write that failed with `error` is to be tried again:
// one that a signal interrupted, or one of a descriptor left non-blocking
// (by an earlier program, say) that would have had to wait, once `fd` is
// ready for `events`. Waiting is what a blocking descriptor does itself.
bool TryAgain(int error, int fd, short events) {
  if (error == EINTR) return true;
  if (error != EAGAIN && error != EWOULDBLOCK) return false;
  pollfd ready = {fd, events, 0};
  int count;
  do {
    count = poll(&ready, 1, -1);
  } while (count < 0 && errno == EINTR);
  return count > 0;
}

// Writes all `size` bytes to `fd`: 0, or the errno of the write that failed,
// EIO for one that took nothing without naming an error (as some files of
// special file systems do).
int WriteAllTo(int fd, const char* bytes, std::size_t size) {
  return WriteAll(bytes, size, EIO,
                  [fd](const char* part, std::size_t left, std::size_t* count) {
                    for (;;) {
                      const ssize_t written = write(fd, part, left);
                      if (written >= 0) {
                        *count = static_cast<std::size_t>(written);
                        return 0;
                      }
                      const int error = errno;
                      if (!TryAgain(error, fd, POLLOUT)) return error;
                    }
                  });
}

// The file name at the end of `path`, without its directory.
std::string WithoutDirectory(std::string_view path) {
  return std::string(path.substr(path.find_last_of('/') + 1));
}

// Whether `path` names the running program's own file.
bool IsRunningFile(const std::string& path) {
  struct stat running, named;
  return stat("/proc/self/exe", &running) == 0 &&
         stat(path.c_str(), &named) == 0 && running.st_dev == named.st_dev &&
         running.st_ino == named.st_ino;
}

class PosixInput final : public InputSource {
 public:
  std::ptrdiff_t ReadInput(char* buffer, std::size_t capacity,
                           Failure* failure) override {
    for (;;) {
      const ssize_t count = read(STDIN_FILENO, buffer, capacity);
      if (count >= 0) return count;
      const int error = errno;
      if (TryAgain(error, STDIN_FILENO, POLLIN)) continue;
      *failure = FailureOfPosixError(error, StandardStream::Input);
      return -1;
    }
  }

  std::ptrdiff_t ReadAhead(char* buffer, std::size_t capacity,
                           std::uint64_t skip) override {
    // Only a regular file has an end to look for: a device such as
    // /dev/zero would give bytes for ever.
    struct stat status;
    if (fstat(STDIN_FILENO, &status) != 0 || !S_ISREG(status.st_mode)) {
      return -1;
    }
    const off_t offset = lseek(STDIN_FILENO, 0, SEEK_CUR);
    if (offset < 0 || skip > static_cast<std::uint64_t>(INT64_MAX - offset)) {
      return -1;
    }
    ssize_t count;
    do {
      count = pread(STDIN_FILENO, buffer, capacity,
                    offset + static_cast<off_t>(skip));
    } while (count < 0 && errno == EINTR);
    return count;
  }

  void PrepareForWriting([[maybe_unused]] char* address,
                         [[maybe_unused]] std::size_t size) override {
#ifdef MADV_POPULATE_WRITE
    // One call faults in every page of the range, which costs far less than
    // a fault for each page as the bytes arrive; kernels before 5.14 refuse
    // it, and there the pages come one fault at a time.
    const auto page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
    const auto first = reinterpret_cast<std::uintptr_t>(address) & ~(page - 1);
    const auto end = reinterpret_cast<std::uintptr_t>(address) + size;
    if (size > 0) {
      madvise(reinterpret_cast<void*>(first), end - first, MADV_POPULATE_WRITE);
    }
#endif
  }

  void GiveBack(std::size_t count) override {
    // A pipe or a terminal cannot seek (ESPIPE): there the bytes stay read.
    if (count > 0) lseek(STDIN_FILENO, -static_cast<off_t>(count), SEEK_CUR);
  }
};

class PosixPlatform final : public Platform {
 public:
  PosixPlatform() {
    // A reader that has gone, or a file-size limit, must show up as a failed
    // write that the program reports, not as a signal that kills it.
    signal(SIGPIPE, SIG_IGN);
    signal(SIGXFSZ, SIG_IGN);
  }

  InputSource& Input() override { return input_; }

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
    const int error = WriteAllTo(STDOUT_FILENO, bytes, size);
    if (error != 0)
      *failure = FailureOfPosixError(error, StandardStream::Output);
    return error == 0;
  }

  void WriteError(const char* bytes, std::size_t size) override {
    WriteAllTo(STDERR_FILENO, bytes, size);
  }

  std::string ModuleName() override {
    char path[PATH_MAX];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path);
    if (length > 0) {
      std::string_view name(path, static_cast<std::size_t>(length));
      // Linux names a program file removed while it runs with this after
      // its name (also where another link to the file remains); a file whose
      // own name ends so is still found under that name.
      constexpr std::string_view Removed = " (deleted)";
      if (name.ends_with(Removed) && !IsRunningFile(std::string(name))) {
        name.remove_suffix(Removed.size());
      }
      return WithoutDirectory(name);
    }
#ifdef AT_EXECFN
    // Without /proc: the path the program was started by, which names the
    // same file unless that was a link.
    if (const auto started = getauxval(AT_EXECFN)) {
      return WithoutDirectory(reinterpret_cast<const char*>(started));
    }
#endif
    return {};
  }

  [[noreturn]] void Exit(int status) override { std::exit(status); }

 private:
  PosixInput input_;
};

}  // namespace

Platform& SystemPlatform() {
  static PosixPlatform platform;
  return platform;
}

}  // namespace console
