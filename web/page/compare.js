// Both programs side by side (compare.html): each in a frame of its own,
// the page in its compact layout (embed.js) with the same script, and Step
// and Run here sent to both, which each send their script's next command
// or the rest of it as their own buttons do. Each frame takes the height
// its page tells, asked on each load and heeded only from the frame's own
// window and from this page's own origin, which is the frames'. A script
// in this page's fragment (#script=) is the one both start with, and
// "Link to this script" carries the box as it is.
import { PageAddress } from './address.js';
import { kProgramNames } from '../program/programs.js';

// ab and ba have one byte sum: directhash answers CONFLIKT to ba (No gives
// up the add), probehash stores it one slot on; then ab is found in both.
const kExample = ['0', 'ab', '0', 'ba', 'No', '2', 'ab', '3'];

const frames = kProgramNames.map((program) => document.getElementById(program));
const box = document.getElementById('script');
const link = document.getElementById('script-link');
const address = new PageAddress(
  () => location.href,
  () => {},
);
// The frames' pages are of this page's origin; pages opened from files
// have none to name, and their messages come from "null".
const opaque = location.protocol === 'file:' || location.origin === 'null';
const target = opaque ? '*' : location.origin;
const origin = opaque ? 'null' : location.origin;

// The script of this page's address, or the example where there is none
// or it is no well-formed text.
function firstScript() {
  return address.readScript()?.text ?? kExample.join('\n');
}

function showLink() {
  link.href = address.link({ script: box.value });
}

function start() {
  const script = encodeURIComponent(box.value);
  frames.forEach((frame, i) => {
    const url =
      `index.html?program=${kProgramNames[i]}` + `#embed=1&script=${script}`;
    if (!frame.hasAttribute('src')) {
      frame.src = url;
      return;
    }
    // An address that differs from the page's only in the fragment would
    // not load the page again: the address is replaced, then loaded afresh.
    frame.contentWindow.location.replace(url);
    frame.contentWindow.location.reload();
  });
}

// `what`, "step" or "run", to both pages. They heed it only from this
// window, their parent.
function tellBoth(what) {
  for (const frame of frames) {
    frame.contentWindow.postMessage({ hashdemoScript: what }, target);
  }
}

for (const frame of frames) {
  frame.addEventListener('load', () =>
    frame.contentWindow.postMessage({ hashdemoHello: 1 }, target),
  );
}

addEventListener('message', (event) => {
  if (event.origin !== origin) return;
  const frame = frames.find((f) => f.contentWindow === event.source);
  const height = Number(event.data?.hashdemoHeight);
  if (!frame || !(height > 0 && height < 100000)) return;
  // The frame's own border is part of its height.
  const border = frame.offsetHeight - frame.clientHeight;
  frame.style.height = `${Math.ceil(height) + border}px`;
});

box.value = firstScript();
showLink();
box.addEventListener('input', showLink);
document.getElementById('start').addEventListener('click', start);
document
  .getElementById('step')
  .addEventListener('click', () => tellBoth('step'));
document.getElementById('run').addEventListener('click', () => tellBoth('run'));
start();

// For the browser test and the screenshots.
window.hashdemoCompare = { frames };
