/* Makes a student's program leave a process behind, as a program that
 * starts a daemon does, or a careless `nohup ... &` in a shell wrapper:
 * before it becomes the program (exec), it forks a process that leaves the
 * run's process group and sleeps for a minute, its standard streams on
 * /dev/null as a daemon's are. What it leaves carries this wrapper's
 * arguments, MARKER among them, for a test to find it by.
 *
 * Usage: leave_behind HOW MARKER PROGRAM [ARGUMENT...]
 *   HOW  setsid       the process calls setsid() and sleeps
 *        setsid-fork  it calls setsid(), forks a grandchild, and both sleep
 *        setpgid      it calls setpgid(0, 0) and sleeps
 *
 * The wrapper becomes the program only once the process has left the group
 * (and forked its grandchild): every run leaves one behind, not only those
 * where it was quicker than the run's end. */
#include <fcntl.h>
#include <stdio.h>
#include <string.h>
#include <unistd.h>

static void leave(const char *how, int ready) {
  const int null = open("/dev/null", O_RDWR);
  dup2(null, STDIN_FILENO);
  dup2(null, STDOUT_FILENO);
  dup2(null, STDERR_FILENO);
  if (strcmp(how, "setpgid") == 0) {
    setpgid(0, 0);
  } else {
    setsid();
  }
  if (strcmp(how, "setsid-fork") == 0 && fork() == 0) {
    close(ready);
    sleep(60);
    _exit(0);
  }
  if (write(ready, "+", 1) != 1) _exit(1);
  close(ready);
  sleep(60);
  _exit(0);
}

int main(int argc, char **argv) {
  if (argc < 4) {
    fputs(
        "usage: leave_behind setsid|setsid-fork|setpgid MARKER PROGRAM "
        "[ARGUMENT...]\n",
        stderr);
    return 2;
  }
  int ready[2];
  if (pipe(ready) != 0) {
    perror("leave_behind: pipe");
    return 2;
  }
  const pid_t pid = fork();
  if (pid < 0) {
    perror("leave_behind: fork");
    return 2;
  }
  if (pid == 0) {
    close(ready[0]);
    leave(argv[1], ready[1]);
  }
  close(ready[1]);
  char left;
  if (read(ready[0], &left, 1) != 1) {
    fputs("leave_behind: nothing was left behind\n", stderr);
    return 2;
  }
  close(ready[0]);
  execv(argv[3], argv + 3);
  perror(argv[3]);
  return 127;
}
