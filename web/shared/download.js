// A file the page gives the browser to save.

// Saves `data` (a string or bytes) of the media type `type` as `name`.
export function download(data, type, name) {
  const link = document.createElement('a');
  link.href = URL.createObjectURL(new Blob([data], { type }));
  link.download = name;
  link.click();
  // The address lives until the browser has taken the file.
  setTimeout(() => URL.revokeObjectURL(link.href), 10000);
}
