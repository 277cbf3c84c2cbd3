// The programs the page runs, each fact of them that the page and its
// checks need written once: its name, the prompt of each command that
// reads a text with the operation that text starts, the line that starts
// none there (directhash's cancel word; probehash asks again after an
// empty line), what a free slot holds in its reports, and whether its
// probing wraps from the last slot to the first, and how many slots its
// table has. That count is what the page says of a program that is not
// running (a hint that names the other table's modulus, the checks): of
// the running program the page counts the slots it reports.

// The prompt of every program's command line.
export const kCommandPrompt = 'Enter command: ';

// directhash's word that cancels an add at its prompt.
const kCancelWord = 'No';

export const kPrograms = Object.freeze({
  directhash: {
    name: 'directhash',
    // The commands that read a text, by their digit.
    commands: {
      0: { prompt: 'Enter string: ', operation: 'add', none: kCancelWord },
      1: { prompt: 'Enter String: ', operation: 'delete' },
      2: { prompt: 'Enter String: ', operation: 'find' },
    },
    cancelWord: kCancelWord,
    freeText: 'Empty',
    probingWraps: false,
    slots: 10,
  },
  probehash: {
    name: 'probehash',
    commands: {
      0: { prompt: 'Enter Slovo: ', operation: 'insert', none: '' },
      2: { prompt: 'Enter Slovo: ', operation: 'search' },
    },
    cancelWord: null,
    freeText: '',
    probingWraps: true,
    slots: 12,
  },
});

// The programs' names, the first the one the page shows by default.
export const kProgramNames = Object.freeze(Object.keys(kPrograms));

// Every prompt of the programs, the command prompt first: after each, the
// program reads a line.
export const kPrompts = Object.freeze([
  ...new Set([
    kCommandPrompt,
    ...Object.values(kPrograms).flatMap((program) =>
      Object.values(program.commands).map((command) => command.prompt),
    ),
  ]),
]);
