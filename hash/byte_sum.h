// The byte sum that both tables hash with.

#ifndef HASH_BYTE_SUM_H_
#define HASH_BYTE_SUM_H_

#include <cstdint>
#include <string_view>

namespace hash {

// Returns the sum of the bytes of `text`, each taken as unsigned (0 to 255).
// Held in 64 bits, it cannot overflow for any text that fits in memory.
// Where the processor has SSE2 (every x86-64), 16 bytes are added at once.
std::uint64_t ByteSum(std::string_view text);

}  // namespace hash

#endif  // HASH_BYTE_SUM_H_
