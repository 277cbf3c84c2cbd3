/*
 * Feeds a program from a string and gathers what it writes, numbering the calls so that a chosen
 * one can fail. Each read moves input_taken, from which a look ahead measures its start without
 * moving it, and the platform's read first notes how much output there is. The run ends by an
 * exception, which RunToExit turns into the exit status.
 */
#include "tests/support/memory_platform.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "console/platform/write_all.h"

std::ptrdiff_t MemoryInput::ReadInput(char* buffer, std::size_t capacity,
                                      console::Failure* failure) {
  const std::size_t call = reads++;
  // A failing read is counted but takes no input, and only that one call fails: with failing_read
  // 2 the third call fails and a fourth would deliver bytes again.
  if (failing_read && *failing_read == call) {
    *failure = read_failure;
    return -1;
  }
  const std::size_t count =
      std::min({capacity, read_size, input_.size() - input_taken});
  std::memcpy(buffer, input_.data() + input_taken, count);
  input_taken += count;
  return static_cast<std::ptrdiff_t>(count);
}

std::ptrdiff_t MemoryInput::ReadAhead(char* buffer, std::size_t capacity,
                                      std::uint64_t skip) {
  ++read_aheads;
  if (!read_ahead_shift) return -1;
  // Signed, since a negative shift can point before the start. With 10 bytes of input, 4 taken and
  // skip 2, shift -8 gives -2, clamped to 0, and shift 9 gives 15, clamped to 10, which leaves 0
  // bytes to copy.
  const std::int64_t from =
      static_cast<std::int64_t>(input_taken + skip) + *read_ahead_shift;
  const std::size_t start = static_cast<std::size_t>(std::clamp<std::int64_t>(
      from, 0, static_cast<std::int64_t>(input_.size())));
  const std::size_t count = std::min(capacity, input_.size() - start);
  std::memcpy(buffer, input_.data() + start, count);
  return static_cast<std::ptrdiff_t>(count);
}

std::ptrdiff_t MemoryPlatform::ReadInput(char* buffer, std::size_t capacity,
                                         console::Failure* failure) {
  out_at_read.push_back(out.size());
  return MemoryInput::ReadInput(buffer, capacity, failure);
}

bool MemoryPlatform::WriteOutput(const char* bytes, std::size_t size,
                                 console::Failure* failure) {
  std::string& written = writes.emplace_back();
  // The entry just added counts this write, so failing_write 0 fails the first one, leaving its
  // entry empty. Unlike a read, each later write fails too.
  if (failing_write && writes.size() > *failing_write) {
    *failure = write_failure;  // the failed write, with nothing written
    return false;
  }
  // The loop of the system platforms, over a system that takes `write_size`
  // bytes a write.
  const int error = console::WriteAll(
      bytes, size, StalledWriteError,
      [&](const char* part, std::size_t left, std::size_t* count) {
        *count = std::min(left, write_size);
        written.append(part, *count);
        out.append(part, *count);
        return 0;
      });
  if (error != 0) *failure = {console::FailureCause::Numbered, error};
  return error == 0;
}

int RunToExit(const std::function<void()>& program) {
  try {
    program();
  } catch (const ProgramExit& exit) {
    return exit.status;
  }
  throw std::logic_error("the program returned without ending the process");
}
