// The programs the page runs, each fact of them that the page and its
// checks need written once, by its name: the prompt of each command that
// reads a text with the operation that text starts, the line that starts
// none there (directhash's cancel word; probehash asks again after an
// empty line), what a free slot holds in its reports, whether its probing
// wraps from the last slot to the first, and how many slots its table
// has. That count is what the page says of a program that is not
// running (a hint that names the other table's modulus, the checks): of
// the running program the page counts the slots it reports.

// The programs' prompts: after each, the program reads a line.
const kPromptOf = Object.freeze({
  command: 'Enter command: ', // every program's command line
  add: 'Enter string: ', // directhash's add
  string: 'Enter String: ', // directhash's delete and find
  word: 'Enter Slovo: ', // probehash's insert and search
});
export const kCommandPrompt = kPromptOf.command;
// Every prompt, the command prompt first.
export const kPrompts = Object.freeze(Object.values(kPromptOf));

// directhash's word that cancels an add at its prompt.
const kCancelWord = 'No';

// Each program by its name.
export const kPrograms = Object.freeze({
  directhash: {
    // The commands that read a text, by their digit.
    commands: {
      0: { prompt: kPromptOf.add, operation: 'add', none: kCancelWord },
      1: { prompt: kPromptOf.string, operation: 'delete' },
      2: { prompt: kPromptOf.string, operation: 'find' },
    },
    cancelWord: kCancelWord,
    freeText: 'Empty',
    probingWraps: false,
    slots: 10,
  },
  probehash: {
    commands: {
      0: { prompt: kPromptOf.word, operation: 'insert', none: '' },
      2: { prompt: kPromptOf.word, operation: 'search' },
    },
    cancelWord: null,
    freeText: '',
    probingWraps: true,
    slots: 12,
  },
});

// The programs' names, the first the one the page shows by default.
export const kProgramNames = Object.freeze(Object.keys(kPrograms));

// How many slots the table of the program other than `program` has: the
// modulus a student may take from it by mistake.
export function otherSlots(program) {
  const [, other] = Object.entries(kPrograms).find(
    ([name]) => name !== program,
  );
  return other.slots;
}
