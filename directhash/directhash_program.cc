/*
 * Joins the console's prompts to the operations of the slot table. The console is started before
 * the menu or a prompt is written. The command loop then owns one table and passes it to each
 * operation, so a command sees what earlier ones stored. Leaving the loop leads straight to the
 * end of the program.
 */
#include "directhash/directhash_program.h"

#include <string>

#include "console/console_dialogue.h"
#include "directhash/slot_table.h"

namespace directhash {

using console::Prompt;
using console::ReadInputLine;
using console::WriteLine;

namespace {

void PrintMenu() {
  WriteLine("0: Add to hash table");
  WriteLine("1: Del from hash table");
  WriteLine("2: Find in hash table");
  WriteLine("3: Print hash table");
  WriteLine("4: Exit");
}

// Prompts for and carries out commands until the exit command "4". The
// table is a local, so that its texts go before the process ends.
void RunCommands() {
  SlotTable table;
  InitSlots(table);
  for (;;) {
    Prompt("Enter command: ");
    switch (console::ReadCommand()) {
      case '0': {
        // AddString writes its own prompts, since it asks again after a conflict; -1 is no slot,
        // so it can stand for a cancelled add.
        const std::int32_t index = AddString(table);
        if (index == -1) {
          WriteLine("Add canceled");
        } else {
          WriteLine(index);
        }
        break;
      }
      case '1': {
        Prompt("Enter String: ");
        const std::string text = ReadInputLine();
        WriteLine(DeleteString(text, table) ? "Element Successfully deleted"
                                            : "Can`t find string");
        break;
      }
      case '2': {
        Prompt("Enter String: ");
        // The line is a temporary that lives until the call has returned, so the view FindString
        // takes of it stays valid.
        const std::int32_t index = FindString(ReadInputLine(), table);
        if (index == -1) {
          WriteLine("Can`t find string");
        } else {
          WriteLine("Element exsist and has key ", index);
        }
        break;
      }
      case '3':
        console::PrintSlots(table);
        break;
      case '4':
        return;
      default:  // no command: the next prompt follows
        break;
    }
  }
}

}  // namespace

void RunDirectHash(console::Platform& platform) {
  console::StartConsole(platform);
  PrintMenu();
  RunCommands();
  console::EndProgram();
}

}  // namespace directhash
