// What the table operations tell a view of the table while they work: the
// slots they change, the text each operation hashes and its home slot, every
// slot they test and what the test found, and how the operation ended.
//
// Only a build that shows the table beside the dialogue (the web page's
// WebAssembly build, and the tests of these reports) defines
// HASHDEMO_TABLE_VIEW and links an implementation; every other build gets
// the empty inline functions below, which the compiler removes with their
// calls, so the native programs do exactly what they did without them.

#ifndef TABLE_VIEW_TABLE_VIEW_H_
#define TABLE_VIEW_TABLE_VIEW_H_

#include <cstdint>
#include <string_view>

namespace table_view {

enum class Operation : std::int32_t { Add, Delete, Find, Insert, Search };

// What an operation asked of a slot.
enum class Test : std::int32_t {
  Free,   // whether the slot is free
  Holds,  // whether the slot holds the operation's text
};

enum class Outcome : std::int32_t {
  Stored,     // the text went to the slot
  Conflict,   // the text's slot holds another text: asked again
  Cancelled,  // the cancel word instead of a text
  Deleted,    // the slot held the text and is free now
  Found,      // the slot holds the text
  NotFound,   // no slot holds it, as far as the operation looked
  Duplicate,  // the home slot holds the word already: nothing stored
  Full,       // no free slot along the probe sequence: nothing stored
  NoWords,    // a search of a table that holds no words
};

#ifdef HASHDEMO_TABLE_VIEW

// Slot `index` holds `text` from now on (also at the start of a run).
void ShowSlot(std::int32_t index, std::string_view text);

// `operation` starts on `text`, whose home slot is `home`, or -1 where the
// operation ends before it hashes the text.
void BeginOperation(Operation operation, std::string_view text,
                    std::int32_t home);

// The operation asked `test` of slot `index`; `passed` is the answer, and
// `count` the comparisons the program has counted so far, this test among
// them: the count it writes, 0 where it writes none.
void ShowTest(std::int32_t index, Test test, bool passed, std::int32_t count);

// The operation ended with `outcome` at `slot` (-1 where it names none),
// after `count` comparisons: the count the program writes, 0 where it
// writes none.
void EndOperation(Outcome outcome, std::int32_t slot, std::int32_t count);

#else

inline void ShowSlot(std::int32_t, std::string_view) {}
inline void BeginOperation(Operation, std::string_view, std::int32_t) {}
inline void ShowTest(std::int32_t, Test, bool, std::int32_t) {}
inline void EndOperation(Outcome, std::int32_t, std::int32_t) {}

#endif

}  // namespace table_view

#endif  // TABLE_VIEW_TABLE_VIEW_H_
