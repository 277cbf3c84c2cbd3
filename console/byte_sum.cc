#include "console/byte_sum.h"

#include <cstddef>

namespace console {

std::uint64_t ByteSum(std::string_view text) {
  // Whole blocks are summed into a 16-bit partial (256 bytes of at most 255
  // cannot carry past 65,535), which lets the compiler add sixteen or more
  // bytes per instruction; a long text then costs little more than reading
  // it from memory.
  constexpr std::size_t Block = 256;
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t size = text.size();
  std::uint64_t sum = 0;
  for (; size >= Block; bytes += Block, size -= Block) {
    std::uint16_t partial = 0;
    for (std::size_t i = 0; i < Block; ++i) partial += bytes[i];
    sum += partial;
  }
  for (std::size_t i = 0; i < size; ++i) sum += bytes[i];
  return sum;
}

}  // namespace console
