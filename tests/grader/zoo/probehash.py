"""A student's probehash in Python, correct: twelve slots, linear probing,
and the number of comparisons after every insert and search. The zoo's
Python mistakes of this program are subclasses that change one method.

Usage: python3 probehash.py
"""

import console

SLOTS = 12
MENU = (
    b"0 - Dobavit v hash table",
    b"2 - Poisk hash table",
    b"3 - Vivod hash table",
    b"4 - Exit",
)


class ProbeHash:
    Console = console.Console

    def __init__(self, console):
        self.console = console
        self.slots = [b""] * SLOTS  # a free slot holds the empty text

    @staticmethod
    def home_index_of(word):
        return sum(word) % SLOTS

    @staticmethod
    def probe_sequence(h):
        """The other eleven slots after home slot h, wrapping from 11 to 0."""
        return [(h + j) % SLOTS for j in range(1, SLOTS)]

    def insert_word(self, word):
        """Stores the word; False when no slot on its way was free."""
        h = self.home_index_of(word)
        count, stored = 1, True
        if self.slots[h] == word:
            self.console.write_line(b"Kluch uge dobavlalsa!!.")
        elif not self.slots[h]:
            self.slots[h] = word
        else:
            stored = False
            for p in self.probe_sequence(h):
                count += 1
                if not self.slots[p]:
                    self.slots[p] = word
                    stored = True
                    break
        self.console.write_line(b"Comparies: ", count)
        return stored

    def found(self, message, slot, count):
        self.console.write_line(message)
        self.console.write_line(b"Index is: ", slot)
        self.console.write_line(b"Comparies: ", count)

    def not_found(self, count):
        self.console.write_line(b"Nenaideno eto slovo!")
        self.console.write_line(b"Comparies: ", count)

    def search_word(self, word):
        if not any(self.slots):
            self.console.write_line(b"Hash is empty")
            return
        h = self.home_index_of(word)
        count = 1
        if not self.slots[h]:
            return self.not_found(count)
        if self.slots[h] == word:
            return self.found(b"Eto slovo naideni i nahodatsa po", h, count)
        for p in self.probe_sequence(h):
            count += 1
            if not self.slots[p]:
                return self.not_found(count)
            count += 1
            if self.slots[p] == word:
                return self.found(b"Eto slovo naideno", p, count)
        self.not_found(count)

    def read_word(self):
        """A word to insert: asked for again while the line is empty."""
        word = b""
        while not word:
            self.console.prompt(b"Enter Slovo: ")
            word = self.console.read_line()
        return word

    def run(self):
        write_line = self.console.write_line
        self.console.write_lines(MENU)
        while True:
            command = self.console.next_command()
            if command == ord("0"):
                word = self.read_word()
                if self.insert_word(word):
                    write_line(self.home_index_of(word))
                else:
                    write_line(b"Nelza dobavit v hash table")
            elif command == ord("2"):
                self.console.prompt(b"Enter Slovo: ")
                self.search_word(self.console.read_line())
            elif command == ord("3"):
                self.console.print_slots(self.slots)
            elif command == ord("4"):
                return


if __name__ == "__main__":
    console.run(ProbeHash)
