// The menu-driven dialogue of directhash: a menu once, then one command
// digit after another until the exit command.

#ifndef DIRECTHASH_DIRECTHASH_PROGRAM_H_
#define DIRECTHASH_DIRECTHASH_PROGRAM_H_

#include "console/platform.h"

namespace directhash {

// The whole program on `platform`: fills the table, writes the menu, runs
// the commands and ends the process, with status 0 after the exit command.
[[noreturn]] void RunDirectHash(console::Platform& platform);

}  // namespace directhash

#endif  // DIRECTHASH_DIRECTHASH_PROGRAM_H_
