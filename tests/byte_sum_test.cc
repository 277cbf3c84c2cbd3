// The byte sum adds whole blocks in narrow partial sums and the rest byte by
// byte; at every length around those blocks, and with the largest bytes, it
// must give the plain sum of the bytes taken as 0 to 255.

#include "console/byte_sum.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace console {
namespace {

std::uint64_t PlainSum(const std::string& text) {
  std::uint64_t sum = 0;
  for (const char byte : text) sum += static_cast<unsigned char>(byte);
  return sum;
}

TEST(ByteSumTest, IsThePlainSumAtEveryLengthAroundItsBlocks) {
  std::string mixed;
  for (std::size_t length = 0; length <= 1100; ++length) {
    const std::string highest(length, '\xff');
    ASSERT_EQ(ByteSum(highest), 255u * length) << length;
    ASSERT_EQ(ByteSum(mixed), PlainSum(mixed)) << length;
    mixed += static_cast<char>(length * 151 + 89);
  }
}

TEST(ByteSumTest, IsExactForTextsWhoseSumPassesThirtyTwoBits) {
  const std::string text(17'000'003, '\xff');
  EXPECT_EQ(ByteSum(text), 4'335'000'765u);
  EXPECT_EQ(ByteSum(std::string_view(text).substr(3)), 4'335'000'000u);
}

}  // namespace
}  // namespace console
