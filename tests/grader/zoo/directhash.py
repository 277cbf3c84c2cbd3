"""A student's directhash in Python, correct: ten slots addressed by the
byte sum of a text, "CONFLIKT" and another try while the slot is taken,
"No" to cancel. The zoo's Python mistakes of this program are subclasses
that change one method or one text.

Usage: python3 directhash.py
"""

import console

EMPTY = b"Empty"
CANCEL = b"No"
MENU = (
    b"0: Add to hash table",
    b"1: Del from hash table",
    b"2: Find in hash table",
    b"3: Print hash table",
    b"4: Exit",
)


class DirectHash:
    Console = console.Console
    ADD_PROMPT = b"Enter string: "
    TEXT_PROMPT = b"Enter String: "

    def __init__(self, console):
        self.console = console
        self.slots = [EMPTY] * 10

    @staticmethod
    def slot_index_of(text):
        return sum(text) % 10

    def store(self, text, i):
        """Stores the text in slot i if it is free; False if it is taken."""
        if self.slots[i] != EMPTY:
            return False
        self.slots[i] = text
        return True

    def add_string(self):
        """The slot the text went to, or -1 when the add was cancelled."""
        while True:
            self.console.prompt(self.ADD_PROMPT)
            text = self.console.read_line()
            if text == CANCEL:
                return -1
            i = self.slot_index_of(text)
            if self.store(text, i):
                return i
            self.console.write_line(b"CONFLIKT")

    def find_string(self, text):
        i = self.slot_index_of(text)
        return i if self.slots[i] == text else -1

    def run(self):
        write_line = self.console.write_line
        self.console.write_lines(MENU)
        while True:
            command = self.console.next_command()
            if command == ord("0"):
                i = self.add_string()
                write_line(b"Add canceled" if i < 0 else i)
            elif command in (ord("1"), ord("2")):
                self.console.prompt(self.TEXT_PROMPT)
                i = self.find_string(self.console.read_line())
                if i < 0:
                    write_line(b"Can`t find string")
                elif command == ord("1"):
                    self.slots[i] = EMPTY
                    write_line(b"Element Successfully deleted")
                else:
                    write_line(b"Element exsist and has key ", i)
            elif command == ord("3"):
                self.console.print_slots(self.slots)
            elif command == ord("4"):
                return


if __name__ == "__main__":
    console.run(DirectHash)
