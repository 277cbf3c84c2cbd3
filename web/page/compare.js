// Both programs side by side (compare.html): each in a frame of its own,
// the page in its compact layout (embed.js) with the same script, and Step
// and Run here sent to both, which each send their script's next command
// or the rest of it as their own buttons do. Each frame takes the height
// its page tells. A script in this page's fragment (#script=) is the one
// both start with.
import { PageAddress } from './address.js';
import { kProgramNames } from '../program/programs.js';

// ab and ba have one byte sum: directhash answers CONFLIKT to ba (No gives
// up the add), probehash stores it one slot on; then ab is found in both.
const kExample = ['0', 'ab', '0', 'ba', 'No', '2', 'ab', '3'];

const frames = kProgramNames.map((program) => document.getElementById(program));
const box = document.getElementById('script');

// The script of this page's address, or the example where there is none
// or it is no well-formed text.
function firstScript() {
  const address = new PageAddress(
    () => location.href,
    () => {},
  );
  return address.readScript()?.text ?? kExample.join('\n');
}

function start() {
  const script = encodeURIComponent(box.value);
  frames.forEach((frame, i) => {
    const url =
      `index.html?program=${kProgramNames[i]}` + `#script=${script}&embed=1`;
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
    frame.contentWindow.postMessage({ hashdemoScript: what }, '*');
  }
}

addEventListener('message', (event) => {
  const height = Number(event.data?.hashdemoHeight);
  if (!(height > 0)) return;
  for (const frame of frames) {
    if (frame.contentWindow === event.source) {
      frame.style.height = `${Math.ceil(height)}px`;
    }
  }
});

box.value = firstScript();
document.getElementById('start').addEventListener('click', start);
document
  .getElementById('step')
  .addEventListener('click', () => tellBoth('step'));
document.getElementById('run').addEventListener('click', () => tellBoth('run'));
start();

// For the browser test and the screenshots.
window.hashdemoCompare = { frames };
