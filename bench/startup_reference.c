/* The yardstick of a short session: a plain C program, linked dynamically to
 * the C library, that makes the reads and writes directhash makes for the
 * input "4": one read of standard input into a 64 KiB block, then the menu
 * and the command prompt in one write of standard output. What a program
 * takes beyond it is the cost of its own start-up. */

#include <unistd.h>

int main(void) {
  static char block[64 * 1024];
  static const char output[] =
      "0: Add to hash table\r\n"
      "1: Del from hash table\r\n"
      "2: Find in hash table\r\n"
      "3: Print hash table\r\n"
      "4: Exit\r\n"
      "Enter command: ";
  if (read(STDIN_FILENO, block, sizeof block) < 0) return 1;
  if (write(STDOUT_FILENO, output, sizeof output - 1) < 0) return 1;
  return 0;
}
