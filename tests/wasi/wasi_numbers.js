// WASI's numbers that the Node runner of the page's WASI code
// (run-page-wasm) needs beyond those that web/wasi/wasi_program.js names for the
// page: the error numbers of a process's failing standard streams, and the
// kinds of file that its descriptors can be.
'use strict';

const Errno = Object.freeze({
  ACCES: 2,
  AGAIN: 6,
  CONNRESET: 15,
  FBIG: 22,
  INTR: 27,
  INVAL: 28,
  IO: 29,
  NOSPC: 51,
  NXIO: 60,
  PERM: 63,
  PIPE: 64,
  NOTCAPABLE: 76,
});

const FileType = Object.freeze({
  UNKNOWN: 0,
  BLOCK_DEVICE: 1,
  DIRECTORY: 3,
  REGULAR_FILE: 4,
  SOCKET_STREAM: 6,
});

module.exports = { Errno, FileType };
