#include "probehash/probe_table.h"

#include <algorithm>
#include <utility>

#include "console/console_dialogue.h"
#include "hash/byte_sum.h"
#include "table_view/table_view.h"

namespace probehash {

using console::WriteLine;
namespace view = table_view;

namespace {

std::int32_t ProbeIndex(std::int32_t home, std::int32_t step) {
  return (home + step) % ProbeSlotCount;
}

void ReportMissing(std::int32_t count) {
  view::EndOperation(view::Outcome::NotFound, -1, count);
  WriteLine("Nenaideno eto slovo!");
  WriteLine("Comparies: ", count);
}

void ReportFound(std::string_view message, std::int32_t index,
                 std::int32_t count) {
  view::EndOperation(view::Outcome::Found, index, count);
  WriteLine(message);
  WriteLine("Index is: ", index);
  WriteLine("Comparies: ", count);
}

// Tests whether `slot`, at `index`, is free, and shows the test with the
// `count` of comparisons so far.
bool IsFree(const std::string& slot, std::int32_t index, std::int32_t count) {
  const bool free = slot.empty();
  view::ShowTest(index, view::Test::Free, free, count);
  return free;
}

// Tests whether `slot`, at `index`, holds `word`, and shows the test with
// the `count` of comparisons so far. The word keeps its own type, so that
// the comparison is the one written.
template <typename Word>
bool Holds(const std::string& slot, std::int32_t index, const Word& word,
           std::int32_t count) {
  const bool holds = slot == word;
  view::ShowTest(index, view::Test::Holds, holds, count);
  return holds;
}

// Shows the word just stored in slot `index` after `count` comparisons.
void ShowStored(const std::string& slot, std::int32_t index,
                std::int32_t count) {
  view::ShowSlot(index, slot);
  view::EndOperation(view::Outcome::Stored, index, count);
}

}  // namespace

std::int32_t HomeIndexOf(std::string_view word) {
  return static_cast<std::int32_t>(hash::ByteSum(word) % ProbeSlotCount);
}

void ClearSlots(ProbeTable& table) {
  table.fill(std::string());
  for (std::int32_t index = 0; index < ProbeSlotCount; ++index) {
    view::ShowSlot(index, table[index]);
  }
}

bool InsertWord(std::string word, ProbeTable& table) {
  const std::int32_t home = HomeIndexOf(word);
  view::BeginOperation(view::Operation::Insert, word, home);
  std::int32_t count = 1;
  bool stored = true;
  // Only the home slot is compared with the word; along the probe sequence
  // slots are only tested for being free.
  if (Holds(table[home], home, word, count)) {
    view::EndOperation(view::Outcome::Duplicate, home, count);
    WriteLine("Kluch uge dobavlalsa!!.");
  } else if (IsFree(table[home], home, count)) {
    table[home] = std::move(word);
    ShowStored(table[home], home, count);
  } else {
    stored = false;
    for (std::int32_t step = 1; step < ProbeSlotCount && !stored; ++step) {
      ++count;
      const std::int32_t index = ProbeIndex(home, step);
      std::string& slot = table[index];
      if (IsFree(slot, index, count)) {
        slot = std::move(word);
        ShowStored(slot, index, count);
        stored = true;
      }
    }
    if (!stored) view::EndOperation(view::Outcome::Full, -1, count);
  }
  WriteLine("Comparies: ", count);
  return stored;
}

void SearchWord(std::string_view word, const ProbeTable& table) {
  if (std::all_of(table.begin(), table.end(),
                  [](const std::string& slot) { return slot.empty(); })) {
    view::BeginOperation(view::Operation::Search, word, -1);
    view::EndOperation(view::Outcome::NoWords, -1, 0);
    WriteLine("Hash is empty");
    return;
  }
  const std::int32_t home = HomeIndexOf(word);
  view::BeginOperation(view::Operation::Search, word, home);
  std::int32_t count = 1;
  if (IsFree(table[home], home, count)) return ReportMissing(count);
  if (Holds(table[home], home, word, count)) {
    return ReportFound("Eto slovo naideni i nahodatsa po", home, count);
  }
  // Along the probe sequence each slot costs a free test and, when taken,
  // an equality test.
  for (std::int32_t step = 1; step < ProbeSlotCount; ++step) {
    const std::int32_t index = ProbeIndex(home, step);
    ++count;
    if (IsFree(table[index], index, count)) return ReportMissing(count);
    ++count;
    if (Holds(table[index], index, word, count)) {
      return ReportFound("Eto slovo naideno", index, count);
    }
  }
  ReportMissing(count);
}

}  // namespace probehash
