/*
 * Reads commands and lines of text from standard input, ending the program with status 0 when a
 * read starts at the end of the input. Both readers share one byte source and its end flag; the
 * MISTAKE_ macros select other behaviour at compile time.
 */
#include "console.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

/* Stays set, so nothing after an ending byte 26 is fetched. */
static int input_ended;

static int next_byte(void) {
  if (input_ended) return EOF;
  int c = getchar();
#ifdef MISTAKE_BYTE_26_IN_TEXT
  const int ends = c == EOF;
#else
  const int ends = c == EOF || c == 26;
#endif
  if (ends) {
    input_ended = 1;
    return EOF;
  }
#ifdef MISTAKE_LONE_CR_ENDS_LINE
  if (c == '\r') { /* ends the line, with the LF after it if one is */
    int after = getchar();
    if (after != '\n' && after != EOF) ungetc(after, stdin);
    return '\n';
  }
#endif
  return c;
}

/* Ends the program where a read meets the end of the input. */
static void stop_at_end(void) { exit(0); }

int read_command(void) {
  int first = next_byte();
  if (first == EOF) stop_at_end();
  /* Drops the rest of the line: "12\n" returns '1', while an empty line returns '\n' with nothing
     to drop. */
  if (first != '\n') {
#ifdef MISTAKE_HANG_AT_END
    while (next_byte() != '\n') {
    }
#else
    int c;
    while ((c = next_byte()) != EOF && c != '\n') {
    }
#endif
  }
  return first;
}

struct text read_line(void) {
  struct text line = {NULL, 0};
  int c = next_byte();
  if (c == EOF) stop_at_end();
#ifdef MISTAKE_CRASH_ON_LONG_LINE
  char buffer[256];
  for (; c != EOF && c != '\n'; c = next_byte()) {
    if (c != '\r') buffer[line.length++] = (char)c;
  }
  line.bytes = malloc(line.length + 1);
  memcpy(line.bytes, buffer, line.length);
#else
  /* An empty line never allocates, leaving bytes NULL and length 0; no NUL is appended. */
  size_t capacity = 0;
  for (; c != EOF && c != '\n'; c = next_byte()) {
    if (c == '\r') continue;
    if (line.length == capacity) {
      /* Grows 64, 128, 256 and so on. */
      capacity = capacity ? 2 * capacity : 64;
      line.bytes = realloc(line.bytes, capacity);
      if (line.bytes == NULL) abort();
    }
    line.bytes[line.length++] = (char)c;
  }
#endif
#ifdef MISTAKE_LAST_LINE_LOST
  if (c == EOF) stop_at_end();
#endif
  return line;
}
