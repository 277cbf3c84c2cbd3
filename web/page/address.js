// The page's address, the one place that reads and writes it: which
// program to show (in the query, ?program=), whether the page is embedded
// in another page's frame (in the fragment, embed=1), and the script a link carries
// (in the fragment, #script=, which never reaches the server, so that a
// script of any length makes a link that any server serves; links that
// carry it in the query, as the page once made them, still work), and the
// challenge a link gives (in the fragment, #challenge=NAME&seed=N).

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

  // Whether the address asks for the compact layout of a page in a frame.
  get embedded() {
    return fieldOf(new URL(this.#href()).hash.slice(1), 'embed') === '1';
  }

  // Whether the address switches trace mode on (in the fragment, trace=1).
  get traceMode() {
    return fieldOf(new URL(this.#href()).hash.slice(1), 'trace') === '1';
  }

  // The script the address carries: {text}, null for none, or {broken:
  // true} when its encoding is not that of UTF-8 text.
  readScript() {
    const url = new URL(this.#href());
    const value =
      fieldOf(url.hash.slice(1), 'script') ??
      fieldOf(url.search.slice(1), 'script');
    if (value === null) return null;
    const text = decodeField(value);
    return text === null ? { broken: true } : { text };
  }

  // What a student's program wrote for the script, which a link from
  // hashgrade carries in the fragment (output=, and cut=1 where it carries
  // only the first bytes): {bytes, cut}, the bytes as they came, or null.
  readOutput() {
    const fields = new URL(this.#href()).hash.slice(1);
    const value = fieldOf(fields, 'output');
    if (value === null) return null;
    return { bytes: decodeBytes(value), cut: fieldOf(fields, 'cut') === '1' };
  }

  // The challenge the address carries in its fragment: {name, seed} as
  // written there (either may be null), or null for none.
  readChallenge() {
    const fields = new URL(this.#href()).hash.slice(1);
    const name = fieldOf(fields, 'challenge');
    if (name === null) return null;
    return { name: decodeField(name), seed: fieldOf(fields, 'seed') };
  }

  // A link to this page with `program` in the query and the challenge
  // `name` with `seed` in the fragment.
  linkToChallenge(program, name, seed) {
    const url = new URL(this.#href());
    url.searchParams.delete('script');
    url.searchParams.set('program', program);
    url.hash = `challenge=${encodeURIComponent(name)}&seed=${seed}`;
    return url.href;
  }

  // The address names `program`, and keeps the rest.
  showProgram(program) {
    const url = new URL(this.#href());
    url.searchParams.set('program', program);
    this.#replaceBy(url);
  }

  // The address carries no script any more: the box was edited.
  forgetScript() {
    const url = new URL(this.#href());
    url.searchParams.delete('script');
    if (fieldOf(url.hash.slice(1), 'script') !== null) {
      url.hash = this.embedded ? 'embed=1' : '';
    }
    this.#replaceBy(url);
  }

  // A link to this page with `program` (unless it is empty) in the query
  // and `script` in the fragment.
  linkTo(program, script) {
    const url = new URL(this.#href());
    url.searchParams.delete('script');
    if (program) url.searchParams.set('program', program);
    url.hash = `script=${encodeURIComponent(script)}`;
    return url.href;
  }

  // linkTo's link, for the page in a frame.
  embedLink(program, script) {
    return `${this.linkTo(program, script)}&embed=1`;
  }

  // An address that stays the same is not written again: every start writes
  // the program's, each move along the timeline is a start, and browsers
  // stop taking the writes of a page that makes many in a short time.
  #replaceBy(url) {
    if (url.href === this.#href()) return;
    try {
      this.#replace(url.href);
    } catch {
      // Some browsers keep the address of a page opened from a file.
    }
  }
}

// The raw value of the field `name` in `fields` (name=value&...), or null.
function fieldOf(fields, name) {
  for (const field of fields.split('&')) {
    const equals = field.indexOf('=');
    if (equals >= 0 && field.slice(0, equals) === name) {
      return field.slice(equals + 1);
    }
  }
  return null;
}

// A field's value decoded as a form does (+ a space, %XX a byte), or null
// when its bytes are no UTF-8 text.
function decodeField(value) {
  try {
    return new TextDecoder('utf-8', { fatal: true }).decode(decodeBytes(value));
  } catch {
    return null;
  }
}

// A field's bytes, decoded as a form does (+ a space, %XX a byte).
function decodeBytes(value) {
  const bytes = [];
  const raw = value.replaceAll('+', ' ');
  for (let i = 0; i < raw.length;) {
    if (raw[i] === '%' && /^[0-9A-Fa-f]{2}$/.test(raw.slice(i + 1, i + 3))) {
      bytes.push(parseInt(raw.slice(i + 1, i + 3), 16));
      i += 3;
    } else {
      const code = raw.codePointAt(i);
      const character = String.fromCodePoint(code);
      bytes.push(...new TextEncoder().encode(character));
      i += character.length;
    }
  }
  return new Uint8Array(bytes);
}
