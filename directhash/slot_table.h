// The table of directhash: ten text slots addressed directly by the byte sum
// of the text. One text per slot and no probing; a free slot holds the
// marker "Empty".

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

// Returns the slot of `text`: the sum of its bytes, each taken as 0 to 255,
// modulo 10. The sum is held in 64 bits, so it is exact for any length.
std::int32_t SlotIndexOf(std::string_view text);

// Makes every slot free.
void InitSlots(SlotTable& table);

// Asks for texts until one lands on a free slot, telling "CONFLIKT" for each
// that lands on a taken one. Returns the slot where the text was stored, or
// -1 when the user typed the cancel word.
std::int32_t AddString(SlotTable& table);

// Frees the slot of `text` if it holds that text. Returns true if it did.
bool DeleteString(std::string_view text, SlotTable& table);

// Returns the slot that holds `text`, or -1 if its slot holds another text.
std::int32_t FindString(std::string_view text, const SlotTable& table);

}  // namespace directhash

#endif  // DIRECTHASH_SLOT_TABLE_H_
