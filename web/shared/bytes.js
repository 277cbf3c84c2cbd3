// Byte arrays as the page handles them.

// The arrays of `parts` one after another, in one new Uint8Array.
export function joinBytes(parts) {
  const size = parts.reduce((sum, part) => sum + part.length, 0);
  const joined = new Uint8Array(size);
  let at = 0;
  for (const part of parts) {
    joined.set(part, at);
    at += part.length;
  }
  return joined;
}
