/* The console a student's two C programs read through: the input cut into
 * lines at each LF, every CR in a line dropped (the one before the LF
 * belongs to the terminator), the input ended for good at the end of the
 * stream or at a byte 26. A read that meets that end ends the program with
 * status 0. Two of the zoo's mistakes live here: MISTAKE_HANG_AT_END and
 * MISTAKE_CRASH_ON_LONG_LINE (see directhash.c). */
#ifndef ZOO_CONSOLE_H_
#define ZOO_CONSOLE_H_

#include <stddef.h>

struct text {
  char *bytes; /* malloc'ed; NULL where the text is empty */
  size_t length;
};

/* The first byte of the next line; the rest of the line is thrown away. */
int read_command(void);

/* The next line without its terminator, which the caller frees. */
struct text read_line(void);

#endif /* ZOO_CONSOLE_H_ */
