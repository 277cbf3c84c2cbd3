// How much the table operations cost in themselves, with a console that
// takes every write at once and serves the same input lines over and over:
// the figures that show whether anything added to the operations costs the
// native programs time.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "console/console_dialogue.h"
#include "directhash/slot_table.h"
#include "probehash/probe_table.h"

namespace {

// Standard input is `lines` over and over; standard output is a file that
// takes every write.
class LoopingPlatform final : public console::Platform {
 public:
  explicit LoopingPlatform(std::string lines) : input_(std::move(lines)) {}

  console::InputSource& Input() override { return input_; }
  console::OutputKind ProbeOutput() override {
    return console::OutputKind::Buffered;
  }
  bool WriteOutput(const char*, std::size_t, console::Failure*) override {
    return true;
  }
  void WriteError(const char*, std::size_t) override {}
  std::string ModuleName() override { return "bench"; }
  [[noreturn]] void Exit(int) override { std::abort(); }

 private:
  class LoopingInput final : public console::InputSource {
   public:
    explicit LoopingInput(std::string lines) : lines_(std::move(lines)) {}
    std::ptrdiff_t ReadInput(char* buffer, std::size_t capacity,
                             console::Failure*) override {
      const std::size_t size = std::min(capacity, lines_.size() - at_);
      std::memcpy(buffer, lines_.data() + at_, size);
      at_ = (at_ + size) % lines_.size();
      return static_cast<std::ptrdiff_t>(size);
    }

   private:
    std::string lines_;
    std::size_t at_ = 0;
  };
  LoopingInput input_;
};

// Twelve words with home index 1 fill the probe table along one chain, so
// that every insert and search walks the longest probe sequences.
void BM_ProbeInsertAndSearch(benchmark::State& state) {
  LoopingPlatform platform("\n");
  console::StartConsole(platform);
  std::string words[probehash::ProbeSlotCount];
  for (int i = 0; i < probehash::ProbeSlotCount; ++i) {
    words[i] = std::string(1, 'a') + std::string(i, 'l');  // 97 + 108 i
  }
  probehash::ProbeTable table;
  for (auto _ : state) {
    probehash::ClearSlots(table);
    for (const std::string& word : words) probehash::InsertWord(word, table);
    probehash::InsertWord("m", table);  // the full table
    for (const std::string& word : words) probehash::SearchWord(word, table);
    probehash::SearchWord("y", table);  // walks the whole sequence
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) *
                          (2 * probehash::ProbeSlotCount + 2));
}
BENCHMARK(BM_ProbeInsertAndSearch);

// Adds with a conflict, finds and deletes in the direct table; the adds read
// their texts from the looping input.
void BM_DirectAddFindDelete(benchmark::State& state) {
  LoopingPlatform platform("ab\nba\nNo\ncd\n");
  console::StartConsole(platform);
  directhash::SlotTable table;
  directhash::InitSlots(table);
  for (auto _ : state) {
    directhash::AddString(table);  // ab to slot 5
    directhash::AddString(table);  // ba: CONFLIKT, then No
    directhash::AddString(table);  // cd to slot 9
    benchmark::DoNotOptimize(directhash::FindString("ab", table));
    benchmark::DoNotOptimize(directhash::FindString("zz", table));
    directhash::DeleteString("ab", table);
    directhash::DeleteString("cd", table);
    benchmark::DoNotOptimize(directhash::DeleteString("cd", table));
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()) * 8);
}
BENCHMARK(BM_DirectAddFindDelete);

}  // namespace
