// The page's address, the one place that reads and writes it. A link may
// carry, all at once, the fields of an exercise: the program to show
// (program=), the script for the script box (script=, and input=, a
// graded session's input byte for byte, from hashgrade), a challenge with
// its seed (challenge=NAME&seed=N), predict mode (predict=1, or 0), trace
// mode (trace=1, in the fragment) and the page in another page's frame
// with the sections it shows there (embed=1, or embed=measures,script: see
// kEmbedSections). Each field is
// read from the fragment first, which never reaches the server, so that a
// script of any length makes a link that any server serves, and then from
// the query, where links once carried the script and the program. Links
// made here carry the program in the query and the rest in the fragment,
// the script last.

// The sections that the page in a frame may show beside the terminal and
// the table, as the address names them, in the order links write them.
export const kEmbedSections = [
  'last',
  'measures',
  'practice',
  'script',
  'timeline',
];

// The fragment's fields as links made here write them, in this order;
// fields of other names that a link is given come before the script,
// which is the longest.
const kFragmentFields = [
  'challenge',
  'seed',
  'predict',
  'trace',
  'embed',
  'script',
];

export class PageAddress {
  #href;
  #replace;

  // `href()`: the address now; `replace(url)`: shows `url` as the address
  // without loading it (history.replaceState).
  constructor(href, replace) {
    this.#href = href;
    this.#replace = replace;
  }

  // The raw value of the field `name`, from the fragment or else the
  // query, or null.
  #raw(name) {
    const url = new URL(this.#href());
    return (
      fieldOf(url.hash.slice(1), name) ?? fieldOf(url.search.slice(1), name)
    );
  }

  // The value of the field `name` as text, or null where there is none
  // or its encoding is broken.
  field(name) {
    const raw = this.#raw(name);
    return raw === null ? null : decodeField(raw);
  }

  // The program the address asks for, or null.
  get program() {
    return this.field('program');
  }

  // Whether the address asks for the page in another page's frame.
  get embedded() {
    return this.embedSections !== null;
  }

  // The further sections the page in a frame shows (a Set of names of
  // kEmbedSections), or null where the page is not in a frame. embed=0
  // asks for the page as it is at home.
  get embedSections() {
    const value = fieldOf(new URL(this.#href()).hash.slice(1), 'embed');
    if (value === null || value === '0') return null;
    return new Set(
      decodeField(value)
        ?.split(',')
        .filter((name) => kEmbedSections.includes(name)) ?? [],
    );
  }

  // Predict mode as the address asks for it: true, false, or null where it
  // says nothing.
  get predict() {
    const value = this.field('predict');
    return value === '1' ? true : value === '0' ? false : null;
  }

  // Whether the address switches trace mode on (trace=1).
  get traceMode() {
    return this.field('trace') === '1';
  }

  // The script the address carries: {text}, null for none, or {broken:
  // true} when its encoding is not that of UTF-8 text.
  readScript() {
    const value = this.#raw('script');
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

  // The input of the session in the script box, byte for byte, which a
  // link from hashgrade carries in the fragment (input=): {bytes}, or null.
  readInput() {
    const value = fieldOf(new URL(this.#href()).hash.slice(1), 'input');
    return value === null ? null : { bytes: decodeBytes(value) };
  }

  // The challenge the address carries: {name, seed} as written there
  // (either may be null), or null for none.
  readChallenge() {
    const name = this.field('challenge');
    if (name === null) return null;
    return { name, seed: this.field('seed') };
  }

  // A link to this page with `fields` ({program, script, challenge, seed,
  // predict, embed, ...}: texts, or null or '' for none): the program in
  // the query, the rest in the fragment. Other fields of the query stay.
  link(fields) {
    const url = new URL(this.#href());
    for (const name of [...kFragmentFields, ...Object.keys(fields)]) {
      url.searchParams.delete(name);
    }
    url.searchParams.delete('program');
    if (fields.program) url.searchParams.set('program', fields.program);
    const names = [
      ...kFragmentFields.slice(0, -1),
      ...Object.keys(fields).filter(
        (name) => name !== 'program' && !kFragmentFields.includes(name),
      ),
      'script',
    ];
    url.hash = names
      .filter((name) => fields[name] !== undefined && fields[name] !== null)
      .filter((name) => name === 'script' || fields[name] !== '')
      .map((name) => `${name}=${encodeField(fields[name])}`)
      .join('&');
    return url.href;
  }

  // A link to this page with `program` (unless it is empty) and `script`,
  // which may be empty, and the session's `input` (a Uint8Array) where it
  // is not null.
  linkTo(program, script, input = null) {
    return this.link({ program, input, script });
  }

  // The address names `program`, where it names one already (in the
  // fragment or the query), else in the query; the rest stays.
  showProgram(program) {
    const url = new URL(this.#href());
    const fields = url.hash.slice(1);
    if (fieldOf(fields, 'program') !== null) {
      url.hash = withField(fields, 'program', encodeField(program));
    } else {
      url.searchParams.set('program', program);
    }
    this.#replaceBy(url);
  }

  // The address carries no field `name` any more, neither in the fragment
  // nor in the query; the rest stays.
  forget(name) {
    const url = new URL(this.#href());
    url.searchParams.delete(name);
    url.hash = withField(url.hash.slice(1), name, null);
    this.#replaceBy(url);
  }

  // The address carries no script any more, nor its session's input: the
  // box was edited.
  forgetScript() {
    this.forget('script');
    this.forget('input');
  }

  // An address that stays the same is not written again: every start writes
  // the program's, each move along the timeline is a start, and browsers
  // stop taking the writes of a page that makes many in a short time.
  #replaceBy(url) {
    // An empty fragment is no fragment.
    const href = url.href.endsWith('#') ? url.href.slice(0, -1) : url.href;
    if (href === this.#href()) return;
    try {
      this.#replace(href);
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

// `fields` with the field `name`, which they hold, given the raw `value`
// in place of the first of that name, or taken out where `value` is null;
// the others of that name are taken out.
function withField(fields, name, value) {
  const kept = [];
  let placed = value === null;
  for (const field of fields.split('&')) {
    if (field === '') continue;
    const equals = field.indexOf('=');
    if (equals >= 0 && field.slice(0, equals) === name) {
      if (!placed) kept.push(`${name}=${value}`);
      placed = true;
    } else {
      kept.push(field);
    }
  }
  return kept.join('&');
}

// A field's value for a link: a text percent-encoded, but for the commas
// that part a list of names; bytes (a Uint8Array) each percent-encoded as
// encodeURIComponent encodes the bytes of a text.
function encodeField(value) {
  if (value instanceof Uint8Array) {
    return Array.from(value, (byte) =>
      /[A-Za-z0-9\-_.!~*'()]/.test(String.fromCharCode(byte))
        ? String.fromCharCode(byte)
        : `%${byte.toString(16).toUpperCase().padStart(2, '0')}`,
    ).join('');
  }
  return encodeURIComponent(value).replaceAll('%2C', ',');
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
