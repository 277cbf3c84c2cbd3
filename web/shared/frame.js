// Drawing at the next frame: a view whose state changes many times between
// two frames draws it once.

// A function that has `draw` called at the next frame, once however many
// times it is called before then.
export function drawnAtNextFrame(draw) {
  let due = false;
  return () => {
    if (due) return;
    due = true;
    requestAnimationFrame(() => {
      due = false;
      draw();
    });
  };
}
