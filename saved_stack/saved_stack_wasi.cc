// Where the web page keeps the program's stack while it waits for input
// (Asyncify's saved stack, see web/wasi/wasi_program.js): the position of its
// next byte and its end, as Asyncify reads them, then the room itself. It is
// the program's own static data, so neither its heap nor its stack can ever
// take it; the frames from _start down to a read take under 300 bytes,
// and Asyncify stops the program rather than write past the end. The linker
// exports its address (saved_stack/CMakeLists.txt): an exported function
// would run the constructors again in a command module. Any other WASI host
// never looks at it.

#include <cstdint>

struct SavedStack {
  std::uint8_t* position;
  std::uint8_t* end;
  std::uint8_t room[4096];
};
extern "C" SavedStack saved_stack;
SavedStack saved_stack = {
    saved_stack.room, saved_stack.room + sizeof saved_stack.room, {}};
