"""The zoo's directhash whose delete and find prompt lacks its trailing
space: "Enter String:" where the dialogue asks for "Enter String: "."""

import console
from directhash import DirectHash


class PromptWithoutSpace(DirectHash):
    TEXT_PROMPT = b"Enter String:"


console.run(PromptWithoutSpace)
