// How fast the byte sum behind both tables' hashes runs, from a word that
// fits a register to a text far larger than the caches.

#include <benchmark/benchmark.h>

#include <string>

#include "hash/byte_sum.h"

namespace hash {
namespace {

void BM_ByteSum(benchmark::State& state) {
  std::string text(static_cast<std::size_t>(state.range(0)), '\0');
  for (std::size_t i = 0; i < text.size(); ++i) {
    text[i] = static_cast<char>(i * 131 + 7);
  }
  for (auto _ : state) {
    benchmark::DoNotOptimize(ByteSum(text));
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) *
                          state.range(0));
}
BENCHMARK(BM_ByteSum)
    ->Arg(7)
    ->Arg(100)
    ->Arg(4 << 10)
    ->Arg(1 << 20)
    ->Arg(256 << 20);

}  // namespace
}  // namespace hash
