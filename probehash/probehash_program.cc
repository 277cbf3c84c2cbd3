#include "probehash/probehash_program.h"

#include <string>

#include "console/console_dialogue.h"
#include "probehash/probe_table.h"

namespace probehash {

using console::Prompt;
using console::ReadCommand;
using console::ReadInputLine;
using console::WriteLine;

namespace {

// The program's one table, alive for the whole run.
ProbeTable table;

// Asks for a word until a non-empty line comes.
std::string ReadWord() {
  std::string word;
  do {
    Prompt("Enter Slovo: ");
    word = ReadInputLine();
  } while (word.empty());
  return word;
}

}  // namespace

void PrintMenu() {
  WriteLine("0 - Dobavit v hash table");
  WriteLine("2 - Poisk hash table");
  WriteLine("3 - Vivod hash table");
  WriteLine("4 - Exit");
}

void RunCommands() {
  for (;;) {
    Prompt("Enter command: ");
    switch (ReadCommand()) {
      case '4':
        table = {};  // the words are released before the process ends
        return;
      case '0': {
        const std::string word = ReadWord();
        if (InsertWord(word, table)) {
          // The home index, also when the word went further along.
          WriteLine(HomeIndexOf(word));
        } else {
          WriteLine("Nelza dobavit v hash table");
        }
        break;
      }
      case '2': {
        Prompt("Enter Slovo: ");
        SearchWord(ReadInputLine(), table);
        break;
      }
      case '3':
        console::PrintSlots(table);
        break;
      default:  // "1" included: no command, the next prompt follows
        break;
    }
  }
}

void RunProbeHash(console::Platform& platform) {
  console::RunDialogue(platform, [] {
    ClearSlots(table);
    PrintMenu();
    RunCommands();
  });
}

}  // namespace probehash
