#include "fuzz/fuzz_setup.h"

#include <cstdio>
#include <cstdlib>

namespace {

// Small reads put terminators, carriage returns and bytes 26 on the edges
// of reads; large ones let a line span the 64 KiB read-ahead.
constexpr std::size_t ReadSizes[8] = {4096, 1, 2, 3, 7, 64, 128, 65536};

}  // namespace

FuzzSetup TakeApart(const std::uint8_t* data, std::size_t size) {
  FuzzSetup setup;
  if (size < 2) return setup;
  setup.read_size = ReadSizes[data[0] & 7];
  if (data[0] & 8) setup.output_kind = console::OutputKind::Terminal;
  switch ((data[0] >> 4) & 3) {
    case 1:
      setup.fault = FaultKind::Read;
      break;
    case 2:
      setup.fault = FaultKind::Write;
      break;
  }
  setup.detail = data[1];
  setup.input.assign(reinterpret_cast<const char*>(data) + 2, size - 2);
  return setup;
}

void Require(const std::string& problem, const FuzzSetup& setup) {
  if (problem.empty()) return;
  std::fprintf(stderr, "%s(%zu bytes per read, %s, %zu bytes of input)\n",
               problem.c_str(), setup.read_size,
               setup.output_kind == console::OutputKind::Terminal
                   ? "terminal"
                   : "file or pipe",
               setup.input.size());
  std::abort();
}
