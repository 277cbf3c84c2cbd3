// What the two tables report to a view of them, recorded by a test double:
// the exact reports of the operations that matter, and over long random
// runs, that the view built from the reports always equals the table and
// that every count and slot reported is the one the program writes.

#include "table_view/table_view.h"

#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "console/console_dialogue.h"
#include "directhash/slot_table.h"
#include "probehash/probe_table.h"
#include "tests/support/memory_platform.h"

namespace table_view {
namespace {

// What the double saw: the reports as lines, and the slots as they show.
std::vector<std::string> reports;
std::array<std::string, 12> shown;
// The last operation: the slot and the count of each test, and how it
// ended.
std::vector<std::int32_t> tested;
std::vector<std::int32_t> counted;
Outcome outcome;
std::int32_t ended_slot;
std::int32_t ended_count;

const char* const kOperations[] = {"add", "delete", "find", "insert", "search"};
const char* const kOutcomes[] = {"stored",    "conflict", "cancelled",
                                 "deleted",   "found",    "not found",
                                 "duplicate", "full",     "no words"};

}  // namespace

void ShowSlot(std::int32_t index, std::string_view text) {
  shown.at(index) = text;
  reports.push_back("slot " + std::to_string(index) + " " + std::string(text));
}

void BeginOperation(Operation operation, std::string_view text,
                    std::int32_t home) {
  tested.clear();
  counted.clear();
  reports.push_back(std::string(kOperations[static_cast<int>(operation)]) +
                    " " + std::string(text) + " home " + std::to_string(home));
}

void ShowTest(std::int32_t index, Test test, bool passed, std::int32_t count) {
  tested.push_back(index);
  counted.push_back(count);
  reports.push_back("test " + std::to_string(index) +
                    (test == Test::Free ? " free " : " holds ") +
                    (passed ? "yes" : "no") + " count " +
                    std::to_string(count));
}

void EndOperation(Outcome what, std::int32_t slot, std::int32_t count) {
  outcome = what;
  ended_slot = slot;
  ended_count = count;
  reports.push_back(std::string(kOutcomes[static_cast<int>(what)]) + " at " +
                    std::to_string(slot) + " count " + std::to_string(count));
}

namespace {

class TableViewTest : public ::testing::Test {
 protected:
  void Start(std::string input = {}) {
    platform_ = MemoryPlatform(std::move(input));
    platform_.output_kind =
        console::OutputKind::Terminal;  // every line at once
    console::StartConsole(platform_);
  }
  // The reports since the last call.
  std::vector<std::string> Reports() {
    std::vector<std::string> taken;
    taken.swap(reports);
    return taken;
  }

  MemoryPlatform platform_;
};

TEST_F(TableViewTest, DirectTableReportsEachStepOfEachOperation) {
  Start("ab\nba\nNo\nba\ncd\n");
  directhash::SlotTable table;
  directhash::InitSlots(table);
  ASSERT_EQ(Reports().size(), 10u);
  EXPECT_EQ(shown[9], "Empty");

  directhash::AddString(table);  // ab
  directhash::AddString(table);  // ba, CONFLIKT, No
  EXPECT_EQ(Reports(), (std::vector<std::string>{
                           "add ab home 5", "test 5 free yes count 0",
                           "slot 5 ab", "stored at 5 count 0", "add ba home 5",
                           "test 5 free no count 0", "conflict at 5 count 0",
                           "add No home -1", "cancelled at -1 count 0"}));
  directhash::AddString(table);  // ba, CONFLIKT, cd
  Reports();
  EXPECT_EQ(directhash::FindString("ba", table), -1);
  EXPECT_TRUE(directhash::DeleteString("ab", table));
  EXPECT_EQ(Reports(), (std::vector<std::string>{
                           "find ba home 5", "test 5 holds no count 0",
                           "not found at -1 count 0", "delete ab home 5",
                           "test 5 holds yes count 0", "slot 5 Empty",
                           "deleted at 5 count 0"}));
  EXPECT_FALSE(directhash::DeleteString("ab", table));  // gone already
  EXPECT_EQ(Reports(), (std::vector<std::string>{"delete ab home 5",
                                                 "test 5 holds no count 0",
                                                 "not found at -1 count 0"}));
}

TEST_F(TableViewTest, ProbeTableReportsTheSlotsItWalks) {
  Start();
  probehash::ProbeTable table;
  probehash::ClearSlots(table);
  EXPECT_EQ(Reports().size(), 12u);
  probehash::SearchWord("a", table);
  EXPECT_EQ(Reports(), (std::vector<std::string>{"search a home -1",
                                                 "no words at -1 count 0"}));
  probehash::InsertWord("a", table);
  Reports();
  probehash::InsertWord("m", table);  // home 1 holds a: on to slot 2
  probehash::InsertWord("a", table);
  EXPECT_EQ(Reports(),
            (std::vector<std::string>{
                "insert m home 1", "test 1 holds no count 1",
                "test 1 free no count 1", "test 2 free yes count 2", "slot 2 m",
                "stored at 2 count 2", "insert a home 1",
                "test 1 holds yes count 1", "duplicate at 1 count 1"}));
  probehash::SearchWord("y", table);  // home 1, past a and m to free 3
  EXPECT_EQ(Reports(), (std::vector<std::string>{
                           "search y home 1", "test 1 free no count 1",
                           "test 1 holds no count 1", "test 2 free no count 2",
                           "test 2 holds no count 3", "test 3 free yes count 4",
                           "not found at -1 count 4"}));
  for (const char* word : {"b", "c", "d", "e", "f", "g", "h", "i", "j", "k"}) {
    probehash::InsertWord(word, table);  // slot 2 is taken: b goes to 3, ...
  }
  Reports();
  EXPECT_FALSE(probehash::InsertWord("l", table));
  const std::vector<std::string> full = Reports();
  EXPECT_EQ(full.size(), 1u + 2 + 11 + 1);
  EXPECT_EQ(full.back(), "full at -1 count 12");
}

// The count and slot the program writes for the last operation.
struct Written {
  int count = 0;   // 0 when no "Comparies: " line came
  int index = -1;  // of an "Index is: " line, or of the line after an add
};

Written LastWritten(const std::string& out, std::size_t from) {
  Written written;
  const std::string tail = out.substr(from);
  if (std::size_t c = tail.rfind("Comparies: "); c != std::string::npos) {
    written.count = std::stoi(tail.substr(c + 11));
  }
  if (std::size_t i = tail.rfind("Index is: "); i != std::string::npos) {
    written.index = std::stoi(tail.substr(i + 10));
  }
  return written;
}

// Seeded random runs of both tables over a small alphabet, so that texts
// collide, fill the tables and come back: after every operation the slots
// shown are the table's, and the count and found slot reported are those
// the program wrote; the slots tested follow the probe sequence, and the
// count shown with them climbs to the count written.
TEST_F(TableViewTest, RandomRunsKeepTheViewInStepWithTheProgram) {
  for (unsigned seed = 1; seed <= 20; ++seed) {
    std::mt19937 random(seed);
    auto word = [&random] {
      std::string text(1 + random() % 3, ' ');
      for (char& c : text) c = static_cast<char>('a' + random() % 5);
      return text;
    };
    Start();
    probehash::ProbeTable probe;
    probehash::ClearSlots(probe);
    directhash::SlotTable direct;
    for (int step = 0; step < 300; ++step) {
      const std::string text = word();
      const std::size_t before = platform_.out.size();
      if (random() % 2 == 0) {
        probehash::InsertWord(text, probe);
      } else {
        probehash::SearchWord(text, probe);
      }
      const Written written = LastWritten(platform_.out, before);
      ASSERT_EQ(ended_count, written.count) << "seed " << seed;
      if (outcome == Outcome::Found) {
        ASSERT_EQ(ended_slot, written.index) << "seed " << seed;
      }
      const std::int32_t home = probehash::HomeIndexOf(text);
      // A slot takes one or two tests in a row; the slots follow the
      // probe sequence from the home slot.
      std::vector<std::int32_t> walked;
      for (const std::int32_t slot : tested) {
        if (walked.empty() || walked.back() != slot) walked.push_back(slot);
      }
      for (std::size_t i = 0; i < walked.size(); ++i) {
        ASSERT_EQ(walked[i], (home + static_cast<std::int32_t>(i)) % 12)
            << "seed " << seed;
      }
      // The count shown with each test starts at 1, grows by at most one
      // per test, and ends at the count written.
      for (std::size_t i = 0; i < counted.size(); ++i) {
        const std::int32_t before = i == 0 ? 1 : counted[i - 1];
        ASSERT_TRUE(counted[i] == before || counted[i] == before + 1)
            << "seed " << seed;
      }
      if (!counted.empty()) {
        ASSERT_EQ(counted.back(), written.count) << "seed " << seed;
      }
      for (int i = 0; i < probehash::ProbeSlotCount; ++i) {
        ASSERT_EQ(shown[i], probe[i]) << "seed " << seed << " slot " << i;
      }
    }
    directhash::InitSlots(direct);
    for (int step = 0; step < 300; ++step) {
      const std::string text = word();
      if (random() % 2 == 0) {
        directhash::DeleteString(text, direct);
      } else {
        directhash::SlotTable before = direct;
        const std::int32_t index = directhash::FindString(text, direct);
        ASSERT_EQ(before, direct);
        ASSERT_EQ(ended_slot, index);
        Start(text + "\nNo\n");
        directhash::AddString(direct);
      }
      for (int i = 0; i < directhash::SlotCount; ++i) {
        ASSERT_EQ(shown[i], direct[i]) << "seed " << seed << " slot " << i;
      }
    }
  }
}

}  // namespace
}  // namespace table_view
