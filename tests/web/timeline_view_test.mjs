// The timeline's controls (web/practice/timeline_view.js), under Node with a fake document:
//   node timeline_view_test.mjs
import assert from 'node:assert';
import { describe, test } from 'node:test';

import './fake_document.mjs';
import { treeOf } from './view_fixtures.mjs';
import { Timeline } from '../../web/practice/timeline.js';
import { TimelineView } from '../../web/practice/timeline_view.js';

const bytesOf = (text) => new TextEncoder().encode(text);

describe('timeline controls', () => {
  // Frames asked for, drawn when the test says.
  const frames = [];
  globalThis.requestAnimationFrame = (draw) => frames.push(draw);
  const drawFrames = () => frames.splice(0).forEach((draw) => draw());

  // The controls of a timeline that has read `read`; a move replays the
  // lines as the page does, unless `arrives` is false.
  function controls(read, arrives = true) {
    const timeline = new Timeline();
    timeline.start('directhash');
    timeline.noteRead(bytesOf(read));
    const replays = [];
    const view = new TimelineView(timeline, (k) => {
      replays.push(k);
      if (!arrives) return;
      const lines = timeline.linesTo(k);
      timeline.start('directhash');
      for (const line of lines) {
        timeline.noteRead(
          typeof line === 'string' ? bytesOf(`${line}\n`) : line,
        );
      }
    });
    const section = view.element();
    const [, intro, buttons, said] = section.children;
    const [back, forward, label, choice, go] = buttons.children;
    drawFrames();
    const state = () =>
      `${choice.options.map((o) => `${o.attributes.value}:${o.textContent}`).join(', ')}` +
      ` | at ${choice.selectedIndex}` +
      ` | back ${back.attributes['aria-disabled']}` +
      ` forward ${forward.attributes['aria-disabled']}` +
      ` | ${said.textContent}`;
    return {
      ...{ timeline, view, replays, section, intro, label },
      ...{ back, forward, choice, go, said, state },
    };
  }

  test("a line's control bytes are shown as the script box shows them", () => {
    const c = controls('');
    c.timeline.noteRead(
      Buffer.from('0\r\na\x1A\r\n\xFF\na\\b\n\\\x1A\n\t\n', 'latin1'),
    );
    c.view.show();
    drawFrames();
    assert.deepStrictEqual(
      c.choice.options.slice(1).map((o) => o.textContent),
      [
        'after line 1: "0"',
        'after line 2: "a\\x1A"',
        'after line 3: "\\xFF"',
        'after line 4: "a\\b"',
        'after line 5: "\\\\\\x1A"',
        'after line 6: "\\t"',
      ],
    );
  });

  test('the controls as the timeline stands, drawn once a frame', () => {
    const c = controls('');
    assert.strictEqual(c.section.children[0].textContent, 'Timeline');
    assert.match(c.intro.textContent, /^Go back to any point of the session/);
    assert.deepStrictEqual(
      [c.back, c.forward, c.go].map((b) => [b.attributes.id, b.textContent]),
      [
        ['timeline-back', 'Back'],
        ['timeline-forward', 'Forward'],
        ['timeline-go', 'Go there'],
      ],
    );
    assert.strictEqual(c.label.attributes.for, c.choice.attributes.id);
    assert.strictEqual(c.said.attributes.role, 'status');
    assert.strictEqual(
      c.state(),
      '0:the start | at 0 | back true forward true | ',
    );
    c.timeline.noteRead(bytesOf('0\nab\n'));
    c.view.show();
    c.timeline.noteRead(bytesOf('a text longer than sixteen\n'));
    c.view.show();
    assert.strictEqual(frames.length, 1);
    drawFrames();
    assert.strictEqual(
      c.state(),
      '0:the start, 1:after line 1: "0", 2:after line 2: "ab", ' +
        '3:after line 3: "a text longer t…" | at 3 | back false forward true | ',
    );
    assert.strictEqual(
      treeOf(c.section),
      '<section aria-labelledby="timeline-heading">' +
        '<h3 id="timeline-heading">"Timeline"</h3>' +
        '<p>"Go back to any point of the session: the program starts again and reads the lines up to it."</p>' +
        '<div class="buttons">' +
        '<button type="button" id="timeline-back" aria-disabled="false">"Back"</button>' +
        '<button type="button" id="timeline-forward" aria-disabled="true">"Forward"</button>' +
        '<label for="timeline-point">"Point"</label>' +
        '<select id="timeline-point">' +
        '<option value="0">"the start"</option>' +
        '<option value="1">"after line 1: \\"0\\""</option>' +
        '<option value="2">"after line 2: \\"ab\\""</option>' +
        '<option value="3">"after line 3: \\"a text longer t…\\""</option>' +
        '</select>' +
        '<button type="button" id="timeline-go">"Go there"</button>' +
        '</div>' +
        '<p class="timeline-said" role="status">' +
        '</p>' +
        '</section>',
    );
  });

  test('Back, Forward and Go there move the run; a point past the ends is none', () => {
    const c = controls('0\nab\n2\n');
    c.back.click();
    drawFrames();
    assert.strictEqual(
      c.state(),
      '0:the start, 1:after line 1: "0", 2:after line 2: "ab", ' +
        '3:after line 3: "2" | at 2 | back false forward false | ' +
        'At line 2 of 3: the program has read lines 1 to 2 afresh.',
    );
    c.forward.click();
    c.forward.click();
    assert.match(c.state(), /\| Already at the last line\.$/);
    c.view.goTo(0);
    drawFrames();
    assert.match(
      c.state(),
      /at 0 \| back true forward false \| At the start: the program has read no line \(3 kept\)\.$/,
    );
    c.back.click();
    assert.match(c.state(), /\| Already at the start\.$/);
    c.choice.value = '1';
    c.go.click();
    for (const k of [-1, 4, NaN]) c.view.goTo(k);
    assert.deepStrictEqual(c.replays, [2, 3, 0, 1]);
    assert.strictEqual(c.view.target, null);
  });

  test('while a move is under way the choice stays where the run stood', () => {
    const c = controls('0\nab\n2\n', false);
    assert.strictEqual(c.choice.selectedIndex, 3);
    c.back.click();
    c.view.show();
    drawFrames();
    assert.strictEqual(c.view.target, 2);
    assert.strictEqual(c.choice.selectedIndex, 3);
  });

  test('a move under way: the next one starts from its point', () => {
    const c = controls('0\nab\n2\n', false);
    c.forward.click();
    assert.strictEqual(c.said.textContent, 'Already at the last line.');
    c.choice.selectedIndex = 1; // chosen
    c.view.goTo(1);
    assert.strictEqual(c.said.textContent, ''); // the move is under way
    assert.strictEqual(c.view.target, 1);
    drawFrames();
    assert.match(c.state(), /\| at 1 \|/); // not the run's point, 3
    c.back.click();
    assert.deepStrictEqual(c.replays, [1, 0]);
    c.view.forgetMove();
    assert.strictEqual(c.view.target, null);
    c.back.click();
    assert.deepStrictEqual(c.replays, [1, 0, 2]);
  });

  test('of a long session the choice lists the start and the last 10,000 points', () => {
    const c = controls('1\n'.repeat(10005));
    const listed = () => {
      const values = c.choice.options.map((o) => o.attributes.value);
      return `${values.length}: ${values.slice(0, 3)} … ${values.at(-1)}`;
    };
    assert.strictEqual(listed(), '10001: 0,6,7 … 10005');
    assert.strictEqual(c.choice.selectedIndex, 10000);
    c.timeline.noteRead(bytesOf('2\n'));
    c.view.show();
    drawFrames();
    assert.strictEqual(listed(), '10001: 0,7,8 … 10006');
    // Back two lines, and another line read there: the list starts a
    // point earlier again.
    c.view.goTo(10004);
    c.timeline.noteRead(bytesOf('x\n'));
    c.view.show();
    drawFrames();
    assert.strictEqual(listed(), '10001: 0,6,7 … 10005');
    // A point before the first listed is chosen by none; the first listed
    // by its option.
    const chosen = [];
    for (const k of [5, 6, 7]) {
      c.view.goTo(k);
      drawFrames();
      chosen.push(c.choice.selectedIndex);
    }
    assert.deepStrictEqual(chosen, [-1, 1, 2]);
    // Another run, shorter than the list: made anew from the start.
    c.timeline.start('directhash');
    c.timeline.noteRead(bytesOf('a\nb\n'));
    c.view.show();
    drawFrames();
    assert.strictEqual(
      c.state(),
      '0:the start, 1:after line 1: "a", 2:after line 2: "b" | at 2 | ' +
        'back false forward true | At line 7 of 10005: the program has ' +
        'read lines 1 to 7 afresh.',
    );
  });

  test('a new line after a move back replaces the options after it', () => {
    const c = controls('0\nab\n2\n');
    c.view.goTo(1);
    c.timeline.noteRead(bytesOf('x\n'));
    c.view.show();
    drawFrames();
    assert.strictEqual(
      c.state(),
      '0:the start, 1:after line 1: "0", 2:after line 2: "x" | at 2 | ' +
        'back false forward true | At line 1 of 3: the program has read ' +
        'line 1 afresh.',
    );
  });
});
