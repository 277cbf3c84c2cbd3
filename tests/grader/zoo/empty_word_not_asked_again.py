"""The zoo's probehash that inserts an empty line as a word, where the
dialogue asks for the word again until a line is not empty."""

import console
from probehash import ProbeHash


class EmptyWordNotAskedAgain(ProbeHash):
    def read_word(self):
        self.console.prompt(b"Enter Slovo: ")
        return self.console.read_line()


console.run(EmptyWordNotAskedAgain)
