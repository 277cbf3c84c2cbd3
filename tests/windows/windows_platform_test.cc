// The Windows platform on handles made by Windows itself: pipes from
// CreatePipe, files, the NUL device and missing handles, which the host's
// end-to-end runner cannot hand a program under Wine. Each test puts its
// handles in place of the standard ones and restores them afterwards.

#define WIN32_LEAN_AND_MEAN
#define NOMINMAX
#include <gtest/gtest.h>
#include <windows.h>

#include <cstdint>
#include <string>
#include <vector>

#include "console/platform.h"
#include "console/platform/system_error.h"
#include "tests/support/error_causes.h"

namespace {

TEST(WindowsErrorTest, EachErrorCodeNamesItsCause) {
  using console::StandardStream;
  // ERROR_INVALID_HANDLE stands here twice because its report depends on the stream: 104 for
  // input, 105 for output. A code without a text of its own is reported by its number, as 112 is
  // for ERROR_DISK_FULL.
  ExpectEachCause<DWORD>(
      {
          {ERROR_INVALID_HANDLE, StandardStream::Input, "I/O error 104"},
          {ERROR_INVALID_HANDLE, StandardStream::Output, "I/O error 105"},
          {ERROR_ACCESS_DENIED, StandardStream::Output, "File access denied"},
          {ERROR_FILE_NOT_FOUND, StandardStream::Input, "File not found"},
          {ERROR_PATH_NOT_FOUND, StandardStream::Input, "Invalid filename"},
          {ERROR_TOO_MANY_OPEN_FILES, StandardStream::Output,
           "Too many open files"},
          {ERROR_INVALID_FUNCTION, StandardStream::Output, "I/O error 1"},
          {ERROR_DISK_FULL, StandardStream::Output, "I/O error 112"},
          {ERROR_NO_DATA, StandardStream::Output, "I/O error 232"},
          {ERROR_WRITE_FAULT, StandardStream::Output, "I/O error 29"},
      },
      console::FailureOfWindowsError);
}

// Lets a test replace the process's standard handles freely: they are saved when the fixture is
// built and put back when it is destroyed. Handles made through the helpers are listed in owned_
// and closed at the end, whether or not the test passed.
class WindowsPlatformTest : public ::testing::Test {
 protected:
  ~WindowsPlatformTest() override {
    // Restored before the closing below, so that the standard handles do not name a handle already
    // closed.
    SetStdHandle(STD_INPUT_HANDLE, saved_input_);
    SetStdHandle(STD_OUTPUT_HANDLE, saved_output_);
    for (const HANDLE handle : owned_) CloseHandle(handle);
  }

  // A pipe whose ends close with the test.
  void MakePipe(HANDLE* read_end, HANDLE* write_end) {
    // Size 0 asks for the system's default buffer. A test that writes before anything reads relies
    // on its few bytes fitting there, or the write would wait for ever.
    ASSERT_TRUE(CreatePipe(read_end, write_end, nullptr, 0));
    owned_.push_back(*read_end);
    owned_.push_back(*write_end);
  }

  // This test program's own file, opened for reading only.
  HANDLE OpenOwnFileForReading() {
    // The running executable is a disk file sure to exist, so no test file has to be created. On
    // failure the invalid handle is returned but not listed as owned.
    wchar_t path[MAX_PATH];
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    const HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ,
                                    nullptr, OPEN_EXISTING, 0, nullptr);
    if (file != INVALID_HANDLE_VALUE) owned_.push_back(file);
    return file;
  }

  // NUL is a character device, the same file type a console has, so it stands in for a terminal
  // where the tests have none.
  HANDLE OpenNulDevice() {
    const HANDLE device = CreateFileW(L"NUL", GENERIC_WRITE, 0, nullptr,
                                      OPEN_EXISTING, 0, nullptr);
    if (device != INVALID_HANDLE_VALUE) owned_.push_back(device);
    return device;
  }

  // Closes one end of a pipe before the test ends.
  void CloseEarly(HANDLE handle) {
    // Taken off the list first, since the destructor would otherwise close the same value again,
    // which by then may belong to another handle.
    std::erase(owned_, handle);
    CloseHandle(handle);
  }

  // Bound before a test swaps any handle, so the tests pass only if the platform asks for the
  // current standard handle at each call.
  console::Platform& platform_ = console::SystemPlatform();

 private:
  const HANDLE saved_input_ = GetStdHandle(STD_INPUT_HANDLE);
  const HANDLE saved_output_ = GetStdHandle(STD_OUTPUT_HANDLE);
  std::vector<HANDLE> owned_;
};

TEST_F(WindowsPlatformTest, OutputKindFollowsTheFileType) {
  HANDLE read_end, write_end;
  MakePipe(&read_end, &write_end);
  // The file is open for reading only and still counts as Buffered, because the kind depends on
  // the file type and not on the access. Null and INVALID_HANDLE_VALUE are separate cases, as
  // GetStdHandle can return either.
  const struct {
    const char* name;
    HANDLE handle;
    console::OutputKind kind;
  } cases[] = {
      {"pipe", write_end, console::OutputKind::Buffered},
      {"disk file", OpenOwnFileForReading(), console::OutputKind::Buffered},
      {"character device", OpenNulDevice(), console::OutputKind::Terminal},
      {"no handle", nullptr, console::OutputKind::Unusable},
      {"invalid handle", INVALID_HANDLE_VALUE, console::OutputKind::Unusable},
  };
  for (const auto& c : cases) {
    SetStdHandle(STD_OUTPUT_HANDLE, c.handle);
    EXPECT_EQ(platform_.ProbeOutput(), c.kind) << c.name;
  }
}

TEST_F(WindowsPlatformTest, ReadsRawBytesUntilTheWriterHasGone) {
  HANDLE read_end, write_end;
  MakePipe(&read_end, &write_end);
  // Carriage returns and the byte 0x1A, which text mode would drop or take as the end of input,
  // must come through unchanged. The literal is split because the c after \x1a would otherwise be
  // read as a further hex digit.
  const std::string bytes =
      "a\r\nb\x1a"
      "c\n";
  DWORD written = 0;
  ASSERT_TRUE(
      WriteFile(write_end, bytes.data(), bytes.size(), &written, nullptr));
  // The 7 bytes stay in the pipe after its writer has closed. With the write end still open, the
  // second read below would wait instead of reporting the end.
  CloseEarly(write_end);
  SetStdHandle(STD_INPUT_HANDLE, read_end);

  char buffer[64];
  console::Failure failure;
  const std::ptrdiff_t count =
      platform_.Input().ReadInput(buffer, sizeof buffer, &failure);
  ASSERT_EQ(count, static_cast<std::ptrdiff_t>(bytes.size()));
  EXPECT_EQ(std::string(buffer, count), bytes);
  // ReadFile now fails with ERROR_BROKEN_PIPE: the end, not a failure.
  EXPECT_EQ(platform_.Input().ReadInput(buffer, sizeof buffer, &failure), 0);
}

// The look ahead of a long line: a file's bytes past its position, read
// without moving it; nothing from a pipe.
TEST_F(WindowsPlatformTest, ReadsAheadInAFileOnlyAndWithoutTakingTheBytes) {
  const HANDLE file = OpenOwnFileForReading();
  ASSERT_NE(file, INVALID_HANDLE_VALUE);
  LARGE_INTEGER size;
  ASSERT_TRUE(GetFileSizeEx(file, &size));
  // The reference copy is the first 2000 bytes, and the comparisons below reach no further than
  // byte 1068.
  ASSERT_GT(size.QuadPart, 2000);
  std::string bytes(2000, '\0');
  DWORD count = 0;
  ASSERT_TRUE(ReadFile(file, bytes.data(), 2000, &count, nullptr));
  ASSERT_EQ(count, 2000u);
  LARGE_INTEGER offset;
  // From position 1000, a look ahead that skips 5 bytes must start at byte 1005. Skipping the
  // whole size lands 1000 bytes past the end, which gives 0, whereas -1 means that the input
  // cannot be read ahead at all.
  offset.QuadPart = 1000;
  ASSERT_TRUE(SetFilePointerEx(file, offset, nullptr, FILE_BEGIN));
  SetStdHandle(STD_INPUT_HANDLE, file);
  console::InputSource& input = platform_.Input();
  char buffer[64];
  ASSERT_EQ(input.ReadAhead(buffer, sizeof buffer, 5), 64);
  EXPECT_EQ(std::string(buffer, 64), bytes.substr(1005, 64));
  EXPECT_EQ(input.ReadAhead(buffer, sizeof buffer,
                            static_cast<std::uint64_t>(size.QuadPart)),
            0);  // past the end
  // The next read still starts where the file was.
  console::Failure failure;
  // Starting at 1000 again shows that neither look ahead moved the file position.
  ASSERT_EQ(input.ReadInput(buffer, sizeof buffer, &failure), 64);
  EXPECT_EQ(std::string(buffer, 64), bytes.substr(1000, 64));

  HANDLE read_end, write_end;
  MakePipe(&read_end, &write_end);
  SetStdHandle(STD_INPUT_HANDLE, read_end);
  // The pipe is empty and its writer still open, so an attempt to read it here would hang; the
  // answer has to come without one.
  EXPECT_EQ(platform_.Input().ReadAhead(buffer, sizeof buffer, 0), -1);
}

TEST_F(WindowsPlatformTest, InputWithoutAHandleCannotBeOpened) {
  for (const HANDLE handle : {HANDLE{nullptr}, INVALID_HANDLE_VALUE}) {
    SetStdHandle(STD_INPUT_HANDLE, handle);
    char buffer[16];
    console::Failure failure;
    EXPECT_EQ(platform_.Input().ReadInput(buffer, sizeof buffer, &failure), -1);
    EXPECT_EQ(failure.cause, console::FailureCause::Numbered);
    EXPECT_EQ(failure.number, console::InputNotOpen);
  }
}

TEST_F(WindowsPlatformTest, FailedWritesNameTheSystemsCause) {
  HANDLE read_end, write_end;
  MakePipe(&read_end, &write_end);
  // With the read end open, the three bytes would fit in the pipe's buffer and the write would
  // succeed.
  CloseEarly(read_end);
  const struct {
    const char* name;
    HANDLE handle;
    console::FailureCause cause;
    int number;
  } cases[] = {
      // ERROR_NO_DATA: the pipe is being closed.
      {"reader gone", write_end, console::FailureCause::Numbered, 232},
      {"file open for reading", OpenOwnFileForReading(),
       console::FailureCause::AccessDenied, ERROR_ACCESS_DENIED},
  };
  // The system's number is expected even where the cause has a name of its own, as with
  // AccessDenied.
  for (const auto& c : cases) {
    SetStdHandle(STD_OUTPUT_HANDLE, c.handle);
    console::Failure failure;
    EXPECT_FALSE(platform_.WriteOutput("x\r\n", 3, &failure)) << c.name;
    EXPECT_EQ(failure.cause, c.cause) << c.name;
    EXPECT_EQ(failure.number, c.number) << c.name;
  }
}

TEST_F(WindowsPlatformTest, ModuleNameIsTheFileNameWithoutItsDirectory) {
  // The expected name includes the extension and is that of this test executable, so renaming the
  // program means changing it here.
  EXPECT_EQ(platform_.ModuleName(), "windows_platform_tests.exe");
}

}  // namespace
