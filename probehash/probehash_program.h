// The menu-driven dialogue of probehash: a menu once, then one command digit
// after another until the exit command.

#ifndef PROBEHASH_PROBEHASH_PROGRAM_H_
#define PROBEHASH_PROBEHASH_PROGRAM_H_

#include "console/platform.h"

namespace probehash {

// The whole program on `platform`: clears the table, writes the menu, runs
// the commands and ends the process, with status 0 after the exit command.
[[noreturn]] void RunProbeHash(console::Platform& platform);

}  // namespace probehash

#endif  // PROBEHASH_PROBEHASH_PROGRAM_H_
