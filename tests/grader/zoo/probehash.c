/* A student's probehash in plain C: twelve slots, linear probing, and the
 * number of comparisons after every insert and search. Correct as it
 * stands; each MISTAKE_ macro puts in one classic mistake instead, for the
 * grader's tests to catch:
 *
 *   MISTAKE_HOME_COUNTED_TWICE a search counts the home slot's two tests
 *   MISTAKE_NO_WRAP            probing stops at slot 11 instead of going
 *                              on from slot 0 */
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "console.h"

/* A free slot holds the empty text. */
static struct text slots[12];

static void write_line(const char *text) { printf("%s\r\n", text); }

static void write_number(const char *text, int n) {
  printf("%s%d\r\n", text, n);
}

static int is_free(int slot) { return slots[slot].length == 0; }

static int holds(int slot, struct text word) {
  return slots[slot].length == word.length &&
         memcmp(slots[slot].bytes, word.bytes, word.length) == 0;
}

static int home_index_of(struct text word) {
  unsigned long long sum = 0;
  for (size_t i = 0; i < word.length; i++) sum += (unsigned char)word.bytes[i];
  return (int)(sum % 12);
}

/* The j-th slot after home slot h, or -1 where probing has run out. */
static int probe(int h, int j) {
#ifdef MISTAKE_NO_WRAP
  return h + j < 12 ? h + j : -1;
#else
  return (h + j) % 12;
#endif
}

/* Stores the word (the table keeps it) unless it is at home already;
 * 0 when no slot was free. */
static int insert_word(struct text word) {
  int h = home_index_of(word), count = 1, stored = 1;
  if (holds(h, word)) {
    write_line("Kluch uge dobavlalsa!!.");
    free(word.bytes);
  } else if (is_free(h)) {
    slots[h] = word;
  } else {
    stored = 0;
    for (int j = 1; j < 12 && probe(h, j) >= 0; j++) {
      count++;
      if (is_free(probe(h, j))) {
        slots[probe(h, j)] = word;
        stored = 1;
        break;
      }
    }
    if (!stored) free(word.bytes);
  }
  write_number("Comparies: ", count);
  return stored;
}

static void not_found(int count) {
  write_line("Nenaideno eto slovo!");
  write_number("Comparies: ", count);
}

static void search_word(struct text word) {
  int words = 0;
  for (int i = 0; i < 12; i++) words += !is_free(i);
  if (words == 0) {
    write_line("Hash is empty");
    return;
  }
  int h = home_index_of(word), count = 1;
  if (is_free(h)) {
    not_found(count);
    return;
  }
#ifdef MISTAKE_HOME_COUNTED_TWICE
  count++;
#endif
  if (holds(h, word)) {
    write_line("Eto slovo naideni i nahodatsa po");
    write_number("Index is: ", h);
    write_number("Comparies: ", count);
    return;
  }
  for (int i = 1; i < 12 && probe(h, i) >= 0; i++) {
    int p = probe(h, i);
    count++;
    if (is_free(p)) {
      not_found(count);
      return;
    }
    count++;
    if (holds(p, word)) {
      write_line("Eto slovo naideno");
      write_number("Index is: ", p);
      write_number("Comparies: ", count);
      return;
    }
  }
  not_found(count);
}

int main(void) {
  write_line("0 - Dobavit v hash table");
  write_line("2 - Poisk hash table");
  write_line("3 - Vivod hash table");
  write_line("4 - Exit");
  for (;;) {
    fputs("Enter command: ", stdout);
    switch (read_command()) {
      case '0': {
        struct text word;
        do {
          fputs("Enter Slovo: ", stdout);
          word = read_line();
        } while (word.length == 0);
        int h = home_index_of(word);
        if (insert_word(word)) {
          printf("%d\r\n", h);
        } else {
          write_line("Nelza dobavit v hash table");
        }
        break;
      }
      case '2': {
        fputs("Enter Slovo: ", stdout);
        struct text word = read_line();
        search_word(word);
        free(word.bytes);
        break;
      }
      case '3':
        for (int i = 0; i < 12; i++) {
          printf("%d: ", i);
          fwrite(slots[i].bytes, 1, slots[i].length, stdout);
          fputs("\r\n", stdout);
        }
        break;
      case '4':
        return 0;
    }
  }
}
