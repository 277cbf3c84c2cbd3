// The page's address, the one place that reads and writes it: which
// program to show, and the script a link carries.

export class PageAddress {
  #href;
  #replace;

  // `href()`: the address now; `replace(url)`: shows `url` as the address
  // without loading it (history.replaceState).
  constructor(href, replace) {
    this.#href = href;
    this.#replace = replace;
  }

  // The program the address asks for, or null.
  get program() {
    return new URL(this.#href()).searchParams.get('program');
  }

  // The script the address carries, or null.
  get script() {
    return new URL(this.#href()).searchParams.get('script');
  }

  // The address names `program`, and keeps the rest.
  showProgram(program) {
    const url = new URL(this.#href());
    url.searchParams.set('program', program);
    try {
      this.#replace(url.href);
    } catch {
      // Some browsers keep the address of a page opened from a file.
    }
  }

  // A link to this page with `program` (unless it is empty) and `script`.
  linkTo(program, script) {
    const url = new URL(this.#href());
    if (program) url.searchParams.set('program', program);
    url.searchParams.set('script', script);
    return url.href;
  }
}
