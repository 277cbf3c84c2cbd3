#include "grader/diagnosis.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdint>

#include "grader/shown_bytes.h"

namespace grader {

namespace {

constexpr std::array<std::string_view, 4> kPrompts = {
    "Enter command: ", "Enter string: ", "Enter String: ", "Enter Slovo: "};

bool EndsWith(std::string_view text, std::string_view tail) {
  return text.size() >= tail.size() &&
         text.substr(text.size() - tail.size()) == tail;
}

bool StartsWith(std::string_view text, std::string_view head) {
  return text.substr(0, head.size()) == head;
}

// The line without a carriage return at its end.
std::string_view Bare(std::string_view line) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  return line;
}

// What a line of output says: without the prompts it begins with (the
// input typed after them is not in the output) and its carriage return.
std::string_view Content(std::string_view line) {
  line = Bare(line);
  for (bool stripped = true; stripped;) {
    stripped = false;
    for (const std::string_view prompt : kPrompts) {
      if (StartsWith(line, prompt)) {
        line.remove_prefix(prompt.size());
        stripped = true;
      }
    }
  }
  return line;
}

// The number after `head` on `line`, when the line is just that.
std::optional<long long> NumberAfter(std::string_view line,
                                     std::string_view head) {
  line = Bare(line);
  if (!StartsWith(line, head)) return std::nullopt;
  line.remove_prefix(head.size());
  long long number = 0;
  const auto [end, error] =
      std::from_chars(line.data(), line.data() + line.size(), number);
  if (error != std::errc() || end != line.data() + line.size() ||
      line.empty()) {
    return std::nullopt;
  }
  return number;
}

// The text the program read from the input line that holds byte `at`: the
// bytes up to its line feed, carriage returns dropped.
std::string InputText(std::string_view input, std::size_t at) {
  const std::size_t start =
      at == 0 ? 0
              : (input.rfind('\n', at - 1) == std::string_view::npos
                     ? 0
                     : input.rfind('\n', at - 1) + 1);
  std::size_t end = input.find('\n', start);
  if (end == std::string_view::npos) end = input.size();
  std::string text;
  for (const char c : input.substr(start, end - start)) {
    if (c == '\x1A') break;
    if (c != '\r') text += c;
  }
  return text;
}

// What the program was doing when the outputs parted: the last input line
// it had read, the prompt that line answered, and the command it belongs to.
struct Moment {
  bool known = false;
  std::string text;             // the last line read
  std::string prompt;           // the prompt it answered
  char command = 0;             // the command line's first byte
  std::size_t answered_at = 0;  // output written when it was read
};

Moment MomentOf(std::string_view input, const ReferenceRun& traced,
                std::size_t expected_offset) {
  Moment moment;
  const std::vector<std::size_t>& marks = traced.out_at_input;
  // The last byte asked for before the differing output was written.
  const auto after =
      std::upper_bound(marks.begin(), marks.end(), expected_offset);
  if (after == marks.begin()) return moment;
  const std::size_t byte = static_cast<std::size_t>(after - marks.begin()) - 1;
  // Walk back over the lines read, to the command that started this one.
  std::size_t line_start = byte;
  while (line_start > 0 && input[line_start - 1] != '\n') --line_start;
  const auto prompt_of = [&](std::size_t start) {
    const std::string_view before =
        std::string_view(traced.out).substr(0, marks[start]);
    for (const std::string_view prompt : kPrompts) {
      if (EndsWith(before, prompt)) return std::string(prompt);
    }
    return std::string();
  };
  moment.known = true;
  moment.text = InputText(input, line_start);
  moment.prompt = prompt_of(line_start);
  moment.answered_at = marks[line_start];
  for (std::size_t start = line_start;;) {
    if (prompt_of(start) == "Enter command: ") {
      moment.command = input[start];
      break;
    }
    if (start == 0) break;
    // The line before, which ends with the line feed at start - 1.
    --start;
    while (start > 0 && input[start - 1] != '\n') --start;
  }
  return moment;
}

std::string Quoted(std::string_view text) {
  return "\"" + Visible(text) + "\"";
}

}  // namespace

std::optional<Diagnosis> Diagnose(Program program, std::string_view input,
                                  const ReferenceRun& traced,
                                  std::string_view actual,
                                  const Difference& difference) {
  const std::string_view expected = traced.out;
  const std::size_t e = difference.expected_offset;
  const std::size_t a = difference.actual_offset;
  const auto expected_at = [&](std::size_t i) {
    return i < expected.size() ? expected[i] : '\0';
  };
  const auto actual_at = [&](std::size_t i) {
    return i < actual.size() ? actual[i] : '\0';
  };

  if (expected_at(e) == '\r' && expected_at(e + 1) == '\n' &&
      actual_at(a) == '\n') {
    return Diagnosis{"line-ends",
                     "your lines end with LF; this program's end with CR LF"};
  }
  if (expected_at(e) == ' ' && actual_at(a) != ' ') {
    const std::string_view written = expected.substr(0, e + 1);
    for (const std::string_view prompt : kPrompts) {
      if (EndsWith(written, prompt)) {
        const std::string_view bare = prompt.substr(0, prompt.size() - 1);
        return Diagnosis{"prompt-space", "your prompt \"" + std::string(bare) +
                                             "\" lacks its trailing space"};
      }
    }
  }
  const std::string_view expected_line = Content(LineAt(expected, e));
  const std::string_view actual_line = Content(LineAt(actual, a));
  // No "CONFLIKT", or "CONFLIKT" and then no other text asked for.
  if ((expected_line == "CONFLIKT" && actual_line != "CONFLIKT") ||
      (EndsWith(expected.substr(0, e), "CONFLIKT\r\n") &&
       expected.substr(e).starts_with("Enter string: "))) {
    return Diagnosis{"missing-conflikt",
                     "your program does not write \"CONFLIKT\" and ask again "
                     "when the text's slot is taken"};
  }

  const int slots = program == Program::DirectHash ? 10 : 12;
  const Moment moment = MomentOf(input, traced, e);
  const bool text_command = moment.known &&
                            moment.prompt != "Enter command: " &&
                            !moment.prompt.empty();
  if (program == Program::ProbeHash && text_command && moment.command == '0' &&
      moment.text.empty() && StartsWith(expected.substr(e), "Enter Slovo: ") &&
      !StartsWith(actual.substr(a), "Enter Slovo: ")) {
    return Diagnosis{"empty-word",
                     "your program takes an empty line as a word; this "
                     "program asks for the word again"};
  }
  if (text_command) {
    std::int64_t sum = 0;
    std::int64_t signed_sum = 0;
    bool high = false;
    for (const char c : moment.text) {
      sum += static_cast<unsigned char>(c);
      signed_sum += static_cast<signed char>(c);
      high = high || static_cast<unsigned char>(c) > 127;
    }
    const std::int64_t home = sum % slots;
    const std::int64_t signed_home = (signed_sum % slots + slots) % slots;
    if (high && (signed_sum % slots != home || signed_home != home)) {
      // The student's index where the output shows it, else the one a
      // signed sum kept in range gives.
      std::optional<long long> yours = NumberAfter(actual_line, "");
      for (const std::string_view head :
           {"Index is: ", "Element exsist and has key "}) {
        if (!yours) yours = NumberAfter(actual_line, head);
      }
      return Diagnosis{
          "signed-byte-sum",
          "a byte above 127 counts as negative in your byte sum (a signed "
          "char): the index of " +
              Quoted(moment.text) + " is " + std::to_string(home) +
              ", yours is " + std::to_string(yours.value_or(signed_home))};
    }
    const auto expected_count = NumberAfter(expected_line, "Comparies: ");
    const auto actual_count = NumberAfter(actual_line, "Comparies: ");
    if (program == Program::ProbeHash &&
        (moment.command == '0' || moment.command == '2')) {
      // The count of the real program's report tells how far it probed.
      const std::size_t report =
          expected.find("Comparies: ", moment.answered_at);
      const auto count =
          report == std::string_view::npos
              ? std::nullopt
              : NumberAfter(Content(LineAt(expected, report)), "Comparies: ");
      if (count && *count >= 2) {
        const long long probes =
            moment.command == '0' ? *count - 1 : *count / 2;
        if (home + probes > 11) {
          return Diagnosis{"no-wrap",
                           "your probing does not wrap from slot 11 to slot 0"};
        }
      }
      // A search that gave up at the taken home slot: "not found" after
      // one comparison, where the real program probed on. The two outputs
      // agree up to the difference, so the student's report starts where
      // the real one does, shifted as the difference is.
      const std::size_t yours = moment.answered_at + a - e;
      if (moment.command == '2' && count && *count >= 2 &&
          moment.answered_at <= e && yours < actual.size()) {
        const std::size_t next = actual.find('\n', yours) + 1;
        if (Content(LineAt(actual, yours)) == "Nenaideno eto slovo!" &&
            next > 0 && next < actual.size() &&
            NumberAfter(Content(LineAt(actual, next)), "Comparies: ") == 1) {
          return Diagnosis{"search-stops-early",
                           "your search stops at the first taken slot; this "
                           "program probes on to the word or a free slot"};
        }
      }
    }
    if (expected_count && actual_count &&
        (*expected_count - *actual_count == 1 ||
         *actual_count - *expected_count == 1)) {
      return Diagnosis{"count-off-by-one",
                       "your comparison count is off by one: yours is " +
                           std::to_string(*actual_count) +
                           ", this program's is " +
                           std::to_string(*expected_count)};
    }
  }

  // Lines that name a slot: an index alone, a find's or search's answer, or
  // a listing line.
  const auto names_slot = [](std::string_view line) {
    return NumberAfter(line, "").has_value() ||
           NumberAfter(line, "Element exsist and has key ").has_value() ||
           NumberAfter(line, "Index is: ").has_value();
  };
  // Two listing lines of one slot with different texts.
  const auto listing_slot = [](std::string_view line) {
    const std::size_t colon = line.find(": ");
    return colon == std::string_view::npos
               ? std::nullopt
               : NumberAfter(line.substr(0, colon), "");
  };
  const auto expected_slot = listing_slot(expected_line);
  if ((names_slot(expected_line) && names_slot(actual_line)) ||
      (expected_slot && expected_slot == listing_slot(actual_line))) {
    return Diagnosis{
        "wrong-slot",
        "a text is stored in the wrong slot: this program writes " +
            Quoted(expected_line) + ", yours writes " + Quoted(actual_line)};
  }
  return std::nullopt;
}

}  // namespace grader
