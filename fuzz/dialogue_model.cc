#include "fuzz/dialogue_model.h"

#include <optional>

#include "fuzz/reference_input.h"

namespace {

void AppendListing(const std::vector<std::string>& slots, Dialogue* d) {
  d->listings.push_back(d->out.size());
  for (std::size_t i = 0; i < slots.size(); ++i) {
    d->out += std::to_string(i) + ": " + slots[i] + "\r\n";
  }
}

}  // namespace

std::uint64_t SumOfBytes(std::string_view text) {
  std::uint64_t sum = 0;
  for (const unsigned char byte : text) sum += byte;
  return sum;
}

Dialogue DirecthashDialogue(std::string_view input) {
  constexpr std::size_t Slots = 10;
  const std::string Free = "Empty";
  ReferenceInput in(input);
  std::vector<std::string> slots(Slots, Free);
  Dialogue d;
  for (;;) {
    d.out += "Enter command: ";
    const std::optional<char> command = in.ReadCommand();
    if (!command || *command == '4') return d;
    if (*command == '0') {
      d.out += "Enter string: ";
      for (;;) {
        const std::optional<std::string> text = in.ReadLine();
        if (!text) return d;
        if (*text == "No") {
          d.out += "Add canceled\r\n";
          break;
        }
        const std::size_t i = SumOfBytes(*text) % Slots;
        if (slots[i] == Free) {
          slots[i] = *text;
          d.out += std::to_string(i) + "\r\n";
          break;
        }
        d.out += "CONFLIKT\r\nEnter string: ";
      }
    } else if (*command == '1' || *command == '2') {
      d.out += "Enter String: ";
      const std::optional<std::string> text = in.ReadLine();
      if (!text) return d;
      const std::size_t i = SumOfBytes(*text) % Slots;
      if (slots[i] != *text) {
        d.out += "Can`t find string\r\n";
      } else if (*command == '1') {
        slots[i] = Free;
        d.out += "Element Successfully deleted\r\n";
      } else {
        d.out += "Element exsist and has key " + std::to_string(i) + "\r\n";
      }
    } else if (*command == '3') {
      AppendListing(slots, &d);
    }
  }
}

Dialogue ProbehashDialogue(std::string_view input) {
  constexpr std::size_t Slots = 12;
  ReferenceInput in(input);
  std::vector<std::string> slots(Slots);
  Dialogue d;
  const auto comparisons = [&d](int count) {
    d.out += "Comparies: " + std::to_string(count) + "\r\n";
  };
  for (;;) {
    d.out += "Enter command: ";
    const std::optional<char> command = in.ReadCommand();
    if (!command || *command == '4') return d;
    if (*command == '0') {
      std::optional<std::string> word;
      do {
        d.out += "Enter Slovo: ";
        word = in.ReadLine();
        if (!word) return d;
      } while (word->empty());
      const std::size_t home = SumOfBytes(*word) % Slots;
      int count = 1;
      bool stored = true;
      if (slots[home] == *word) {
        d.out += "Kluch uge dobavlalsa!!.\r\n";
      } else if (slots[home].empty()) {
        slots[home] = *word;
      } else {
        stored = false;
        for (std::size_t j = 1; j < Slots && !stored; ++j) {
          ++count;
          std::string& slot = slots[(home + j) % Slots];
          if (slot.empty()) {
            slot = *word;
            stored = true;
          }
        }
      }
      comparisons(count);
      d.out += stored ? std::to_string(home) + "\r\n"
                      : "Nelza dobavit v hash table\r\n";
    } else if (*command == '2') {
      d.out += "Enter Slovo: ";
      const std::optional<std::string> word = in.ReadLine();
      if (!word) return d;
      bool any = false;
      for (const std::string& slot : slots) any = any || !slot.empty();
      if (!any) {
        d.out += "Hash is empty\r\n";
        continue;
      }
      const std::size_t home = SumOfBytes(*word) % Slots;
      int count = 1;
      if (!slots[home].empty() && slots[home] == *word) {
        d.out += "Eto slovo naideni i nahodatsa po\r\nIndex is: " +
                 std::to_string(home) + "\r\n";
        comparisons(count);
        continue;
      }
      std::optional<std::size_t> found;
      if (!slots[home].empty()) {
        for (std::size_t i = 1; i < Slots; ++i) {
          const std::size_t p = (home + i) % Slots;
          ++count;
          if (slots[p].empty()) break;
          ++count;
          if (slots[p] == *word) {
            found = p;
            break;
          }
        }
      }
      if (found) {
        d.out +=
            "Eto slovo naideno\r\nIndex is: " + std::to_string(*found) + "\r\n";
      } else {
        d.out += "Nenaideno eto slovo!\r\n";
      }
      comparisons(count);
    } else if (*command == '3') {
      AppendListing(slots, &d);
    }
  }
}
