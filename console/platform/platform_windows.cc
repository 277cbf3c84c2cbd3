// The platform on Windows: raw bytes through ReadFile and WriteFile on the
// process's standard handles, with no C runtime text mode in between, so
// that input and output pass unchanged whatever a handle is.

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "console/platform.h"
#include "console/platform/system_error.h"
#include "console/platform/write_all.h"

namespace console {

namespace {

// The most bytes one ReadFile or WriteFile is asked to move; the calls count
// in DWORDs, and larger requests are simply split.
constexpr std::size_t MostBytesPerCall = 1u << 30;

// The standard handle `which`, or nullptr when the process has none that it
// could use: missing, invalid, or of no kind the system can tell.
HANDLE UsableStdHandle(DWORD which) {
  const HANDLE handle = GetStdHandle(which);
  if (handle == nullptr || handle == INVALID_HANDLE_VALUE) return nullptr;
  if (GetFileType(handle) == FILE_TYPE_UNKNOWN) return nullptr;
  return handle;
}

// The file name at the end of `path`, without its directory.
std::wstring WithoutDirectory(const std::wstring& path) {
  const std::size_t separator = path.find_last_of(L"\\/");
  return separator == std::wstring::npos ? path : path.substr(separator + 1);
}

// `name` in the system's ANSI code page: the bytes that the system's ANSI
// calls would have given for it.
std::string ToAnsi(const std::wstring& name) {
  if (name.empty()) return {};
  const int wide_length = static_cast<int>(name.size());
  const int length = WideCharToMultiByte(CP_ACP, 0, name.data(), wide_length,
                                         nullptr, 0, nullptr, nullptr);
  if (length <= 0) return {};
  std::string bytes(static_cast<std::size_t>(length), '\0');
  WideCharToMultiByte(CP_ACP, 0, name.data(), wide_length, bytes.data(), length,
                      nullptr, nullptr);
  return bytes;
}

// Writes all `size` bytes to `handle`. Returns ERROR_SUCCESS, or the error of
// the write that failed; ERROR_WRITE_FAULT for one that took nothing without
// failing, which would otherwise make the loop spin for ever.
DWORD WriteAllTo(HANDLE handle, const char* bytes, std::size_t size) {
  return WriteAll(
      bytes, size, DWORD{ERROR_WRITE_FAULT},
      [handle](const char* part, std::size_t left, std::size_t* count) {
        const DWORD wanted = static_cast<DWORD>(
            left < MostBytesPerCall ? left : MostBytesPerCall);
        DWORD written = 0;
        if (!WriteFile(handle, part, wanted, &written, nullptr)) {
          return GetLastError();
        }
        *count = written;
        return DWORD{ERROR_SUCCESS};
      });
}

class WindowsInput final : public InputSource {
 public:
  std::ptrdiff_t ReadInput(char* buffer, std::size_t capacity,
                           Failure* failure) override {
    const HANDLE input = UsableStdHandle(STD_INPUT_HANDLE);
    if (input == nullptr) {
      *failure = NotOpen(StandardStream::Input);
      return -1;
    }
    const DWORD wanted = static_cast<DWORD>(
        capacity < MostBytesPerCall ? capacity : MostBytesPerCall);
    DWORD count = 0;
    if (ReadFile(input, buffer, wanted, &count, nullptr)) return count;
    const DWORD error = GetLastError();
    // A pipe whose writing end has closed has simply ended.
    if (error == ERROR_BROKEN_PIPE || error == ERROR_HANDLE_EOF) return 0;
    *failure = FailureOfWindowsError(error, StandardStream::Input);
    return -1;
  }

  std::ptrdiff_t ReadAhead(char* buffer, std::size_t capacity,
                           std::uint64_t skip) override {
    const HANDLE input = UsableStdHandle(STD_INPUT_HANDLE);
    if (input == nullptr || GetFileType(input) != FILE_TYPE_DISK) return -1;
    LARGE_INTEGER offset;
    const LARGE_INTEGER zero = {};
    if (!SetFilePointerEx(input, zero, &offset, FILE_CURRENT) ||
        skip > static_cast<std::uint64_t>(INT64_MAX - offset.QuadPart)) {
      return -1;
    }
    // A read at an offset of its own, which on a handle for synchronous
    // reads also moves the file's position: put back at once.
    const std::uint64_t at = static_cast<std::uint64_t>(offset.QuadPart) + skip;
    OVERLAPPED place = {};
    place.Offset = static_cast<DWORD>(at);
    place.OffsetHigh = static_cast<DWORD>(at >> 32);
    const DWORD wanted = static_cast<DWORD>(
        capacity < MostBytesPerCall ? capacity : MostBytesPerCall);
    DWORD count = 0;
    const bool read = ReadFile(input, buffer, wanted, &count, &place);
    const DWORD error = read ? ERROR_SUCCESS : GetLastError();
    if (!SetFilePointerEx(input, offset, nullptr, FILE_BEGIN)) return -1;
    if (read) return static_cast<std::ptrdiff_t>(count);
    return error == ERROR_HANDLE_EOF ? 0 : -1;
  }

  void GiveBack(std::size_t count) override {
    // Only a file has a position to move: elsewhere the bytes stay read.
    const HANDLE input = UsableStdHandle(STD_INPUT_HANDLE);
    if (count == 0 || input == nullptr ||
        GetFileType(input) != FILE_TYPE_DISK) {
      return;
    }
    LARGE_INTEGER back;
    back.QuadPart = -static_cast<LONGLONG>(count);
    SetFilePointerEx(input, back, nullptr, FILE_CURRENT);
  }
};

class WindowsPlatform final : public Platform {
 public:
  InputSource& Input() override { return input_; }

  OutputKind ProbeOutput() override {
    const HANDLE output = GetStdHandle(STD_OUTPUT_HANDLE);
    if (output == nullptr || output == INVALID_HANDLE_VALUE) {
      return OutputKind::Unusable;
    }
    const DWORD type = GetFileType(output);
    if (type == FILE_TYPE_CHAR) return OutputKind::Terminal;
    if (type == FILE_TYPE_DISK || type == FILE_TYPE_PIPE) {
      return OutputKind::Buffered;
    }
    return OutputKind::Unusable;
  }

  bool WriteOutput(const char* bytes, std::size_t size,
                   Failure* failure) override {
    const DWORD error =
        WriteAllTo(GetStdHandle(STD_OUTPUT_HANDLE), bytes, size);
    if (error != ERROR_SUCCESS) {
      *failure = FailureOfWindowsError(error, StandardStream::Output);
    }
    return error == ERROR_SUCCESS;
  }

  void WriteError(const char* bytes, std::size_t size) override {
    const HANDLE error = UsableStdHandle(STD_ERROR_HANDLE);
    if (error != nullptr) WriteAllTo(error, bytes, size);
  }

  std::string ModuleName() override {
    // The path can be longer than MAX_PATH; grow the buffer until it fits.
    std::vector<wchar_t> path(MAX_PATH);
    for (;;) {
      const DWORD size = static_cast<DWORD>(path.size());
      const DWORD length = GetModuleFileNameW(nullptr, path.data(), size);
      if (length == 0) return {};
      if (length < size) {
        return ToAnsi(WithoutDirectory(std::wstring(path.data(), length)));
      }
      if (path.size() >= 64 * 1024) return {};
      path.resize(path.size() * 2);
    }
  }

  [[noreturn]] void Exit(int status) override {
    ExitProcess(static_cast<UINT>(status));
  }

 private:
  WindowsInput input_;
};

}  // namespace

Platform& SystemPlatform() {
  static WindowsPlatform platform;
  return platform;
}

}  // namespace console
