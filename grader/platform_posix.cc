// Child processes on POSIX systems (Linux first): fork, limits set in the
// child before exec, a poll loop over its three pipes, a kill of the whole
// process group at the end, and on Linux a sweep for what left the group;
// and a thread that, when the grader is stopped by a signal, ends every run
// under way before it ends the grader.

#include <dirent.h>
#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#ifdef __linux__
#include <sys/prctl.h>
#endif

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

#include "grader/platform.h"

extern char** environ;

namespace grader {

namespace {

using Clock = std::chrono::steady_clock;

struct Pipe {
  int read = -1;
  int write = -1;
};

bool MakePipe(Pipe* pipe) {
  int fds[2];
  if (pipe2(fds, O_CLOEXEC) != 0) return false;
  pipe->read = fds[0];
  pipe->write = fds[1];
  return true;
}

void Close(int& fd) {
  if (fd >= 0) close(fd);
  fd = -1;
}

void SetNonBlocking(int fd) {
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
}

// The tasks (threads) that the user runs now, which the system counts
// against the limit on processes too. Counted afresh as runs start:
// other programs of the same user (tests beside this one, a browser's
// hundreds of threads) start tasks all the while, and a count taken once
// goes stale until a run has no room left to fork at all.
rlim_t CountTasksOfUser() {
  DIR* proc = opendir("/proc");
  if (proc == nullptr) return 0;
  const std::string uid = "\nUid:\t" + std::to_string(getuid()) + "\t";
  rlim_t count = 0;
  while (const dirent* entry = readdir(proc)) {
    if (entry->d_name[0] < '1' || entry->d_name[0] > '9') continue;
    const std::string path = std::string(entry->d_name) + "/status";
    const int fd = openat(dirfd(proc), path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;  // ended meanwhile
    char buffer[4096];
    const ssize_t size = read(fd, buffer, sizeof buffer - 1);
    close(fd);
    if (size <= 0) continue;
    buffer[size] = '\0';
    // The real uid comes first on its line: the one the system counts by.
    if (std::strstr(buffer, uid.c_str()) == nullptr) continue;
    if (const char* threads = std::strstr(buffer, "\nThreads:\t")) {
      count += std::strtoul(threads + 10, nullptr, 10);
    }
  }
  closedir(proc);
  return count;
}

// The count above, taken at most every 100 ms: a scan of /proc costs some
// milliseconds on a busy machine, and runs start hundreds a second (400
// sessions of directhash among 2,000 tasks: 2.0 s with a scan before each
// run, 0.6 s with this), while the allowance leaves ample room for what
// others start within 100 ms.
rlim_t TasksOfUser() {
  static std::mutex guard;
  static Clock::time_point counted;
  static rlim_t tasks = 0;
  const std::lock_guard<std::mutex> lock(guard);
  const Clock::time_point now = Clock::now();
  if (now - counted >= std::chrono::milliseconds(100)) {
    tasks = CountTasksOfUser();
    counted = now;
  }
  return tasks;
}

// The limit on processes for a run: `allowance` on top of what the user
// runs now, never above the limit the grader has itself (which it could
// not raise).
rlim_t ProcessLimit(int allowance) {
  rlim_t limit = TasksOfUser() + static_cast<rlim_t>(allowance);
  rlimit own{};
  if (getrlimit(RLIMIT_NPROC, &own) == 0 && own.rlim_max != RLIM_INFINITY) {
    limit = std::min(limit, own.rlim_max);
  }
  return limit;
}

void Limit(int resource, rlim_t value) {
  const rlimit limit{value, value};
  setrlimit(resource, &limit);
}

// In the child, between fork and exec: only calls that are safe there.
[[noreturn]] void StartChild(char* const* argv, const Pipe& in, const Pipe& out,
                             const Pipe& err, int report_fd, const char* folder,
                             const ChildLimits& limits, rlim_t processes) {
  setpgid(0, 0);
  // dup2 leaves the new descriptors open across exec.
  dup2(in.read, STDIN_FILENO);
  dup2(out.write, STDOUT_FILENO);
  dup2(err.write, STDERR_FILENO);
  // The grader ignores SIGPIPE, and blocks the signals that stop it in all
  // but the thread that waits for them; an ignored signal stays ignored
  // across exec, and the mask stays as it is: the child gets every signal's
  // default back, and none blocked.
  struct sigaction default_action {};
  default_action.sa_handler = SIG_DFL;
  for (int signal = 1; signal < NSIG; ++signal) {
    sigaction(signal, &default_action, nullptr);
  }
  sigset_t none;
  sigemptyset(&none);
  sigprocmask(SIG_SETMASK, &none, nullptr);
  int error = 0;
  if (chdir(folder) != 0) {
    error = errno;
  } else {
    const double cpu = std::ceil(limits.timeout_seconds) + 1;
    Limit(RLIMIT_CPU, static_cast<rlim_t>(cpu));
    if (limits.memory_bytes != 0) Limit(RLIMIT_AS, limits.memory_bytes);
    Limit(RLIMIT_FSIZE, limits.file_size_bytes);
    Limit(RLIMIT_NPROC, processes);
    Limit(RLIMIT_CORE, 0);
    execve(argv[0], argv, environ);
    error = errno;
  }
  // The report descriptor closes on a successful exec; a failure is told
  // through it.
  [[maybe_unused]] const ssize_t told = write(report_fd, &error, sizeof error);
  _exit(127);
}

// Whether the child has ended, without reaping it.
bool HasEnded(pid_t pid) {
  siginfo_t info{};
  return waitid(P_PID, static_cast<id_t>(pid), &info,
                WEXITED | WNOHANG | WNOWAIT) == 0 &&
         info.si_pid == pid;
}

// Whether the child has closed its standard input while it runs on: a
// child that is ending closes its files a moment before it can be waited
// for, so one that ends within a short while has only ended.
bool ClosedWhileRunning(pid_t pid) {
  for (int i = 0; i < 50; ++i) {
    if (HasEnded(pid)) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return !HasEnded(pid);
}

// Appends what `fd` holds now to `*text`, up to `cap` bytes kept; closes it
// at its end. Returns the number of bytes read.
std::size_t Drain(int& fd, std::string* text, std::size_t cap) {
  char buffer[64 * 1024];
  std::size_t total = 0;
  while (fd >= 0) {
    const ssize_t count = read(fd, buffer, sizeof buffer);
    if (count > 0) {
      const std::size_t room = cap > text->size() ? cap - text->size() : 0;
      text->append(buffer, std::min(room, static_cast<std::size_t>(count)));
      total += static_cast<std::size_t>(count);
      if (text->size() >= cap) return total;
      continue;
    }
    if (count == 0) Close(fd);
    if (count < 0 && errno == EINTR) continue;
    break;
  }
  return total;
}

// What the grader has under way, which the end on a signal must undo. Made
// once and never destroyed: a signal may come while the grader exits, and
// the thread that takes it must still find them.
//
// The runs under way, each by the pid of its own process, which is also
// its process group's id: what a sweep must leave alone. A run is in it
// from before its fork returns until its process has been reaped; twice
// where its pid was reaped and given to a new run meanwhile.
std::mutex& runs_guard = *new std::mutex;
std::vector<pid_t>& runs_under_way = *new std::vector<pid_t>;
// The runs' working folders, each from when it is made until it is
// removed. A run's thread holds `folders_guard` while it makes or removes
// its folder, and the end on a signal holds it to the end, so that it finds
// none half made or half removed, nor removes one while its run's thread
// does.
std::mutex& folders_guard = *new std::mutex;
std::vector<std::string>& folders = *new std::vector<std::string>;
// Held through a sweep: two could both wait for one pid, the second for
// whatever the system gave that pid next.
std::mutex& sweeping = *new std::mutex;

bool IsRunUnderWay(pid_t pid) {
  return std::find(runs_under_way.begin(), runs_under_way.end(), pid) !=
         runs_under_way.end();
}

void EndRun(pid_t pid) {
  const std::lock_guard<std::mutex> lock(runs_guard);
  runs_under_way.erase(
      std::find(runs_under_way.begin(), runs_under_way.end(), pid));
}

// Set once by AdoptOrphans, before any run: whether the grader sweeps, and
// the children it had before (started by whatever ran in its process
// before it), which are none of its runs' and not its own to end.
bool adopting = false;
std::vector<pid_t>& inherited_children = *new std::vector<pid_t>;

// The grader's children now: the runs it forked and the orphans the system
// gave it, listed by each of its threads (the one that forked a child, or
// adopted it, is its parent).
std::vector<pid_t> Children() {
  std::vector<pid_t> children;
  DIR* tasks = opendir("/proc/self/task");
  if (tasks == nullptr) return children;
  while (const dirent* entry = readdir(tasks)) {
    if (entry->d_name[0] == '.') continue;
    const std::string path = std::string(entry->d_name) + "/children";
    const int fd = openat(dirfd(tasks), path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) continue;  // the thread ended meanwhile
    std::string text;
    char buffer[4096];
    ssize_t size;
    while ((size = read(fd, buffer, sizeof buffer)) > 0) {
      text.append(buffer, static_cast<std::size_t>(size));
    }
    close(fd);
    const char* at = text.c_str();
    char* end = nullptr;
    for (long pid; (pid = std::strtol(at, &end, 10)) > 0; at = end) {
      children.push_back(static_cast<pid_t>(pid));
    }
  }
  closedir(tasks);
  return children;
}

// The children of the grader to end, with `runs_guard` held: each that is
// none it inherited, and, where `spare_runs`, neither a run under way nor in
// the process group of one. Such a child left the group of a run and
// outlived its parent, or is what is left of a group killed already.
std::vector<pid_t> ChildrenToEnd(bool spare_runs) {
  std::vector<pid_t> left;
  for (const pid_t child : Children()) {
    if (std::find(inherited_children.begin(), inherited_children.end(),
                  child) != inherited_children.end()) {
      continue;
    }
    if (spare_runs) {
      if (IsRunUnderWay(child)) continue;
      const pid_t group = getpgid(child);
      if (group <= 0 || IsRunUnderWay(group)) continue;
    }
    left.push_back(child);
  }
  return left;
}

// Kills and reaps the children. Returns whether it reaped any: ending one
// gives the grader the children it had, so a sweep goes on until it has
// found none. (A pid that could not be reaped, none the sweep's to end
// after all, ends the sweep rather than have it list that pid for ever.)
bool KillAndReap(const std::vector<pid_t>& children) {
  bool reaped = false;
  for (const pid_t pid : children) {
    kill(pid, SIGKILL);
    pid_t ended;
    while ((ended = waitpid(pid, nullptr, 0)) < 0 && errno == EINTR) {
    }
    reaped = reaped || ended == pid;
  }
  return reaped;
}

// Ends what runs left behind, sparing the runs under way and their groups.
void SweepLeftovers() {
  const std::lock_guard<std::mutex> one_at_a_time(sweeping);
  for (bool reaped = true; reaped;) {
    std::vector<pid_t> left;
    {
      // Meanwhile a run just forked is noted already, and one whose
      // process is reaped is not yet taken off.
      const std::lock_guard<std::mutex> lock(runs_guard);
      left = ChildrenToEnd(true);
    }
    reaped = KillAndReap(left);
  }
}

// Removes the child's folder and all it left there, also folders it made
// unreadable or unwritable.
void RemoveFolder(const std::string& folder) {
  namespace fs = std::filesystem;
  std::error_code failed;
  if (fs::remove_all(folder, failed) != static_cast<std::uintmax_t>(-1) &&
      !failed) {
    return;
  }
  fs::permissions(folder, fs::perms::owner_all, fs::perm_options::add, failed);
  for (auto entry = fs::recursive_directory_iterator(
           folder, fs::directory_options::skip_permission_denied, failed);
       !failed && entry != fs::recursive_directory_iterator();
       entry.increment(failed)) {
    if (entry->is_directory(failed) && !entry->is_symlink(failed)) {
      fs::permissions(entry->path(), fs::perms::owner_all,
                      fs::perm_options::add, failed);
    }
  }
  fs::remove_all(folder, failed);
}

// Makes a run's fresh folder from the template `*folder`, noted for the
// end on a signal. Sets errno where it cannot.
bool MakeFolder(std::string* folder) {
  const std::lock_guard<std::mutex> lock(folders_guard);
  if (mkdtemp(folder->data()) == nullptr) return false;
  folders.push_back(*folder);
  return true;
}

// Removes a run's folder made by MakeFolder, and its note.
void DropFolder(const std::string& folder) {
  const std::lock_guard<std::mutex> lock(folders_guard);
  RemoveFolder(folder);
  folders.erase(std::find(folders.begin(), folders.end(), folder));
}

// The signals that stop the grader, whose runs must not outlive it: they
// are in process groups of their own, out of reach of the terminal's ^C
// (SIGINT) and ^\ (SIGQUIT), and of a hangup (SIGHUP) or a kill of the
// grader (SIGTERM).
constexpr int kStopSignals[] = {SIGINT, SIGTERM, SIGHUP, SIGQUIT};

// The thread that waits for those signals, blocked in every other thread.
// A thread of its own rather than a handler: it may take the registry's
// locks, read /proc and remove folders, none of which a handler may do.
// Once a signal comes, it keeps the locks to the end, so that no run starts
// and no sweep begins after it: it kills every run's process group and
// process, then (where the grader adopts orphans) every child it has,
// again until none is left, so that what left a run's group goes too; then
// it removes the runs' folders, none of whose processes is left, and ends
// the grader as the signal would have, without a report, so that a shell
// sees the usual status (128 + the signal) and a script stops at a ^C.
[[noreturn]] void EndOnSignal(sigset_t signals) {
  int taken = 0;
  while (sigwait(&signals, &taken) != 0) {
  }
  sweeping.lock();
  runs_guard.lock();
  for (const pid_t run : runs_under_way) {
    // The process too: just forked, it may not have its own group yet.
    kill(-run, SIGKILL);
    kill(run, SIGKILL);
  }
  if (adopting) {
    // Until none is listed, not until none is reaped: a run's own thread
    // may reap its process first, and what that process left is the
    // grader's all the same.
    for (std::vector<pid_t> left; !(left = ChildrenToEnd(false)).empty();) {
      KillAndReap(left);
    }
  } else {
    // (Where its run's thread reaped it first, this finds no child.)
    for (const pid_t run : runs_under_way) {
      while (waitpid(run, nullptr, 0) < 0 && errno == EINTR) {
      }
    }
  }
  folders_guard.lock();
  for (const std::string& folder : folders) RemoveFolder(folder);
  signal(taken, SIG_DFL);
  sigset_t just_taken;
  sigemptyset(&just_taken);
  sigaddset(&just_taken, taken);
  pthread_sigmask(SIG_UNBLOCK, &just_taken, nullptr);
  raise(taken);
  _exit(128 + taken);  // not reached: the signal's default ends the grader
}

}  // namespace

ChildResult RunChild(const ChildRequest& request) {
  ChildResult result;
  const Clock::time_point start = Clock::now();
  const Clock::time_point deadline =
      start +
      std::chrono::duration_cast<Clock::duration>(
          std::chrono::duration<double>(request.limits.timeout_seconds));

  const char* tmp = std::getenv("TMPDIR");
  std::string folder =
      std::string(tmp && *tmp ? tmp : "/tmp") + "/hashgrade-XXXXXX";
  if (!MakeFolder(&folder)) {
    result.start_error =
        "cannot make a working folder: " + std::string(std::strerror(errno));
    return result;
  }

  std::vector<char*> argv;
  for (const std::string& word : request.command) {
    argv.push_back(const_cast<char*>(word.c_str()));
  }
  argv.push_back(nullptr);

  Pipe in, out, err, report;
  pid_t pid = -1;
  int start_errno = 0;
  // Counted here: between fork and exec only the simplest calls are safe.
  const rlim_t processes = ProcessLimit(request.limits.processes);
  if (MakePipe(&in) && MakePipe(&out) && MakePipe(&err) && MakePipe(&report)) {
    // Noted as under way before a sweep on another thread can see it.
    const std::lock_guard<std::mutex> lock(runs_guard);
    pid = fork();
    if (pid == 0) {
      StartChild(argv.data(), in, out, err, report.write, folder.c_str(),
                 request.limits, processes);
    }
    start_errno = errno;
    if (pid > 0) runs_under_way.push_back(pid);
  } else {
    start_errno = errno;
  }
  Close(in.read);
  Close(out.write);
  Close(err.write);
  Close(report.write);
  if (pid < 0) {
    result.start_error =
        "cannot start a process: " + std::string(std::strerror(start_errno));
    for (int* fd : {&in.write, &out.read, &err.read, &report.read}) Close(*fd);
    DropFolder(folder);
    return result;
  }
  // Set here too, so that the group exists whichever runs first.
  setpgid(pid, pid);

  int exec_error = 0;
  ssize_t told;
  do {
    told = read(report.read, &exec_error, sizeof exec_error);
  } while (told < 0 && errno == EINTR);
  Close(report.read);

  bool killed = false;
  if (told > 0) {
    result.start_error = std::strerror(exec_error);
  } else {
    result.end = ChildEnd::Exited;
    SetNonBlocking(in.write);
    SetNonBlocking(out.read);
    SetNonBlocking(err.read);
    std::size_t written = 0;
    if (request.input.empty()) Close(in.write);
    while (out.read >= 0 || err.read >= 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
                            deadline - Clock::now())
                            .count();
      if (left <= 0) {
        result.end = ChildEnd::TimedOut;
        break;
      }
      // Once all the input is in the pipe, its end is kept open until the
      // child has taken every byte: a child that closes its standard input
      // before that makes the pipe report an error, and one that reads on
      // gets the end of its input as soon as nothing is left.
      const bool draining = in.write >= 0 && written == request.input.size();
      pollfd fds[3];
      nfds_t count = 0;
      for (const auto& [fd, events] :
           {std::pair{in.write, draining ? 0 : POLLOUT},
            std::pair{out.read, POLLIN}, std::pair{err.read, POLLIN}}) {
        if (fd >= 0) fds[count++] = {fd, static_cast<short>(events), 0};
      }
      // A short wait, so that a child whose own children hold its pipes
      // open is still seen to end, and a drained input is closed at once.
      const int ready =
          poll(fds, count,
               static_cast<int>(std::min<long long>(left, draining ? 1 : 20)));
      if (ready < 0) continue;  // interrupted
      if (in.write >= 0) {
        const short events = fds[0].revents;
        int unread = 0;
        if (events & (POLLERR | POLLHUP)) {
          // No reader is left: closed by the child itself, unless it ended.
          result.input_closed_early = ClosedWhileRunning(pid);
          Close(in.write);
        } else if (draining) {
          if (ioctl(in.write, FIONREAD, &unread) == 0 && unread == 0) {
            Close(in.write);
          }
        } else if (events & POLLOUT) {
          const std::size_t part =
              std::min<std::size_t>(request.input.size() - written, 1 << 16);
          const ssize_t sent =
              write(in.write, request.input.data() + written, part);
          if (sent > 0) {
            written += static_cast<std::size_t>(sent);
          } else if (sent < 0 && errno == EPIPE) {
            result.input_closed_early = ClosedWhileRunning(pid);
            Close(in.write);
          }
        }
      }
      if (ready == 0 && HasEnded(pid)) {
        Drain(out.read, &result.out, request.limits.output_cap + 1);
        Drain(err.read, &result.err, request.limits.error_cap);
        break;
      }
      Drain(out.read, &result.out, request.limits.output_cap + 1);
      if (result.out.size() > request.limits.output_cap) {
        result.out.resize(request.limits.output_cap);
        result.end = ChildEnd::OutputCapped;
        break;
      }
      Drain(err.read, &result.err, request.limits.error_cap);
    }
    // Both pipes closed: the child is ending, or hangs without them.
    while (result.end == ChildEnd::Exited && !HasEnded(pid)) {
      if (Clock::now() >= deadline) {
        result.end = ChildEnd::TimedOut;
        break;
      }
      std::this_thread::sleep_for(std::chrono::microseconds(200));
    }
    killed = result.end != ChildEnd::Exited;
  }
  // Whatever is left of the group goes, the child itself first if it is
  // still running.
  if (killed || told > 0) kill(pid, SIGKILL);
  kill(-pid, SIGKILL);
  int status = 0;
  while (waitpid(pid, &status, 0) < 0 && errno == EINTR) {
  }
  EndRun(pid);
  // What left the group and outlived the kill; before the folder goes, so
  // that nothing writes there while it is removed.
  if (adopting) SweepLeftovers();
  if (result.end == ChildEnd::Exited) {
    if (WIFSIGNALED(status)) {
      result.end = ChildEnd::Signalled;
      result.signal = WTERMSIG(status);
    } else {
      result.exit_status = WEXITSTATUS(status);
    }
  }
  for (int* fd : {&in.write, &out.read, &err.read}) Close(*fd);
  DropFolder(folder);
  result.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return result;
}

std::vector<std::string> ResolveCommand(const std::vector<std::string>& command,
                                        std::string* error) {
  namespace fs = std::filesystem;
  if (command.empty()) {
    *error = "no program to grade";
    return {};
  }
  std::vector<std::string> resolved = command;
  std::string& program = resolved[0];
  std::error_code failed;  // an unknown current folder leaves a path as it is
  if (program.find('/') != std::string::npos) {
    program = fs::absolute(program, failed).string();
  } else {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/local/bin:/usr/bin:/bin";
    std::string found;
    std::size_t begin = 0;
    while (begin <= dirs.size() && found.empty()) {
      std::size_t end = dirs.find(':', begin);
      if (end == std::string::npos) end = dirs.size();
      std::string dir = dirs.substr(begin, end - begin);
      if (dir.empty()) dir = ".";
      const std::string candidate = dir + "/" + program;
      struct stat info {};
      if (stat(candidate.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
          access(candidate.c_str(), X_OK) == 0) {
        found = fs::absolute(candidate, failed).string();
      }
      begin = end + 1;
    }
    if (found.empty()) {
      *error = "cannot find " + program + " on the PATH";
      return {};
    }
    program = found;
  }
  struct stat info {};
  if (stat(program.c_str(), &info) != 0) {
    *error = "cannot start " + command[0] + ": " + std::strerror(errno);
    return {};
  }
  if (!S_ISREG(info.st_mode) || access(program.c_str(), X_OK) != 0) {
    *error = "cannot start " + command[0] + ": it is no executable file";
    return {};
  }
  for (std::size_t i = 1; i < resolved.size(); ++i) {
    std::string& word = resolved[i];
    if (!word.empty() && word[0] != '-' && word[0] != '/' &&
        fs::exists(word, failed)) {
      word = fs::absolute(word, failed).string();
    }
  }
  return resolved;
}

std::string SignalName(int signal) {
  const char* abbreviation = sigabbrev_np(signal);
  if (abbreviation == nullptr) return "signal " + std::to_string(signal);
  return std::string("SIG") + abbreviation;
}

int ProcessorCount() {
  cpu_set_t set;
  if (sched_getaffinity(0, sizeof set, &set) == 0) return CPU_COUNT(&set);
  return std::max(1, static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN)));
}

void IgnoreBrokenPipes() { signal(SIGPIPE, SIG_IGN); }

void EndRunsOnSignals() {
  sigset_t signals;
  sigemptyset(&signals);
  for (const int stop : kStopSignals) {
    // One ignored as the grader starts (SIGHUP under nohup, SIGINT in a
    // script's job in the background) is meant to be: it stays ignored.
    struct sigaction action {};
    if (sigaction(stop, nullptr, &action) == 0 &&
        action.sa_handler != SIG_IGN) {
      sigaddset(&signals, stop);
    }
  }
  // Blocked here, before any other thread is started, so that every thread
  // started after inherits the mask and the signals reach only the waiting
  // thread. A run's process unblocks them again before its exec.
  pthread_sigmask(SIG_BLOCK, &signals, nullptr);
  try {
    std::thread(EndOnSignal, signals).detach();
  } catch (const std::system_error&) {
    // No thread to take them: they keep their default action.
    pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
  }
}

bool AdoptOrphans() {
#ifdef PR_SET_CHILD_SUBREAPER
  // On a kernel built without the lists of children the grader could not
  // find the orphans it was given: it would keep them, zombies included,
  // to its own end. There it stays no reaper.
  const std::string own =
      "/proc/self/task/" + std::to_string(getpid()) + "/children";
  if (access(own.c_str(), R_OK) != 0 ||
      prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0) != 0) {
    return false;
  }
  inherited_children = Children();
  adopting = true;
  return true;
#else
  return false;
#endif
}

std::string OwnProgramPath() {
  std::error_code failed;
  const std::filesystem::path path =
      std::filesystem::read_symlink("/proc/self/exe", failed);
  return failed ? std::string() : path.string();
}

bool OutputIsTerminal() { return isatty(STDOUT_FILENO) == 1; }

std::uint64_t FreshSeed() {
  std::uint64_t seed = 0;
  const int fd = open("/dev/urandom", O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    [[maybe_unused]] const ssize_t got = read(fd, &seed, sizeof seed);
    close(fd);
  }
  if (seed == 0) {
    seed = static_cast<std::uint64_t>(Clock::now().time_since_epoch().count()) ^
           static_cast<std::uint64_t>(getpid());
  }
  return seed;
}

}  // namespace grader
