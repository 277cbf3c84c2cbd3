/*
 * Adds, deletes and finds texts in a table where a text belongs in the one slot SlotIndexOf gives
 * it, so a single comparison settles each request. The operations also report to table_view: a
 * begin, the test of the slot unless an add is cancelled, the slot's text if it was written, and
 * an end with the outcome.
 */
#include "directhash/slot_table.h"

#include "console/console_dialogue.h"
#include "hash/byte_sum.h"
#include "table_view/table_view.h"

namespace directhash {

namespace view = table_view;

std::int32_t SlotIndexOf(std::string_view text) {
  // For "ab" the bytes 97 and 98 add up to 195, which gives slot 5.
  return static_cast<std::int32_t>(hash::ByteSum(text) % SlotCount);
}

void InitSlots(SlotTable& table) {
  table.fill(std::string(EmptyMarker));
  for (std::int32_t index = 0; index < SlotCount; ++index) {
    view::ShowSlot(index, table[index]);
  }
}

std::int32_t AddString(SlotTable& table) {
  console::Prompt("Enter string: ");
  for (;;) {
    std::string text = console::ReadInputLine();
    // Tested before hashing, so an add never stores the cancel word; no slot is worked out for it,
    // hence the -1.
    if (text == CancelWord) {
      view::BeginOperation(view::Operation::Add, text, -1);
      view::EndOperation(view::Outcome::Cancelled, -1, 0);
      return -1;
    }
    const std::int32_t index = SlotIndexOf(text);
    view::BeginOperation(view::Operation::Add, text, index);
    // A taken slot is a conflict even when it holds this same text.
    const bool free = table[index] == EmptyMarker;
    view::ShowTest(index, view::Test::Free, free, 0);
    if (free) {
      table[index] = std::move(text);
      // Shown from the table, because text has been moved from.
      view::ShowSlot(index, table[index]);
      view::EndOperation(view::Outcome::Stored, index, 0);
      return index;
    }
    view::EndOperation(view::Outcome::Conflict, index, 0);
    console::WriteLine("CONFLIKT");
    console::Prompt("Enter string: ");
  }
}

bool DeleteString(std::string_view text, SlotTable& table) {
  const std::int32_t index = SlotIndexOf(text);
  view::BeginOperation(view::Operation::Delete, text, index);
  const bool holds = table[index] == text;
  view::ShowTest(index, view::Test::Holds, holds, 0);
  if (holds) {
    table[index] = EmptyMarker;
    view::ShowSlot(index, table[index]);
  }
  view::EndOperation(holds ? view::Outcome::Deleted : view::Outcome::NotFound,
                     holds ? index : -1, 0);
  return holds;
}

std::int32_t FindString(std::string_view text, const SlotTable& table) {
  const std::int32_t index = SlotIndexOf(text);
  view::BeginOperation(view::Operation::Find, text, index);
  const bool holds = table[index] == text;
  view::ShowTest(index, view::Test::Holds, holds, 0);
  view::EndOperation(holds ? view::Outcome::Found : view::Outcome::NotFound,
                     holds ? index : -1, 0);
  return holds ? index : -1;
}

}  // namespace directhash
