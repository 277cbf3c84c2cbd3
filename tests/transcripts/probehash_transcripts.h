// Whole probehash runs, one row per behaviour of the command loop. Shared by
// the in-memory tests and the end-to-end tests of the built program.

#ifndef TESTS_TRANSCRIPTS_PROBEHASH_TRANSCRIPTS_H_
#define TESTS_TRANSCRIPTS_PROBEHASH_TRANSCRIPTS_H_

#include <string>

#include "tests/transcripts/transcript.h"

// There is no command 1, and a row that sends it just gets the prompt again. Command 0 repeats its
// word prompt while the line is empty, but 2 accepts an empty word and searches for it. The menu
// comes once, before the first prompt, so the rows below start after it.
inline const std::string ProbehashMenu = Crlf(
    "0 - Dobavit v hash table\n"
    "2 - Poisk hash table\n"
    "3 - Vivod hash table\n"
    "4 - Exit\n");

// The twelve words a to l fill the table, each at its home slot.
inline const std::string FillWithAToL =
    "0\na\n0\nb\n0\nc\n0\nd\n0\ne\n0\nf\n0\ng\n0\nh\n0\ni\n0\nj\n0\nk\n0\nl\n";
// The letters a to l have the byte values 97 to 108, twelve in a row, so modulo 12 they reach each
// slot once: a gives 1, k gives 11 and l gives 0. Hence one comparison each, then the home index.
// This must stay in step with FillWithAToL, and both must be defined above the rows, which are
// built from them.
inline const std::string FilledWithAToL = Crlf(
    "Enter command: Enter Slovo: Comparies: 1\n1\n"
    "Enter command: Enter Slovo: Comparies: 1\n2\n"
    "Enter command: Enter Slovo: Comparies: 1\n3\n"
    "Enter command: Enter Slovo: Comparies: 1\n4\n"
    "Enter command: Enter Slovo: Comparies: 1\n5\n"
    "Enter command: Enter Slovo: Comparies: 1\n6\n"
    "Enter command: Enter Slovo: Comparies: 1\n7\n"
    "Enter command: Enter Slovo: Comparies: 1\n8\n"
    "Enter command: Enter Slovo: Comparies: 1\n9\n"
    "Enter command: Enter Slovo: Comparies: 1\n10\n"
    "Enter command: Enter Slovo: Comparies: 1\n11\n"
    "Enter command: Enter Slovo: Comparies: 1\n0\n");

// An insert writes its comparison count and then the home index, not the slot used: m (109) and a
// (97) share home 1, so m lands in slot 2 but writes 2 and 1, and a search shows index 2. A search
// counts one comparison at the home slot and two at each later filled one: 1 + 2 = 3 for m, and 1
// + 2 * 11 = 23 for a missing word in a full table. An insert counts one per slot tried. A hit at
// home is worded differently from one further on.
inline const Transcript ProbehashTranscripts[] = {
    {"ExitAtOnce", "4\n", "Enter command: "},
    {"ExampleRun", "0\na\n0\nm\n2\nm\n4\n",
     Crlf("Enter command: Enter Slovo: Comparies: 1\n1\n"
          "Enter command: Enter Slovo: Comparies: 2\n1\n"
          "Enter command: Enter Slovo: Eto slovo naideno\n"
          "Index is: 2\n"
          "Comparies: 3\n"
          "Enter command: ")},
    {"OneIsNoCommand", "1\n\n5\n4\n",
     "Enter command: Enter command: Enter command: Enter command: "},
    {"DuplicateAtHomeSlot", "0\na\n0\na\n4\n",
     Crlf("Enter command: Enter Slovo: Comparies: 1\n1\n"
          "Enter command: Enter Slovo: Kluch uge dobavlalsa!!.\n"
          "Comparies: 1\n"
          "1\n"
          "Enter command: ")},
    {"EmptyWordIsAskedAgain", "0\n\n\r\na\n3\n4\n",
     Crlf("Enter command: Enter Slovo: Enter Slovo: Enter Slovo: "
          "Comparies: 1\n1\n"
          "Enter command: 0: \n1: a\n2: \n3: \n4: \n5: \n6: \n7: \n8: \n"
          "9: \n10: \n11: \n"
          "Enter command: ")},
    {"SpaceIsAWord", "0\n \n4\n",
     Crlf("Enter command: Enter Slovo: Comparies: 1\n8\nEnter command: ")},
    {"SearchEmptyTable", "2\na\n2\n\n4\n",
     Crlf("Enter command: Enter Slovo: Hash is empty\n"
          "Enter command: Enter Slovo: Hash is empty\n"
          "Enter command: ")},
    {"SearchEmptyWordInFilledTable", "0\na\n2\n\n4\n",
     Crlf("Enter command: Enter Slovo: Comparies: 1\n1\n"
          "Enter command: Enter Slovo: Nenaideno eto slovo!\n"
          "Comparies: 1\n"
          "Enter command: ")},
    {"ListingAfterStart", "3\n4\n",
     Crlf("Enter command: 0: \n1: \n2: \n3: \n4: \n5: \n6: \n7: \n8: \n"
          "9: \n10: \n11: \n"
          "Enter command: ")},
    {"WrapWritesTheHomeIndex", "0\nk\n0\nw\n2\nw\n4\n",
     Crlf("Enter command: Enter Slovo: Comparies: 1\n11\n"
          "Enter command: Enter Slovo: Comparies: 2\n11\n"
          "Enter command: Enter Slovo: Eto slovo naideno\n"
          "Index is: 0\n"
          "Comparies: 3\n"
          "Enter command: ")},
    {"FullTable", FillWithAToL + "0\nm\n2\nm\n2\nl\n4\n",
     FilledWithAToL +
         Crlf("Enter command: Enter Slovo: Comparies: 12\n"
              "Nelza dobavit v hash table\n"
              "Enter command: Enter Slovo: Nenaideno eto slovo!\n"
              "Comparies: 23\n"
              "Enter command: Enter Slovo: Eto slovo naideni i nahodatsa po\n"
              "Index is: 0\n"
              "Comparies: 1\n"
              "Enter command: ")},
    // End of input ends the run at once at every prompt, acting on nothing.
    {"EndAtCommandPrompt", "", "Enter command: "},
    {"EndAtWordPrompt", "0\n", "Enter command: Enter Slovo: "},
    {"EndWhileWordPromptRepeats", "0\n\n\n",
     "Enter command: Enter Slovo: Enter Slovo: Enter Slovo: "},
    {"EndAtSearchPrompt", "0\na\n2\n",
     Crlf("Enter command: Enter Slovo: Comparies: 1\n1\n"
          "Enter command: Enter Slovo: ")},
    {"UnterminatedLastWordIsInserted", "0\nab",
     Crlf("Enter command: Enter Slovo: Comparies: 1\n3\nEnter command: ")},
};

#endif  // TESTS_TRANSCRIPTS_PROBEHASH_TRANSCRIPTS_H_
