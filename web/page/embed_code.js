// The markup that puts the page into another page: an <iframe> of the page
// at `link`, and a small script that fits the frame to the height that the
// page tells it (embed.js). The script asks the page in its own frame for
// its height, and trusts only messages from that frame's window that come
// from the page's origin, and reads from them only a height. Without the
// script (a course page that runs none) the frame keeps a height that
// shows the terminal and the table on a wide screen, and scrolls.

// The frame's height where no script fits it.
export const kStillHeight = '36rem';

// `text` with the characters that mean something in markup written as
// entities, for an attribute's value.
function escaped(text) {
  const entities = { '&': '&amp;', '"': '&quot;', '<': '&lt;', '>': '&gt;' };
  return text.replace(/[&"<>]/g, (c) => entities[c]);
}

// `text` as a string of a script inside markup: no "</script>" can end it.
function scriptString(text) {
  return JSON.stringify(text).replaceAll('<', '\\u003c');
}

// `id`: the frame's id, one that no other element of the course page has.
export function embedCode(link, program, id) {
  const origin = new URL(link).origin;
  return (
    `<iframe id="${escaped(id)}" src="${escaped(link)}" ` +
    `title="hashdemo: ${escaped(program)}"` +
    ` style="width: 100%; height: ${kStillHeight}; border: 0"` +
    ' allow="clipboard-write"></iframe>\n' +
    '<script>\n' +
    '(() => {\n' +
    `  const frame = document.getElementById(${scriptString(id)});\n` +
    `  const origin = ${scriptString(origin)};\n` +
    "  const target = origin === 'null' ? '*' : origin;\n" +
    '  const ask = () =>\n' +
    '    frame.contentWindow.postMessage({ hashdemoHello: 1 }, target);\n' +
    "  frame.addEventListener('load', ask);\n" +
    "  addEventListener('message', (event) => {\n" +
    '    if (event.source !== frame.contentWindow) return;\n' +
    '    if (event.origin !== origin) return;\n' +
    '    const height = Number(event.data?.hashdemoHeight);\n' +
    '    if (!(height > 0 && height < 100000)) return;\n' +
    '    frame.style.height = `${Math.ceil(height)}px`;\n' +
    '  });\n' +
    '})();\n' +
    '</script>\n'
  );
}
