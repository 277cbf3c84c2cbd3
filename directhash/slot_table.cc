#include "directhash/slot_table.h"

#include "console/byte_sum.h"
#include "console/console_dialogue.h"

namespace directhash {

using console::Prompt;
using console::ReadInputLine;
using console::WriteLine;

std::int32_t SlotIndexOf(std::string_view text) {
  return static_cast<std::int32_t>(console::ByteSum(text) % SlotCount);
}

void InitSlots(SlotTable& table) { table.fill(std::string(EmptyMarker)); }

std::int32_t AddString(SlotTable& table) {
  Prompt("Enter string: ");
  for (;;) {
    std::string text = ReadInputLine();
    if (text == CancelWord) return -1;
    const std::int32_t index = SlotIndexOf(text);
    if (table[index] == EmptyMarker) {
      table[index] = std::move(text);
      return index;
    }
    WriteLine("CONFLIKT");
    Prompt("Enter string: ");
  }
}

bool DeleteString(std::string_view text, SlotTable& table) {
  const std::int32_t index = SlotIndexOf(text);
  if (table[index] != text) return false;
  table[index] = EmptyMarker;
  return true;
}

std::int32_t FindString(std::string_view text, const SlotTable& table) {
  const std::int32_t index = SlotIndexOf(text);
  return table[index] == text ? index : -1;
}

}  // namespace directhash
