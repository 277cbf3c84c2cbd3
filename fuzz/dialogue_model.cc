#include "fuzz/dialogue_model.h"

#include <algorithm>
#include <optional>

#include "fuzz/reference_input.h"

namespace {

void AppendListing(const std::vector<std::string>& slots, Dialogue* d) {
  d->listings.push_back(d->out.size());
  for (std::size_t i = 0; i < slots.size(); ++i) {
    d->out += std::to_string(i) + ": " + slots[i] + "\r\n";
  }
}

// probehash's rules, each told in one place:
//  - a word's home is its byte sum modulo 12, and both insert and search
//    visit the slots in the probe order: the home, then the following slots
//    in rising order, wrapping from 11 to 0;
//  - an insert stores the word in the first free slot of that order unless
//    the home holds the word already; its count is the place in the order of
//    the slot it took, from 1, and 12 when no slot was free;
//  - a search stops at the first slot of the order that is free or holds the
//    word; it counts 1 for the home, and for each later slot 2 (a free test
//    and an equality test), or 1 when the slot is free; 23 when no slot
//    stops it.
std::vector<std::size_t> ProbeOrder(std::string_view word) {
  constexpr std::size_t Slots = 12;
  std::vector<std::size_t> order;
  for (std::size_t step = 0; step < Slots; ++step) {
    order.push_back((SumOfBytes(word) + step) % Slots);
  }
  return order;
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
  ReferenceInput in(input);
  std::vector<std::string> slots(12);
  Dialogue d;
  const auto comparisons = [&d](std::size_t count) {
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
      const std::vector<std::size_t> order = ProbeOrder(*word);
      const std::size_t home = order.front();
      if (slots[home] == *word) {
        d.out += "Kluch uge dobavlalsa!!.\r\n";
        comparisons(1);
        d.out += std::to_string(home) + "\r\n";
        continue;
      }
      const auto free =
          std::find_if(order.begin(), order.end(),
                       [&](std::size_t p) { return slots[p].empty(); });
      if (free == order.end()) {
        comparisons(12);
        d.out += "Nelza dobavit v hash table\r\n";
        continue;
      }
      slots[*free] = *word;
      comparisons(static_cast<std::size_t>(free - order.begin()) + 1);
      d.out += std::to_string(home) + "\r\n";
    } else if (*command == '2') {
      d.out += "Enter Slovo: ";
      const std::optional<std::string> word = in.ReadLine();
      if (!word) return d;
      if (std::all_of(slots.begin(), slots.end(),
                      [](const std::string& slot) { return slot.empty(); })) {
        d.out += "Hash is empty\r\n";
        continue;
      }
      const std::vector<std::size_t> order = ProbeOrder(*word);
      const auto stop = std::find_if(
          order.begin(), order.end(),
          [&](std::size_t p) { return slots[p].empty() || slots[p] == *word; });
      if (stop == order.end()) {
        d.out += "Nenaideno eto slovo!\r\n";
        comparisons(23);
        continue;
      }
      const std::size_t place = static_cast<std::size_t>(stop - order.begin());
      const bool found = !slots[*stop].empty();
      if (found) {
        d.out += place == 0 ? "Eto slovo naideni i nahodatsa po\r\n"
                            : "Eto slovo naideno\r\n";
        d.out += "Index is: " + std::to_string(*stop) + "\r\n";
      } else {
        d.out += "Nenaideno eto slovo!\r\n";
      }
      comparisons(place == 0 ? 1 : 2 * place + (found ? 1 : 0));
    } else if (*command == '3') {
      AppendListing(slots, &d);
    }
  }
}
