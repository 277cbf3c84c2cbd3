#include "hash/byte_sum.h"

#include <cstddef>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace hash {

std::uint64_t ByteSum(std::string_view text) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  std::size_t left = text.size();
  std::uint64_t sum = 0;
#if defined(__SSE2__)
  // 16 bytes at a time: psadbw against zero adds each half's 8 bytes into a
  // 64-bit lane, which no text can overflow. Elsewhere the byte loop alone.
  // byte_sum_bench, 4 KiB to 256 MiB: 2.4-2.9 GB/s before, 19-28 GB/s.
  if (left >= 16) {
    const __m128i zero = _mm_setzero_si128();
    __m128i lanes = zero;
    for (; left >= 16; bytes += 16, left -= 16) {
      const __m128i block =
          _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes));
      lanes = _mm_add_epi64(lanes, _mm_sad_epu8(block, zero));
    }
    alignas(16) std::uint64_t halves[2];
    _mm_store_si128(reinterpret_cast<__m128i*>(halves), lanes);
    sum = halves[0] + halves[1];
  }
#endif
  for (; left > 0; ++bytes, --left) sum += *bytes;
  return sum;
}

}  // namespace hash
