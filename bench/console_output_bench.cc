// How much the dialogue's own work costs per written line, with a standard
// output that takes every write at once: what is left when the system's
// cost is taken away.

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <string>

#include "console/console_dialogue.h"

namespace console {
namespace {

// A standard output that is a file taking every write and counting bytes.
class CountingPlatform final : public Platform {
 public:
  InputSource& Input() override { return input_; }
  OutputKind ProbeOutput() override { return OutputKind::Buffered; }
  bool WriteOutput(const char*, std::size_t size, Failure*) override {
    written += size;
    return true;
  }
  void WriteError(const char*, std::size_t) override {}
  std::string ModuleName() override { return "bench"; }
  [[noreturn]] void Exit(int) override { std::abort(); }

  std::size_t written = 0;

 private:
  // Standard input that has ended.
  class NoInput final : public InputSource {
    std::ptrdiff_t ReadInput(char*, std::size_t, Failure*) override {
      return 0;
    }
  } input_;
};

void BM_PrintSlots(benchmark::State& state) {
  CountingPlatform platform;
  StartConsole(platform);
  std::array<std::string, 12> slots;
  for (std::size_t i = 0; i < slots.size(); i += 2) {
    slots[i] = "text" + std::to_string(i * 7);
  }
  for (auto _ : state) PrintSlots(slots);
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          static_cast<std::int64_t>(slots.size()));
  state.SetBytesProcessed(static_cast<std::int64_t>(platform.written));
}
BENCHMARK(BM_PrintSlots);

void BM_PromptAndReport(benchmark::State& state) {
  CountingPlatform platform;
  StartConsole(platform);
  std::int32_t count = 0;
  for (auto _ : state) {
    Prompt("Enter command: ");
    Prompt("Enter Slovo: ");
    WriteLine("Eto slovo naideno");
    WriteLine("Index is: ", count % 12);
    WriteLine("Comparies: ", ++count % 23);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 5);
  state.SetBytesProcessed(static_cast<std::int64_t>(platform.written));
}
BENCHMARK(BM_PromptAndReport);

}  // namespace
}  // namespace console
