// Whole directhash runs, one row per behaviour of the command loop and the
// add dialogue. Shared by the in-memory tests and the end-to-end tests of
// the built program.

#ifndef TESTS_TRANSCRIPTS_DIRECTHASH_TRANSCRIPTS_H_
#define TESTS_TRANSCRIPTS_DIRECTHASH_TRANSCRIPTS_H_

#include <string>

#include "tests/transcripts/transcript.h"

// Written once, ahead of the first prompt, so the rows below leave it out and ExpectTranscript
// puts it in front of each row's output. Choosing a command does not bring it back: only the
// "Enter command: " prompt returns. Command 0 asks for a text until one is stored or the add is
// cancelled, 1 and 2 ask once, 3 asks for nothing, and 4 ends the run with no further output. Crlf
// gives each line the CR LF ending the program writes, so a row whose output has no line end goes
// without it.
inline const std::string DirecthashMenu = Crlf(
    "0: Add to hash table\n"
    "1: Del from hash table\n"
    "2: Find in hash table\n"
    "3: Print hash table\n"
    "4: Exit\n");

// The number after a stored text is its slot, the sum of its bytes modulo 10. "ab" is 97 + 98 =
// 195 and "ba" the same, so both want slot 5, and the second gets CONFLIKT and another prompt.
// "Empty" sums to 527 and "a" to 97, both slot 7. A free slot holds the text "Empty", so storing
// that very word leaves its slot free, while an empty text, with sum 0, does occupy slot 0. A
// line's first byte alone picks the command: "4 and more" exits, " 0" only brings back the prompt.
inline const Transcript DirecthashTranscripts[] = {
    {"ExitAtOnce", "4\n", "Enter command: "},
    {"ExampleRun", "0\nab\n0\nba\nNo\n2\nab\n4\n",
     Crlf("Enter command: Enter string: 5\n"
          "Enter command: Enter string: CONFLIKT\n"
          "Enter string: Add canceled\n"
          "Enter command: Enter String: Element exsist and has key 5\n"
          "Enter command: ")},
    {"ExitWithRestOfLine", "4 and more\n0\n", "Enter command: "},
    {"NoCommandBringsBackThePrompt", "\n\r\n5\nx\n 0\n4\n",
     "Enter command: Enter command: Enter command: Enter command: "
     "Enter command: Enter command: "},
    {"ListingAfterStart", "3\n4\n",
     Crlf("Enter command: 0: Empty\n1: Empty\n2: Empty\n3: Empty\n4: Empty\n"
          "5: Empty\n6: Empty\n7: Empty\n8: Empty\n9: Empty\n"
          "Enter command: ")},
    {"DeleteThenMissing", "0\nab\n1\nab\n1\nab\n3\n4\n",
     Crlf("Enter command: Enter string: 5\n"
          "Enter command: Enter String: Element Successfully deleted\n"
          "Enter command: Enter String: Can`t find string\n"
          "Enter command: 0: Empty\n1: Empty\n2: Empty\n3: Empty\n4: Empty\n"
          "5: Empty\n6: Empty\n7: Empty\n8: Empty\n9: Empty\n"
          "Enter command: ")},
    {"CancelAtFirstPrompt", "0\nNo\n3\n4\n",
     Crlf("Enter command: Enter string: Add canceled\n"
          "Enter command: 0: Empty\n1: Empty\n2: Empty\n3: Empty\n4: Empty\n"
          "5: Empty\n6: Empty\n7: Empty\n8: Empty\n9: Empty\n"
          "Enter command: ")},
    {"CancelWordIsExact", "0\nno\n0\nNo \nNo\n4\n",
     Crlf("Enter command: Enter string: 1\n"
          "Enter command: Enter string: CONFLIKT\n"  // "No " sums to 221
          "Enter string: Add canceled\n"
          "Enter command: ")},
    {"EmptyTextGoesToSlotZero", "0\n\n2\n\n3\n4\n",
     Crlf("Enter command: Enter string: 0\n"
          "Enter command: Enter String: Element exsist and has key 0\n"
          "Enter command: 0: \n1: Empty\n2: Empty\n3: Empty\n4: Empty\n"
          "5: Empty\n6: Empty\n7: Empty\n8: Empty\n9: Empty\n"
          "Enter command: ")},
    {"FindEmptyTextInFreshTable", "2\n\n4\n",
     Crlf("Enter command: Enter String: Can`t find string\n"
          "Enter command: ")},
    {"AddingEmptyKeepsTheSlotFree", "0\nEmpty\n0\na\n4\n",
     Crlf("Enter command: Enter string: 7\n"
          "Enter command: Enter string: 7\n"
          "Enter command: ")},
    {"FreedSlotTakesTheNextText", "0\nab\n1\nab\n0\nba\n4\n",
     Crlf("Enter command: Enter string: 5\n"
          "Enter command: Enter String: Element Successfully deleted\n"
          "Enter command: Enter string: 5\n"
          "Enter command: ")},
    {"DuplicateGetsConflict", "0\nab\n0\nab\nNo\n4\n",
     Crlf("Enter command: Enter string: 5\n"
          "Enter command: Enter string: CONFLIKT\n"
          "Enter string: Add canceled\n"
          "Enter command: ")},
    {"LfOnlyAndCrLfAlike", "0\r\nab\r\n2\r\nab\r\n4\r\n",
     Crlf("Enter command: Enter string: 5\n"
          "Enter command: Enter String: Element exsist and has key 5\n"
          "Enter command: ")},
    // End of input ends the run at once at every prompt, acting on nothing.
    {"EndAtCommandPrompt", "", "Enter command: "},
    {"EndAtAddPrompt", "0\n", "Enter command: Enter string: "},
    {"EndAfterConflict", "0\nab\n0\nba\n",
     Crlf("Enter command: Enter string: 5\n"
          "Enter command: Enter string: CONFLIKT\n"
          "Enter string: ")},
    {"EndAtDeletePrompt", "1\n", "Enter command: Enter String: "},
    {"EndAtFindPrompt", "2", "Enter command: Enter String: "},
    {"Byte26EndsTheInput", "0\na\x1a\n2\na\n",
     Crlf("Enter command: Enter string: 7\nEnter command: ")},
    {"UnterminatedLastLineIsActedOn", "0\nab",
     Crlf("Enter command: Enter string: 5\nEnter command: ")},
};

#endif  // TESTS_TRANSCRIPTS_DIRECTHASH_TRANSCRIPTS_H_
