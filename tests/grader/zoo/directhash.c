/* A student's directhash in plain C, as a course would set it: ten slots
 * addressed by the byte sum of a text, "CONFLIKT" and another try when the
 * slot is taken, "No" to cancel. Correct as it stands; each MISTAKE_ macro
 * puts in one classic mistake instead, for the grader's tests to catch:
 *
 *   MISTAKE_LF_LINE_ENDS       lines end with a bare LF
 *   MISTAKE_SIGNED_BYTE_SUM    bytes above 127 count as negative
 *   MISTAKE_HANG_AT_END        discarding a command line never meets the end
 *   MISTAKE_CRASH_ON_LONG_LINE a text goes into a fixed buffer, unchecked
 *   MISTAKE_LONE_CR_ENDS_LINE  a lone CR ends a line
 *   MISTAKE_BYTE_26_IN_TEXT    a byte 26 is a byte of the text
 *   MISTAKE_LAST_LINE_LOST     a last text without its LF is lost
 *
 * (all but the first two in the reading of the input, console.c). */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "console.h"

#ifdef MISTAKE_LF_LINE_ENDS
#define EOL "\n"
#else
#define EOL "\r\n"
#endif

#ifdef MISTAKE_SIGNED_BYTE_SUM
typedef signed char byte; /* what a plain char is on x86 */
#else
typedef unsigned char byte;
#endif

static struct text slots[10];

static void prompt(const char *text) { fputs(text, stdout); }

static void write_line(const char *text) { printf("%s" EOL, text); }

static int equals(struct text t, const char *s) {
  return t.length == strlen(s) && memcmp(t.bytes, s, t.length) == 0;
}

static int same(struct text a, struct text b) {
  return a.length == b.length && memcmp(a.bytes, b.bytes, a.length) == 0;
}

static int slot_index_of(struct text t) {
  unsigned long long sum = 0;
  for (size_t i = 0; i < t.length; i++) sum += (byte)t.bytes[i];
  return (int)(sum % 10);
}

static struct text empty_marker(void) {
  struct text t = {malloc(5), 5};
  memcpy(t.bytes, "Empty", 5);
  return t;
}

static void add_string(void) {
  for (;;) {
    prompt("Enter string: ");
    struct text t = read_line();
    if (equals(t, "No")) {
      free(t.bytes);
      write_line("Add canceled");
      return;
    }
    int i = slot_index_of(t);
    if (equals(slots[i], "Empty")) {
      free(slots[i].bytes);
      slots[i] = t;
      printf("%d" EOL, i);
      return;
    }
    free(t.bytes);
    write_line("CONFLIKT");
  }
}

static void delete_or_find(int delete) {
  prompt("Enter String: ");
  struct text t = read_line();
  int i = slot_index_of(t);
  if (!same(slots[i], t)) {
    write_line("Can`t find string");
  } else if (delete) {
    free(slots[i].bytes);
    slots[i] = empty_marker();
    write_line("Element Successfully deleted");
  } else {
    printf("Element exsist and has key %d" EOL, i);
  }
  free(t.bytes);
}

int main(void) {
  for (int i = 0; i < 10; i++) slots[i] = empty_marker();
  write_line("0: Add to hash table");
  write_line("1: Del from hash table");
  write_line("2: Find in hash table");
  write_line("3: Print hash table");
  write_line("4: Exit");
  for (;;) {
    prompt("Enter command: ");
    switch (read_command()) {
      case '0':
        add_string();
        break;
      case '1':
        delete_or_find(1);
        break;
      case '2':
        delete_or_find(0);
        break;
      case '3':
        for (int i = 0; i < 10; i++) {
          printf("%d: ", i);
          fwrite(slots[i].bytes, 1, slots[i].length, stdout);
          fputs(EOL, stdout);
        }
        break;
      case '4':
        return 0;
    }
  }
}
