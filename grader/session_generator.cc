#include "grader/session_generator.h"

#include <algorithm>
#include <array>
#include <string>

namespace grader {

namespace {

// SplitMix64: small, fast, and the same on every compiler, which the
// standard library's distributions are not.
class Random {
 public:
  explicit Random(std::uint64_t seed) : state_(seed) {}

  std::uint64_t Next() {
    std::uint64_t z = (state_ += 0x9E3779B97F4A7C15u);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9u;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBu;
    return z ^ (z >> 31);
  }

  // A number from 0 to `bound` - 1.
  int Below(int bound) { return static_cast<int>(Next() % bound); }

  bool Chance(int percent) { return Below(100) < percent; }

  template <typename Item>
  const Item& Pick(const std::vector<Item>& items) {
    return items[Below(static_cast<int>(items.size()))];
  }

 private:
  std::uint64_t state_;
};

int ByteSumModulo(std::string_view text, int size) {
  std::uint64_t sum = 0;
  for (const char c : text) sum += static_cast<unsigned char>(c);
  return static_cast<int>(sum % size);
}

// Texts above 127: é, ж and an emoji, in UTF-8.
const std::vector<std::string> kHighTexts = {
    "\xC3\xA9",         "caf\xC3\xA9",
    "\xD0\xB6",         "\xD0\xB6\xD1\x83\xD0\xBA",
    "\xF0\x9F\x98\x80", "a\xF0\x9F\x8E\x89"};

// Builds one session line by line, keeping the model's table in step.
class SessionBuilder {
 public:
  SessionBuilder(Program program, Random& random, LineEnd end)
      : program_(program),
        random_(random),
        end_(end),
        slots_(program == Program::DirectHash ? 10 : 12,
               program == Program::DirectHash ? "Empty" : "") {}

  Session Take(std::string_view case_name) {
    session_.case_name = case_name;
    return std::move(session_);
  }

  // When set, every line takes a line end at random.
  bool mixed_ends = false;

  void Line(std::string text) {
    LineEnd end = end_;
    if (mixed_ends) end = random_.Chance(50) ? LineEnd::Lf : LineEnd::CrLf;
    session_.lines.push_back({std::move(text), end});
  }

  // The last line loses its terminator.
  void CutLastEnd() { session_.lines.back().end = LineEnd::None; }

  int SlotCount() const { return static_cast<int>(slots_.size()); }
  int Home(std::string_view text) const {
    return ByteSumModulo(text, SlotCount());
  }
  bool Free(int slot) const {
    return program_ == Program::DirectHash ? slots_[slot] == "Empty"
                                           : slots_[slot].empty();
  }
  bool Full() const {
    for (int slot = 0; slot < SlotCount(); ++slot) {
      if (Free(slot)) return false;
    }
    return true;
  }
  // A stored text, or "" when none is.
  std::string StoredText() {
    std::vector<std::string> stored;
    for (int slot = 0; slot < SlotCount(); ++slot) {
      if (!Free(slot)) stored.push_back(slots_[slot]);
    }
    return stored.empty() ? std::string() : random_.Pick(stored);
  }

  // directhash: "0" and the texts in turn until one is stored or cancelled;
  // "No" ends it when every text met a CONFLIKT.
  void Add(const std::vector<std::string>& attempts,
           std::string command = "0") {
    Line(std::move(command));
    for (const std::string& text : attempts) {
      Line(text);
      if (text == "No") return;
      const int slot = Home(text);
      if (Free(slot)) {
        slots_[slot] = text;
        return;
      }
    }
    Line("No");
  }

  void Delete(const std::string& text) {
    Line("1");
    Line(text);
    if (slots_[Home(text)] == text) slots_[Home(text)] = "Empty";
  }

  // probehash: "0", `empty_lines` empty lines, then the word.
  void Insert(const std::string& word, int empty_lines = 0,
              std::string command = "0") {
    Line(std::move(command));
    for (int i = 0; i < empty_lines; ++i) Line("");
    Line(word);
    const int home = Home(word);
    if (slots_[home] == word) return;
    for (int step = 0; step < SlotCount(); ++step) {
      const int slot = (home + step) % SlotCount();
      if (Free(slot)) {
        slots_[slot] = word;
        return;
      }
    }
  }

  // Find (directhash) or search (probehash).
  void Find(const std::string& text) {
    Line("2");
    Line(text);
  }

  void Print() { Line("3"); }
  void Exit() { Line("4"); }

  // A text for a random command: mostly short, so that slots collide.
  std::string RandomText() {
    const int kind = random_.Below(100);
    if (kind < 60) {
      std::string text;
      const int length = 1 + random_.Below(3);
      for (int i = 0; i < length; ++i) text += char('a' + random_.Below(26));
      return text;
    }
    if (kind < 80) {
      const std::string stored = StoredText();
      if (!stored.empty()) return stored;
    }
    static const std::vector<std::string> kSpecial = {
        "ab", "ba", "No", "no", "Empty", " ", "a b", "Ab1", "zz"};
    return random_.Pick(kSpecial);
  }

  // One random command, of any kind, in a state where a command is asked.
  void RandomCommand() {
    const int kind = random_.Below(100);
    if (program_ == Program::DirectHash) {
      if (kind < 40) {
        std::vector<std::string> attempts = {RandomText()};
        while (random_.Chance(50)) {
          attempts.push_back(random_.Chance(40) ? "No" : RandomText());
        }
        Add(attempts);
      } else if (kind < 55) {
        Delete(RandomText());
      } else if (kind < 75) {
        Find(RandomText());
      } else if (kind < 88) {
        Print();
      } else {
        NoCommand();
      }
    } else {
      if (kind < 45) {
        std::string word = RandomText();
        if (word.empty()) word = "e";
        Insert(word, random_.Chance(10) ? 1 : 0);
      } else if (kind < 72) {
        Find(RandomText());
      } else if (kind < 88) {
        Print();
      } else {
        NoCommand();
      }
    }
  }

  // A line that is no command.
  void NoCommand() {
    static const std::vector<std::string> kNone = {"",   "5",  "9",  "x",
                                                   " 0", "-1", "\t", "40"};
    std::string line = random_.Pick(kNone);
    // "40" is the exit command (its first byte counts), never a filler.
    if (line == "40") line = program_ == Program::ProbeHash ? "1" : "7";
    Line(line);
  }

  void RandomCommands(int count) {
    for (int i = 0; i < count; ++i) RandomCommand();
  }

 private:
  Program program_;
  Random& random_;
  LineEnd end_;
  std::vector<std::string> slots_;
  Session session_;
};

const std::vector<std::string_view> kDirectCases = {
    "commands",      "conflict-cancel", "conflict-free", "delete-find",
    "full-table",    "empty-text",      "space",         "high-bytes",
    "long-texts",    "line-ends",       "lone-cr",       "byte-26",
    "no-terminator", "input-end",       "mixed"};

const std::vector<std::string_view> kProbeCases = {
    "commands", "duplicates",    "wrap",       "full-table", "empty-text",
    "space",    "high-bytes",    "long-texts", "line-ends",  "lone-cr",
    "byte-26",  "no-terminator", "input-end",  "mixed"};

// A text of `length` bytes, letters and spaces, the same for the same draw.
std::string LongText(Random& random, std::size_t length) {
  std::string text(length, ' ');
  for (char& c : text) c = static_cast<char>('a' + random.Below(26));
  return text;
}

// The commands that make up the case itself. Returns true when the session
// is complete as it stands: its input ends there.
bool BuildCase(std::string_view name, SessionBuilder& b, Random& random,
               int budget) {
  const bool direct = b.SlotCount() == 10;
  if (name == "commands") {
    b.Print();
    b.NoCommand();
    b.Line("");
    b.Line(direct ? "5" : "1");
    b.Line(" 0");
    b.Line("x");
    if (direct) {
      b.Add({"ab"});
      b.Delete("ab");
      b.Find("ab");
    } else {
      b.Insert("ab");
      b.Find("ab");
    }
    // Only the first byte of a command line counts.
    if (direct) {
      b.Add({"cd"}, "0z");
    } else {
      b.Insert("cd", 0, "0z");
    }
    b.Print();
  } else if (name == "conflict-cancel") {
    b.Add({"ab", "No"});
    b.Add({"ba", "No"});
    b.Add({"No"});
    b.Print();
  } else if (name == "conflict-free") {
    b.Add({"ab"});
    b.Add({"ba", "a"});
    b.Add({"ab", "ba", "no"});
    b.Print();
  } else if (name == "delete-find") {
    b.Add({"ab"});
    b.Find("ab");
    b.Find("ba");
    b.Delete("ba");
    b.Delete("ab");
    b.Delete("ab");
    b.Find("ab");
    b.Add({"ba"});
    b.Find("Empty");
    b.Delete("Empty");
    b.Print();
  } else if (name == "duplicates") {
    b.Insert("a");
    b.Insert("a");  // at its home slot: stored once
    b.Insert("m");  // home 1, stored in slot 2
    b.Insert("m");  // away from home: stored once more
    b.Find("m");
    b.Find("a");
    b.Find("y");
    b.Find("b");
    b.Print();
  } else if (name == "wrap") {
    b.Insert("k");  // 11
    b.Insert("w");  // 11, stored in slot 0
    b.Find("w");
    b.Insert("l");  // 0, stored in slot 1
    b.Find("l");
    b.Find("x");  // 0
    b.Print();
  } else if (name == "full-table") {
    if (direct) {
      // Texts of the ten slots 0 to 9 ("d" is 100, "e" 101, ...).
      for (const char* text :
           {"d", "e", "f", "g", "h", "i", "j", "a", "b", "c"}) {
        b.Add({text});
      }
      b.Add({"n", "x", "ab", "No"});
      b.Print();
      b.Find("j");
    } else {
      for (char c = 'a'; c <= 'l'; ++c) b.Insert(std::string(1, c));
      b.Insert("m");
      b.Find("m");
      b.Find("l");
      b.Find("k");
      b.Find("");
      b.Print();
    }
  } else if (name == "empty-text") {
    if (direct) {
      b.Find("");
      b.Add({""});
      b.Find("");
      b.Add({"", "No"});
      b.Print();
      b.Delete("");
      b.Find("");
    } else {
      b.Find("");
      b.Insert("a", 2);
      b.Find("");
      b.Print();
    }
  } else if (name == "space") {
    if (direct) {
      b.Add({" "});
      b.Find(" ");
      b.Add({"  ab ", "No"});
    } else {
      b.Insert(" ");
      b.Find(" ");
      b.Insert(" a ");
    }
    b.Print();
  } else if (name == "high-bytes") {
    for (const std::string& text : kHighTexts) {
      if (direct) {
        b.Add({text, "No"});
      } else {
        b.Insert(text);
      }
      b.Find(text);
    }
    b.Print();
  } else if (name == "long-texts") {
    const std::string medium = LongText(random, 129 + random.Below(200));
    const std::string huge = LongText(random, 65537 + random.Below(5000));
    if (direct) {
      b.Add({medium, "No"});
      b.Find(medium);
      b.Add({huge, "No"});
      b.Find(huge);
      b.Delete(huge);
    } else {
      b.Insert(medium);
      b.Find(medium);
      b.Insert(huge);
      b.Find(huge);
    }
    b.Print();
  } else if (name == "line-ends") {
    b.mixed_ends = true;
    b.RandomCommands(4);
    if (direct) {
      b.Add({"ab", "ba", "No"});
    } else {
      b.Insert("a");
      b.Insert("m");
    }
    b.Print();
  } else if (name == "lone-cr") {
    if (direct) {
      b.Add({"a\rb"});
      b.Find("ab");
      b.Find("a\rb");
    } else {
      b.Insert("a\rb");
      b.Find("ab");
    }
    b.Line("\r3");  // a carriage return as first byte is no command
    b.Print();
  } else if (name == "byte-26") {
    b.RandomCommands(2);
    switch (random.Below(3)) {
      case 0:  // inside a text: the input ends after "a"
        if (direct) {
          b.Add(
              {"a\x1A"
               "b"});
        } else {
          b.Insert(
              "a\x1A"
              "b");
        }
        break;
      case 1:  // as a command
        b.Line("\x1A");
        break;
      default:  // right after a command
        b.Print();
        b.Line(
            "\x1A"
            "3");
    }
    // Never read: nothing after a byte 26 is.
    b.Print();
    b.Exit();
    return true;
  } else if (name == "no-terminator") {
    b.RandomCommands(2);
    if (random.Chance(50)) {
      // The exit command without a terminator, or with a lone carriage
      // return as its last byte.
      b.Line(random.Chance(50) ? "4" : "4\r");
      b.CutLastEnd();
      return true;
    }
    // The input ends inside a text that lacks its terminator.
    b.Line("0");
    b.Line(direct ? "abc" : "xyz");
    b.CutLastEnd();
    return true;
  } else if (name == "input-end") {
    b.RandomCommands(3);
    switch (random.Below(4)) {
      case 0:  // waiting for a command
        break;
      case 1:  // waiting for a text
        b.Line("0");
        break;
      case 2:  // waiting after a CONFLIKT (directhash) or an empty word
        if (direct) {
          b.Add({"ab"});
          b.Line("0");
          b.Line("ba");
        } else {
          b.Line("0");
          b.Line("");
        }
        break;
      default:  // waiting for the text of a find
        b.Line("2");
    }
    return true;
  } else {  // "mixed"
    b.RandomCommands(1 + random.Below(budget));
  }
  return false;
}

}  // namespace

const std::vector<std::string_view>& CaseNames(Program program) {
  return program == Program::DirectHash ? kDirectCases : kProbeCases;
}

Session GenerateSession(const GeneratorSettings& settings, int index) {
  Random random(settings.seed ^
                (0xD1B54A32D192ED03u * static_cast<std::uint64_t>(index + 1)));
  const std::vector<std::string_view>& cases = CaseNames(settings.program);
  const std::string_view name = cases[index % cases.size()];
  SessionBuilder builder(settings.program, random,
                         random.Chance(50) ? LineEnd::Lf : LineEnd::CrLf);
  const int budget = std::max(settings.max_commands, 1);
  // Random commands around the case, as many as the budget leaves; those
  // about slots in an empty table start with it empty.
  if (name != "duplicates" && name != "wrap" && name != "full-table") {
    builder.RandomCommands(random.Below(budget / 2 + 1));
  }
  if (!BuildCase(name, builder, random, budget)) {
    builder.RandomCommands(random.Below(budget / 4 + 1));
    builder.Exit();
  }
  return builder.Take(name);
}

}  // namespace grader
