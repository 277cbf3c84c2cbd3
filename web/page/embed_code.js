// The markup that puts the page into another page: an <iframe> of the page
// at `link`, and a small script that fits the frame to the height that the
// page tells it (embed.js). The script trusts only messages from the
// frame's own window, and reads from them only a height.

// `text` with the characters that mean something in markup written as
// entities, for an attribute's value.
function escaped(text) {
  const entities = { '&': '&amp;', '"': '&quot;', '<': '&lt;', '>': '&gt;' };
  return text.replace(/[&"<>]/g, (c) => entities[c]);
}

export function embedCode(link, program) {
  return (
    `<iframe src="${escaped(link)}" title="hashdemo: ${escaped(program)}"` +
    ' style="width: 100%; height: 40rem; border: 0"' +
    ' allow="clipboard-write"></iframe>\n' +
    '<script>\n' +
    "addEventListener('message', (event) => {\n" +
    '  const height = Number(event.data?.hashdemoHeight);\n' +
    '  if (!(height > 0)) return;\n' +
    "  for (const frame of document.querySelectorAll('iframe')) {\n" +
    '    if (frame.contentWindow === event.source) {\n' +
    '      frame.style.height = `${Math.ceil(height)}px`;\n' +
    '    }\n' +
    '  }\n' +
    '});\n' +
    '</script>\n'
  );
}
