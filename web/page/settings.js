// What the page keeps in the browser across reloads (localStorage): the
// screen reader mode, the script box and the chosen program. Without
// storage (a browser that refuses it) a setting lasts as long as the page.

export const kScreenReaderSetting = 'hashdemo-screen-reader';
export const kScriptSetting = 'hashdemo-script';
export const kProgramSetting = 'hashdemo-program';

// The setting `key`, or null.
export function readSetting(key) {
  try {
    return localStorage.getItem(key);
  } catch {
    return null;
  }
}

export function writeSetting(key, value) {
  try {
    localStorage.setItem(key, value);
  } catch {
    // Kept as long as the page.
  }
}

export function forgetSetting(key) {
  try {
    localStorage.removeItem(key);
  } catch {
    // Nothing was kept.
  }
}
