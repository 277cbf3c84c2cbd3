// The table of directhash: ten text slots addressed directly by the byte sum
// of the text, one text per slot and no probing.

#ifndef DIRECTHASH_SLOT_TABLE_H_
#define DIRECTHASH_SLOT_TABLE_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace directhash {

inline constexpr int SlotCount = 10;

// A free slot holds this text; a user's text "Empty" looks just like it.
inline constexpr std::string_view EmptyMarker = "Empty";

// Typed at an add prompt, ends the add without storing anything.
inline constexpr std::string_view CancelWord = "No";

using SlotTable = std::array<std::string, SlotCount>;

// The slot of `text`: the sum of its bytes, each 0 to 255, modulo 10.
std::int32_t SlotIndexOf(std::string_view text);

// Makes every slot free.
void InitSlots(SlotTable& table);

// Asks for texts, telling "CONFLIKT" for each whose slot is taken, until one
// is stored: returns its slot, or -1 where the user typed the cancel word.
std::int32_t AddString(SlotTable& table);

// Frees the slot of `text` where it holds that text: true where it did.
bool DeleteString(std::string_view text, SlotTable& table);

// The slot that holds `text`, or -1 where its slot holds another text.
std::int32_t FindString(std::string_view text, const SlotTable& table);

}  // namespace directhash

#endif  // DIRECTHASH_SLOT_TABLE_H_
