/* The console a student's two C programs read through: the input cut into
 * lines at each LF, every CR in a line dropped (the one before the LF
 * belongs to the terminator), the input ended for good at the end of the
 * stream or at a byte 26. A read that meets that end ends the program with
 * status 0. Five of the zoo's mistakes live here: MISTAKE_HANG_AT_END,
 * MISTAKE_CRASH_ON_LONG_LINE (see directhash.c), and those of the input's
 * odd bytes: MISTAKE_LONE_CR_ENDS_LINE (a lone CR ends a line),
 * MISTAKE_BYTE_26_IN_TEXT (a byte 26 is read as any byte) and
 * MISTAKE_LAST_LINE_LOST (a last text without its LF is lost). */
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
