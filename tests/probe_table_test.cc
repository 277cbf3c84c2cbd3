// The probe table's insert and search: every comparison count and message,
// pinned on a table set up slot by slot.

#include "probehash/probe_table.h"

#include <gtest/gtest.h>

#include <string>

#include "console/console_dialogue.h"
#include "tests/support/memory_platform.h"
#include "tests/transcripts/transcript.h"

namespace probehash {
namespace {

class ProbeTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    console::StartConsole(platform_);
    ClearSlots(table_);
  }

  // Runs `body` and returns what it wrote.
  template <typename Body>
  std::string Output(Body body) {
    const std::size_t before = platform_.out.size();
    body();
    // Without an exit the buffer stays in the module; a terminal shows it.
    return platform_.out.substr(before);
  }

  // Fills the slots with the given words, in index order; "" leaves free.
  void Fill(std::initializer_list<const char*> words) {
    int index = 0;
    for (const char* word : words) table_[index++] = word;
  }

  MemoryPlatform platform_;
  ProbeTable table_;
};

TEST(HomeIndexOfTest, SumsBytesAsUnsignedModuloTwelve) {
  // clang-format off
  const struct {
    std::string word;
    int index;
  } rows[] = {
      {"", 0},  {"a", 1},  {"m", 1},   {"y", 1},  {"b", 2},
      {"ab", 3}, {"k", 11}, {"w", 11}, {"l", 0}, {" ", 8},
      {"\xff", 3},
      // 17,000,003 bytes of 255 sum to 4,335,000,765: past 2^32.
      {std::string(17'000'003, '\xff'), 4'335'000'765 % 12},
  };
  // clang-format on
  for (const auto& row : rows) {
    EXPECT_EQ(HomeIndexOf(row.word), row.index) << row.word.size() << " bytes";
  }
}

TEST_F(ProbeTableTest, InsertCountsOnePerSlotTested) {
  platform_.output_kind = console::OutputKind::Terminal;
  const struct {
    const char* word;
    bool stored;
    const char* output;
    int slot;  // where the word lands; -1 nowhere new
  } steps[] = {
      {"a", true, "Comparies: 1\n", 1},
      {"m", true, "Comparies: 2\n", 2},
      {"y", true, "Comparies: 3\n", 3},
      {"a", true, "Kluch uge dobavlalsa!!.\nComparies: 1\n", -1},
      // m sits away from its home slot, so it is stored once more.
      {"m", true, "Comparies: 4\n", 4},
      {"k", true, "Comparies: 1\n", 11},
      {"w", true, "Comparies: 2\n", 0},  // wraps from 11 to 0
  };
  for (const auto& step : steps) {
    bool stored = false;
    EXPECT_EQ(Output([&] { stored = InsertWord(step.word, table_); }),
              Crlf(step.output))
        << step.word;
    EXPECT_EQ(stored, step.stored) << step.word;
    if (step.slot >= 0) {
      EXPECT_EQ(table_[step.slot], step.word);
    }
  }
}

TEST_F(ProbeTableTest, InsertIntoAFullTableCountsTwelveAndStoresNothing) {
  platform_.output_kind = console::OutputKind::Terminal;
  Fill({"l", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"});
  const ProbeTable before = table_;
  bool stored = true;
  EXPECT_EQ(Output([&] { stored = InsertWord("m", table_); }),
            Crlf("Comparies: 12\n"));
  EXPECT_FALSE(stored);
  EXPECT_EQ(table_, before);
}

struct SearchCase {
  const char* name;
  std::initializer_list<const char*> slots;  // from slot 0; the rest free
  std::string word;
  const char* report;
};

void PrintTo(const SearchCase& c, std::ostream* os) { *os << c.name; }

// clang-format off
const SearchCase Searches[] = {
    {"EmptyTable", {}, "a", "Hash is empty\n"},
    {"EmptyTableEmptyWord", {}, "", "Hash is empty\n"},
    {"AtHomeSlot", {"", "a", "m"}, "a",
     "Eto slovo naideni i nahodatsa po\nIndex is: 1\nComparies: 1\n"},
    {"HomeSlotFree", {"", "a"}, "l", "Nenaideno eto slovo!\nComparies: 1\n"},
    {"FoundAtFirstProbe", {"", "a", "m"}, "m",
     "Eto slovo naideno\nIndex is: 2\nComparies: 3\n"},
    {"StoppedByFreeSlotAtSecondProbe", {"", "a", "m"}, "y",
     "Nenaideno eto slovo!\nComparies: 4\n"},
    {"StoppedByFreeSlotAtFirstProbe", {"", "", "m"}, "b",
     "Nenaideno eto slovo!\nComparies: 2\n"},
    {"FoundAfterWrapping",
     {"w", "", "", "", "", "", "", "", "", "", "", "k"}, "w",
     "Eto slovo naideno\nIndex is: 0\nComparies: 3\n"},
    {"FullTableMissing",
     {"l", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}, "m",
     "Nenaideno eto slovo!\nComparies: 23\n"},
    {"FullTableAtHome",
     {"l", "a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}, "l",
     "Eto slovo naideni i nahodatsa po\nIndex is: 0\nComparies: 1\n"},
    {"EmptyWordNeverFound", {"x", "", "", "", "", "", "", "", "", "", "", ""},
     "", "Nenaideno eto slovo!\nComparies: 2\n"},
    {"EmptyWordAtFreeHomeSlot", {"", "a"}, "",
     "Nenaideno eto slovo!\nComparies: 1\n"},
};
// clang-format on

class ProbeSearchTest : public ProbeTableTest,
                        public ::testing::WithParamInterface<SearchCase> {};

TEST_P(ProbeSearchTest, WritesTheReport) {
  const SearchCase& c = GetParam();
  platform_.output_kind = console::OutputKind::Terminal;
  Fill(c.slots);
  EXPECT_EQ(Output([&] { SearchWord(c.word, table_); }), Crlf(c.report));
}

INSTANTIATE_TEST_SUITE_P(Searches, ProbeSearchTest,
                         ::testing::ValuesIn(Searches),
                         [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace probehash
