// What the page keeps in the browser across reloads (localStorage): the
// screen reader mode, the script box and the chosen program. Without
// storage (a browser that refuses it) a setting lasts as long as the page.
// A page in another page's frame keeps nothing (keepNothing): the frames
// of the side-by-side page and of a course page share the storage of the
// page at home, whose settings are the student's own.

export const kScreenReaderSetting = 'hashdemo-screen-reader';
export const kScriptSetting = 'hashdemo-script';
export const kProgramSetting = 'hashdemo-program';
export const kPredictSetting = 'hashdemo-predict';

let keeping = true;

// From now on the page reads its settings but writes none.
export function keepNothing() {
  keeping = false;
}

// The setting `key`, or null.
export function readSetting(key) {
  try {
    return localStorage.getItem(key);
  } catch {
    return null;
  }
}

export function writeSetting(key, value) {
  if (!keeping) return;
  try {
    localStorage.setItem(key, value);
  } catch {
    // Kept as long as the page.
  }
}

export function forgetSetting(key) {
  if (!keeping) return;
  try {
    localStorage.removeItem(key);
  } catch {
    // Nothing was kept.
  }
}
