// What the table operations tell a view of the table while they work: the
// slots they change, the text each operation hashes and its home slot, each
// slot they test and what the test found, and how the operation ended.
//
// Only a build that shows the table beside the dialogue (the web page's
// WebAssembly build, and the tests of these reports) defines
// HASHDEMO_TABLE_VIEW and links an implementation; every other build gets
// empty inline functions, which the compiler removes with their calls.

#ifndef TABLE_VIEW_TABLE_VIEW_H_
#define TABLE_VIEW_TABLE_VIEW_H_

#include <cstdint>
#include <string_view>

namespace table_view {

enum class Operation : std::int32_t { Add, Delete, Find, Insert, Search };

// What an operation asked of a slot: whether it is free, or whether it
// holds the operation's text.
enum class Test : std::int32_t { Free, Holds };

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

// In each report, `count` is the comparisons the program writes (0 where it
// writes none), so far and this test among them; a slot of -1 names none.
#ifdef HASHDEMO_TABLE_VIEW

// Slot `index` holds `text` from now on (also at the start of a run).
void ShowSlot(std::int32_t index, std::string_view text);

// `operation` starts on `text`, whose home slot is `home` (-1 where it ends
// before it hashes the text).
void BeginOperation(Operation operation, std::string_view text,
                    std::int32_t home);

// The operation asked `test` of slot `index`, and `passed` is the answer.
void ShowTest(std::int32_t index, Test test, bool passed, std::int32_t count);

// The operation ended with `outcome` at `slot`.
void EndOperation(Outcome outcome, std::int32_t slot, std::int32_t count);

#else

inline void ShowSlot(std::int32_t, std::string_view) {}
inline void BeginOperation(Operation, std::string_view, std::int32_t) {}
inline void ShowTest(std::int32_t, Test, bool, std::int32_t) {}
inline void EndOperation(Outcome, std::int32_t, std::int32_t) {}

#endif

}  // namespace table_view

#endif  // TABLE_VIEW_TABLE_VIEW_H_
