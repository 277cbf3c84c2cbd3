// The table of probehash: twelve text slots with open addressing and linear
// probing. Insert and search tell the user how many comparisons they made.

#ifndef PROBEHASH_PROBE_TABLE_H_
#define PROBEHASH_PROBE_TABLE_H_

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace probehash {

inline constexpr int ProbeSlotCount = 12;

// A slot is free when it holds the empty text; stored words are never empty.
using ProbeTable = std::array<std::string, ProbeSlotCount>;

// Returns the home slot of `word`: the sum of its bytes, each taken as 0 to
// 255, modulo 12. The sum is held in 64 bits, so it is exact for any length.
std::int32_t HomeIndexOf(std::string_view word);

// Makes every slot free.
void ClearSlots(ProbeTable& table);

// Stores the non-empty `word` in its home slot or, when that is taken, in the
// first free slot after it, wrapping from 11 to 0; writes the duplicate line
// when the home slot holds the word already, then the comparison count.
// Returns false if no free slot was found. The word is taken, not copied:
// a long word is never held twice.
bool InsertWord(std::string word, ProbeTable& table);

// Looks for `word` from its home slot along the probe sequence, stopping at
// the first free slot, and writes the whole report.
void SearchWord(std::string_view word, const ProbeTable& table);

}  // namespace probehash

#endif  // PROBEHASH_PROBE_TABLE_H_
