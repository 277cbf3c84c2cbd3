"""The zoo's probehash whose search gives up at the first taken slot that
holds another word, where it should go on probing until a free slot."""

import console
from probehash import ProbeHash


class SearchStopsAtFirstTaken(ProbeHash):
    def search_word(self, word):
        if not any(self.slots):
            self.console.write_line(b"Hash is empty")
            return
        h = self.home_index_of(word)
        if self.slots[h] and self.slots[h] == word:
            return self.found(b"Eto slovo naideni i nahodatsa po", h, 1)
        self.not_found(1)


console.run(SearchStopsAtFirstTaken)
