"""The zoo's directhash that never notices the end of its input: every read
there gives no command or the empty text, and it prompts again, for ever."""

import console
from directhash import DirectHash


class NeverStops(console.Console):
    def meet_end(self, nothing):
        return nothing


class EndlessOutput(DirectHash):
    Console = NeverStops


console.run(EndlessOutput)
