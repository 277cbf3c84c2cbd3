// How fast LineReader cuts input into lines: many short lines (the cost per
// line), one long line that is kept (scan and append into fresh memory), and
// one long command line that is discarded (scan only). Input comes from
// memory in blocks as large as the reader asks for, and can be read ahead as
// a regular file can; memory is made ready by the system's platform.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "console/line_reader.h"
#include "console/platform.h"

namespace console {
namespace {

// Hands out a fixed input, as a regular file of that size would.
class BufferInput final : public InputSource {
 public:
  explicit BufferInput(const std::string& input) : input_(input) {}

  std::ptrdiff_t ReadInput(char* buffer, std::size_t capacity,
                           Failure*) override {
    const std::size_t size = std::min(capacity, input_.size() - taken_);
    std::memcpy(buffer, input_.data() + taken_, size);
    taken_ += size;
    return static_cast<std::ptrdiff_t>(size);
  }
  std::ptrdiff_t ReadAhead(char* buffer, std::size_t capacity,
                           std::uint64_t skip) override {
    const std::size_t from =
        std::min<std::size_t>(taken_ + skip, input_.size());
    const std::size_t size = std::min(capacity, input_.size() - from);
    std::memcpy(buffer, input_.data() + from, size);
    return static_cast<std::ptrdiff_t>(size);
  }
  void PrepareForWriting(char* address, std::size_t size) override {
    SystemPlatform().Input().PrepareForWriting(address, size);
  }

 private:
  const std::string& input_;
  std::size_t taken_ = 0;
};

std::string ShortLines(std::size_t bytes) {
  std::string input;
  for (int i = 0; input.size() < bytes; ++i) {
    input += "word" + std::to_string(i % 1000) + (i % 2 ? "\r\n" : "\n");
  }
  return input;
}

void BM_ShortLines(benchmark::State& state) {
  const std::string input = ShortLines(16 << 20);
  std::string line;
  for (auto _ : state) {
    BufferInput source(input);
    LineReader reader(source);
    while (reader.ReadLine(&line) == ReadStatus::Line) {
      benchmark::DoNotOptimize(line.data());
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(input.size()));
}
BENCHMARK(BM_ShortLines)->Unit(benchmark::kMillisecond);

void BM_ShortCommands(benchmark::State& state) {
  const std::string input = ShortLines(16 << 20);
  char first;
  for (auto _ : state) {
    BufferInput source(input);
    LineReader reader(source);
    while (reader.ReadFirstByte(&first) == ReadStatus::Line) {
      benchmark::DoNotOptimize(first);
    }
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(input.size()));
}
BENCHMARK(BM_ShortCommands)->Unit(benchmark::kMillisecond);

std::string LongLine(std::size_t bytes) {
  std::string input(bytes, '\0');
  for (std::size_t i = 0; i < bytes; ++i) {
    input[i] = static_cast<char>(' ' + i % 95);
  }
  return input + "\n";
}

void BM_LongLine(benchmark::State& state) {
  const std::string input = LongLine(static_cast<std::size_t>(state.range(0)));
  for (auto _ : state) {
    BufferInput source(input);
    LineReader reader(source);
    std::string line;  // fresh each time, as every read of a text is
    reader.ReadLine(&line);
    benchmark::DoNotOptimize(line.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          state.range(0));
}
BENCHMARK(BM_LongLine)
    ->Arg(1 << 20)
    ->Arg(256 << 20)
    ->Unit(benchmark::kMillisecond);

void BM_LongCommandLine(benchmark::State& state) {
  const std::string input = LongLine(static_cast<std::size_t>(state.range(0)));
  char first;
  for (auto _ : state) {
    BufferInput source(input);
    LineReader reader(source);
    reader.ReadFirstByte(&first);
    benchmark::DoNotOptimize(first);
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          state.range(0));
}
BENCHMARK(BM_LongCommandLine)->Arg(256 << 20)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace console
