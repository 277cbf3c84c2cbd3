/*
 * Sums a text's byte values; empty text gives 0.
 */
#include "console/byte_sum.h"

namespace console {

std::uint64_t ByteSum(std::string_view text) {
  std::uint64_t sum = 0;
  // Unsigned, so byte 0x80 adds 128 even where char is signed.
  for (const unsigned char byte : text) sum += byte;
  return sum;
}

}  // namespace console
