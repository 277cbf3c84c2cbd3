// The byte sum that both tables hash with.

#ifndef HASH_BYTE_SUM_H_
#define HASH_BYTE_SUM_H_

#include <cstdint>
#include <string_view>

namespace hash {

// The sum of the bytes of `text`, each 0 to 255, in 64 bits, which no text
// that fits in memory overflows.
std::uint64_t ByteSum(std::string_view text);

}  // namespace hash

#endif  // HASH_BYTE_SUM_H_
