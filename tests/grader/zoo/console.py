"""The console that a student's two Python programs talk through.

Input is cut into lines at each LF; every CR in a line is dropped (the one
before the LF belongs to the terminator, a lone one is dropped anyway); a
byte 26 or the end of the stream ends the input for good, and a read that
meets that end stops the program. Every line written ends with CR LF.
"""

import os
import sys

LINE_END = b"\r\n"
CTRL_Z = 26


class Stopped(Exception):
    """A read met the end of the input: the program ends, with status 0."""


class Console:
    def __init__(self):
        self._pending = bytearray()
        self._ended = False
        self._out = sys.stdout.buffer
        self._terminal = self._out.isatty()

    def _read_more(self):
        """Takes the next chunk of input; False when there is none."""
        if self._ended:
            return False
        chunk = os.read(0, 1 << 16)
        ctrl_z = chunk.find(CTRL_Z)
        if not chunk or ctrl_z >= 0:
            self._ended = True
            chunk = chunk[:ctrl_z] if ctrl_z >= 0 else chunk
        self._pending += chunk
        return bool(chunk)

    def _rest_of_line(self, start):
        """The bytes from `start` to the end of the line, which is consumed."""
        scanned = start
        while True:
            lf = self._pending.find(b"\n", scanned)
            if lf >= 0:
                line = bytes(self._pending[start:lf])
                del self._pending[: lf + 1]
                return line
            scanned = len(self._pending)
            if not self._read_more():
                line = bytes(self._pending[start:])
                self._pending.clear()
                return line

    def _meets_end(self):
        return not self._pending and not self._read_more()

    def meet_end(self, nothing):
        """What a read gives at the end of the input: here, nothing at all,
        as the program stops."""
        raise Stopped()

    def read_command(self):
        """The first byte of the next line; the rest of it is discarded."""
        if self._meets_end():
            return self.meet_end(CTRL_Z)
        first = self._pending[0]
        if first == ord("\n"):
            del self._pending[:1]
        else:
            self._rest_of_line(1)
        return first

    def read_line(self):
        """The next line without its terminator and without any CR."""
        if self._meets_end():
            return self.meet_end(b"")
        return self._rest_of_line(0).replace(b"\r", b"")

    def prompt(self, text):
        self._out.write(text)
        if self._terminal:
            self._out.flush()

    def write_line(self, *items):
        for item in items:
            self._out.write(item if isinstance(item, bytes) else b"%d" % item)
        self.prompt(LINE_END)

    def write_lines(self, lines):
        for line in lines:
            self.write_line(line)

    def next_command(self):
        """The command typed at the command prompt."""
        self.prompt(b"Enter command: ")
        return self.read_command()

    def print_slots(self, slots):
        for i, text in enumerate(slots):
            self.write_line(i, b": ", text)


def run(program):
    """Runs the program over a console of its class `Console` and ends the
    process as the dialogue says: status 0 at the exit command or at the
    end of the input, 1 with the three-line report when standard output
    cannot be written."""
    try:
        try:
            program(program.Console()).run()
        except Stopped:
            pass
        sys.stdout.buffer.flush()
    except OSError as error:
        name = os.path.basename(sys.argv[0]).encode()
        sys.stderr.buffer.write(
            b"Exception EInOutError in module %s at 00000000.\r\n"
            b"I/O error %d.\r\n\r\n" % (name, error.errno or 0)
        )
        os._exit(1)
