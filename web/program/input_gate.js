// The program's standard input with a gate before it: a line that the
// program is about to read can be held until a question about it is
// answered (the student's prediction of what the program will do with
// it). The program waits at its read as it waits for a typed line.

export class InputGate {
  #input;
  #ask;
  #cleared = false; // the next line may pass
  #question = null; // the answer the next line waits for

  // `input`: the LineDiscipline; `ask(line)`, given the bytes of the line
  // the next read takes from: null to let it pass, or a promise that
  // resolves when it may.
  constructor(input, ask) {
    this.#input = input;
    this.#ask = ask;
  }

  hasInput() {
    if (this.#question) return false;
    if (!this.#input.hasInput()) return false;
    if (this.#cleared) return true;
    const line = this.#input.nextLine();
    const question = line === null ? null : this.#ask(line);
    if (question === null) {
      this.#cleared = true;
      return true;
    }
    this.#question = question.then(() => {
      this.#question = null;
      this.#cleared = true;
    });
    return false;
  }

  async waitForInput() {
    while (!this.hasInput()) {
      await (this.#question ?? this.#input.waitForInput());
    }
  }

  // The next line is asked about again once this one is read to its end.
  read(size) {
    const bytes = this.#input.read(size);
    if (bytes.length === 0 || bytes[bytes.length - 1] === 10) {
      this.#cleared = false;
    }
    return bytes;
  }
}
