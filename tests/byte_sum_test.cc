// The byte sum adds 16 bytes at a time where the processor can (from any
// address) and the rest byte by byte; it must give the plain sum of the
// bytes taken as 0 to 255, at every length, from every start, with bytes of
// 128 and above, and past 32 bits.

#include "hash/byte_sum.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

namespace hash {
namespace {

std::uint64_t PlainSum(std::string_view text) {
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

// Lengths around the 16 bytes summed at once, from every start within 16
// bytes, over bytes all 128 or more (which a signed byte would subtract),
// all below 128, and mixed.
TEST(ByteSumTest, IsThePlainSumAroundItsBlocksFromEveryStart) {
  const struct {
    const char* name;
    char (*byte)(std::size_t);
  } fills[] = {
      {"highest", [](std::size_t) { return '\xff'; }},
      {"from 128",
       [](std::size_t i) { return static_cast<char>(128 + i % 128); }},
      {"below 128", [](std::size_t i) { return static_cast<char>(i % 128); }},
      {"mixed", [](std::size_t i) { return static_cast<char>(i * 151 + 89); }},
  };
  constexpr std::size_t Lengths[] = {0,  1,  15, 16, 17,  31,  32,
                                     33, 63, 64, 65, 255, 256, 257};
  for (const auto& fill : fills) {
    std::string buffer(300, '\0');
    for (std::size_t i = 0; i < buffer.size(); ++i) buffer[i] = fill.byte(i);
    for (std::size_t start = 0; start <= 16; ++start) {
      for (const std::size_t length : Lengths) {
        const std::string_view text =
            std::string_view(buffer).substr(start, length);
        EXPECT_EQ(ByteSum(text), PlainSum(text))
            << fill.name << ", start " << start << ", length " << length;
      }
    }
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
}  // namespace hash
