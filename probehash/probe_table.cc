#include "probehash/probe_table.h"

#include <algorithm>

#include "console/byte_sum.h"
#include "console/console_dialogue.h"

namespace probehash {

using console::WriteLine;

namespace {

std::int32_t ProbeIndex(std::int32_t home, std::int32_t step) {
  return (home + step) % ProbeSlotCount;
}

void ReportMissing(std::int32_t count) {
  WriteLine("Nenaideno eto slovo!");
  WriteLine("Comparies: ", count);
}

void ReportFound(std::string_view message, std::int32_t index,
                 std::int32_t count) {
  WriteLine(message);
  WriteLine("Index is: ", index);
  WriteLine("Comparies: ", count);
}

}  // namespace

std::int32_t HomeIndexOf(std::string_view word) {
  return static_cast<std::int32_t>(console::ByteSum(word) % ProbeSlotCount);
}

void ClearSlots(ProbeTable& table) { table.fill(std::string()); }

bool InsertWord(const std::string& word, ProbeTable& table) {
  const std::int32_t home = HomeIndexOf(word);
  std::int32_t count = 1;
  bool stored = true;
  // Only the home slot is compared with the word; along the probe sequence
  // slots are only tested for being free.
  if (table[home] == word) {
    WriteLine("Kluch uge dobavlalsa!!.");
  } else if (table[home].empty()) {
    table[home] = word;
  } else {
    stored = false;
    for (std::int32_t step = 1; step < ProbeSlotCount && !stored; ++step) {
      ++count;
      std::string& slot = table[ProbeIndex(home, step)];
      if (slot.empty()) {
        slot = word;
        stored = true;
      }
    }
  }
  WriteLine("Comparies: ", count);
  return stored;
}

void SearchWord(std::string_view word, const ProbeTable& table) {
  if (std::all_of(table.begin(), table.end(),
                  [](const std::string& slot) { return slot.empty(); })) {
    WriteLine("Hash is empty");
    return;
  }
  const std::int32_t home = HomeIndexOf(word);
  std::int32_t count = 1;
  if (table[home].empty()) return ReportMissing(count);
  if (table[home] == word) {
    return ReportFound("Eto slovo naideni i nahodatsa po", home, count);
  }
  // Along the probe sequence each slot costs a free test and, when taken,
  // an equality test.
  for (std::int32_t step = 1; step < ProbeSlotCount; ++step) {
    const std::int32_t index = ProbeIndex(home, step);
    ++count;
    if (table[index].empty()) return ReportMissing(count);
    ++count;
    if (table[index] == word) {
      return ReportFound("Eto slovo naideno", index, count);
    }
  }
  ReportMissing(count);
}

}  // namespace probehash
