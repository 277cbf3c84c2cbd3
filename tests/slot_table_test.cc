// The direct table: where texts hash to, and find and delete, which look at
// the one slot the hash names. The add dialogue runs through the console and
// is covered by the directhash transcripts.

#include "directhash/slot_table.h"

#include <gtest/gtest.h>

#include <string>

namespace directhash {
namespace {

TEST(SlotIndexOfTest, SumsBytesAsUnsignedModuloTen) {
  // clang-format off
  const struct {
    std::string text;
    int index;
  } rows[] = {
      {"", 0},      {"a", 7},       {"ab", 5},      {"ba", 5},
      {"no", 1},    {"No", 9},      {"Empty", 7},   {"\xff", 5},
      {" ", 2},     {"\x80\x80", 6},
      // 8,421,505 bytes of 255 sum to 2,147,483,775: past a 32-bit int.
      {std::string(8'421'505, '\xff'), 5},
      // 17,000,003 bytes of 255 sum to 4,335,000,765: past 2^32 as well.
      {std::string(17'000'003, '\xff'), 5},
  };
  // clang-format on
  for (const auto& row : rows) {
    EXPECT_EQ(SlotIndexOf(row.text), row.index) << row.text.size() << " bytes";
  }
}

class SlotTableTest : public ::testing::Test {
 protected:
  void SetUp() override { InitSlots(table_); }
  SlotTable table_;
};

TEST_F(SlotTableTest, StartsWithEverySlotFree) {
  for (const std::string& slot : table_) EXPECT_EQ(slot, "Empty");
  EXPECT_EQ(FindString("a", table_), -1);
  EXPECT_EQ(FindString("", table_), -1);
  // The marker cannot be told from a stored "Empty".
  EXPECT_EQ(FindString("Empty", table_), 7);
}

TEST_F(SlotTableTest, FindAndDeleteLookOnlyAtTheTextsSlot) {
  table_[5] = "ab";
  table_[0] = "";
  EXPECT_EQ(FindString("ab", table_), 5);
  EXPECT_EQ(FindString("ba", table_), -1);
  EXPECT_EQ(FindString("", table_), 0);

  EXPECT_FALSE(DeleteString("ba", table_));
  EXPECT_EQ(table_[5], "ab");
  EXPECT_TRUE(DeleteString("ab", table_));
  EXPECT_EQ(table_[5], "Empty");
  EXPECT_FALSE(DeleteString("ab", table_));
  EXPECT_TRUE(DeleteString("", table_));
  EXPECT_EQ(table_[0], "Empty");
  EXPECT_TRUE(DeleteString("Empty", table_));
  EXPECT_EQ(table_[7], "Empty");
}

}  // namespace
}  // namespace directhash
