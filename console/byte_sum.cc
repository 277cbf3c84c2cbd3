#include "console/byte_sum.h"

std::uint64_t ByteSum(std::string_view text) {
  std::uint64_t sum = 0;
  for (const char byte : text) sum += static_cast<unsigned char>(byte);
  return sum;
}
