#include "tests/support/memory_platform.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

std::ptrdiff_t MemoryPlatform::ReadInput(char* buffer, std::size_t capacity,
                                         console::Failure* failure) {
  const std::size_t call = reads++;
  out_at_read.push_back(out.size());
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

std::int64_t MemoryPlatform::InputBytesLeft() {
  if (!bytes_left_error) return -1;
  return static_cast<std::int64_t>(input_.size() - input_taken) +
         *bytes_left_error;
}

bool MemoryPlatform::WriteOutput(const char* bytes, std::size_t size,
                                 console::Failure* failure) {
  if (failing_write && writes.size() >= *failing_write) {
    writes.emplace_back();  // the failed write, with nothing written
    *failure = write_failure;
    return false;
  }
  writes.emplace_back(bytes, size);
  out.append(bytes, size);
  return true;
}

int RunToExit(const std::function<void()>& program) {
  try {
    program();
  } catch (const ProgramExit& exit) {
    return exit.status;
  }
  throw std::logic_error("the program returned without ending the process");
}
