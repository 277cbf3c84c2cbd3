// The byte sum must give the plain sum of the bytes taken as 0 to 255, at
// every length, with the largest bytes, and past 32 bits.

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

TEST(ByteSumTest, IsThePlainSumAtEveryLength) {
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

// A view that stops short of its buffer: the bytes after it are not its.
TEST(ByteSumTest, SumsOnlyTheBytesOfItsView) {
  const std::string text(1100, '\x01');
  for (const std::size_t length : {0, 1, 255, 256, 257, 1099}) {
    EXPECT_EQ(ByteSum(std::string_view(text).substr(0, length)), length);
  }
}

}  // namespace
}  // namespace console
