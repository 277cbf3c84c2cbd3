#include "probehash/probehash_program.h"

#include <string>
#include <utility>

#include "console/console_dialogue.h"
#include "probehash/probe_table.h"

namespace probehash {

using console::Prompt;
using console::ReadCommand;
using console::ReadInputLine;
using console::WriteLine;

namespace {

// Asks for a word until a non-empty line comes.
std::string ReadWord() {
  std::string word;
  do {
    Prompt("Enter Slovo: ");
    word = ReadInputLine();
  } while (word.empty());
  return word;
}

// Writes the four menu lines.
void PrintMenu() {
  WriteLine("0 - Dobavit v hash table");
  WriteLine("2 - Poisk hash table");
  WriteLine("3 - Vivod hash table");
  WriteLine("4 - Exit");
}

// Prompts for and carries out commands until the exit command "4".
void RunCommands() {
  // The table is a local: its words go when the exit command returns, before
  // the process ends.
  ProbeTable table;
  ClearSlots(table);
  for (;;) {
    Prompt("Enter command: ");
    switch (ReadCommand()) {
      case '4':
        return;
      case '0': {
        std::string word = ReadWord();
        // The home index, also when the word goes further along; taken
        // before the table takes the word.
        const std::int32_t home = HomeIndexOf(word);
        if (InsertWord(std::move(word), table)) {
          WriteLine(home);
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

}  // namespace

void RunProbeHash(console::Platform& platform) {
  console::StartConsole(platform);
  PrintMenu();
  RunCommands();
  console::EndProgram();
}

}  // namespace probehash
