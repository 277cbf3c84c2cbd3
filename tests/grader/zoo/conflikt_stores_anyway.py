"""The zoo's directhash that writes "CONFLIKT" when a text's slot is taken
and then stores the text there all the same, over the one it holds, instead
of asking for another."""

import console
from directhash import DirectHash


class ConfliktStoresAnyway(DirectHash):
    def store(self, text, i):
        if self.slots[i] != b"Empty":
            self.console.write_line(b"CONFLIKT")
        self.slots[i] = text
        return True


console.run(ConfliktStoresAnyway)
