// The whole-process benchmark: runs both programs on generated inputs, each
// run followed by its floor (the least the machine can do with the same
// bytes), and prints medians, ratios and peak memory against the targets.
//
//   process_bench [--runs N] [--smoke] [--memory] [--against DIRECTORY]
//                 [--only TEXT]
//
// It exits with status 1 when a memory target is missed: memory does not
// depend on the machine's load. The speed targets are printed, never failed.
// --memory checks the memory targets alone, in one run of each case without
// the floors, on a find of a 64 MiB line rather than 1 GiB (the bound is 1.5
// times the line whatever its length): the way the test suite checks them.
// --against runs the programs of the same names in DIRECTORY as well, each
// right after the build's own, and prints how much less processor time the
// build's own took (the least of the runs of each): the way a change is
// measured against the code without it.
// --only runs only the cases whose title holds TEXT.
// The inputs (about 1.2 GiB) go to a fresh directory under $TMPDIR or /tmp,
// which is removed at the end and on an interrupt. --smoke shrinks every
// input to kilobytes and makes one run, to show that the benchmark itself
// works; its figures are not held against the targets.

#include <signal.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <sys/utsname.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

#include "bench/bench_inputs.h"
#include "bench/measured_run.h"

namespace {

struct Sizes {
  std::uint64_t commands;
  std::uint64_t few_commands;
  std::uint64_t command_line_bytes;
  std::uint64_t line_bytes;
  int sessions;  // short sessions run one after another
  int runs;
};

constexpr Sizes FullSizes = {
    1'000'000, 1'000, 100'000'000, std::uint64_t{1} << 30, 500, 5};
constexpr Sizes SmokeSizes = {2'000, 100, 100'000, 300'000, 5, 1};
// No runs after the first: that one gives the peaks.
constexpr Sizes MemorySizes = {
    1'000'000, 1'000, 100'000'000, std::uint64_t{64} << 20, 5, 0};

// 4 MB, in the KiB that the system reports peaks in.
constexpr long FourMegabytesKib = 4'000'000 / 1024;

// The files of the run. Their paths are kept in fixed arrays so that the
// interrupt handler can remove them without allocating.
constexpr int MaxFiles = 16;
char directory_path[256];
char file_paths[MaxFiles][320];
int file_count = 0;

void RemoveFiles() {
  for (int i = 0; i < file_count; ++i) unlink(file_paths[i]);
  if (directory_path[0] != '\0') rmdir(directory_path);
}

void OnInterrupt(int) {
  RemoveFiles();
  _exit(130);
}

void MakeDirectory() {
  const char* base = std::getenv("TMPDIR");
  std::snprintf(directory_path, sizeof directory_path,
                "%s/process_bench.XXXXXX", base && *base ? base : "/tmp");
  if (mkdtemp(directory_path) == nullptr) {
    std::perror("process_bench: mkdtemp");
    std::exit(2);
  }
  std::atexit(RemoveFiles);
  for (const int signal_number : {SIGINT, SIGTERM, SIGHUP}) {
    signal(signal_number, OnInterrupt);
  }
}

std::string NewFile(const char* name) {
  if (file_count == MaxFiles) std::abort();
  std::snprintf(file_paths[file_count], sizeof file_paths[0], "%s/%s",
                directory_path, name);
  return file_paths[file_count++];
}

std::uint64_t FileSize(const std::string& path) {
  struct stat status;
  return stat(path.c_str(), &status) == 0 ? status.st_size : 0;
}

double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle]
                           : (values[middle - 1] + values[middle]) / 2;
}

// 1234567 as "1,234,567".
std::string Grouped(std::uint64_t number) {
  const std::string digits = std::to_string(number);
  std::string grouped;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) grouped += ',';
    grouped += digits[i];
  }
  return grouped;
}

void PrintConditions(const Sizes& sizes) {
  utsname system;
  uname(&system);
  std::string cpu = "unknown processor";
  std::ifstream cpuinfo("/proc/cpuinfo");
  for (std::string line; std::getline(cpuinfo, line);) {
    if (line.rfind("model name", 0) == 0) {
      cpu = line.substr(line.find(':') + 2);
      break;
    }
  }
  double load[3] = {0, 0, 0};
  getloadavg(load, 3);
  std::printf("%s %s, %ld processors online: %s\n", system.sysname,
              system.release, sysconf(_SC_NPROCESSORS_ONLN), cpu.c_str());
  if (sizes.runs == 0) {
    std::printf(
        "memory only: one run of each case, no floors; load "
        "average %.2f %.2f %.2f\n",
        load[0], load[1], load[2]);
    return;
  }
  std::printf(
      "%d runs of each case, each followed by its floor; load "
      "average %.2f %.2f %.2f\n",
      sizes.runs, load[0], load[1], load[2]);
}

// One row of the table: a program on one input, held against a floor that
// runs on the same bytes (none for the rows with only a memory target).
struct Case {
  std::string title;
  std::vector<std::string> program;
  std::string input;
  std::vector<std::string> floor;  // empty: no floor
  std::string floor_input;
  std::string floor_output;
  int repeat = 1;          // runs one after another that make one measurement
  double time_target = 0;  // most program time / floor time; 0: none
  long peak_target_kib = 0;

  std::uint64_t output_bytes = 0;    // what the first run wrote
  std::vector<std::string> against;  // empty: no comparison
  std::vector<double> program_seconds, floor_seconds;
  std::vector<double> against_seconds;
  // Processor seconds of the build's program and of the one against it.
  std::vector<double> program_processor, against_processor;
  long against_peak = 0;
  long program_peak = 0, floor_peak = 0;
};

void Check(const RunFigures& figures, const std::string& what) {
  if (figures.status != 0) {
    std::fprintf(stderr, "process_bench: %s ended with status %d\n",
                 what.c_str(), figures.status);
    std::exit(2);
  }
}

// Runs `command` `repeat` times one after another: the figures of the whole,
// the seconds summed and the highest peak.
RunFigures RunRepeated(const std::vector<std::string>& command,
                       const std::string& input, const std::string& output,
                       int repeat, const std::string& what) {
  RunFigures whole;
  for (int i = 0; i < repeat; ++i) {
    const RunFigures run = RunMeasured(command, input, output);
    Check(run, what);
    whole.seconds += run.seconds;
    whole.processor_seconds += run.processor_seconds;
    whole.peak_kib = std::max(whole.peak_kib, run.peak_kib);
    whole.status = run.status;
  }
  return whole;
}

void RunOnce(Case& c, const std::string& output) {
  const RunFigures run =
      RunRepeated(c.program, c.input, output, c.repeat, c.title);
  if (FileSize(output) != c.output_bytes) {
    std::fprintf(stderr, "process_bench: %s wrote other output than before\n",
                 c.title.c_str());
    std::exit(2);
  }
  c.program_seconds.push_back(run.seconds);
  c.program_processor.push_back(run.processor_seconds);
  c.program_peak = std::max(c.program_peak, run.peak_kib);
  if (!c.against.empty()) {
    const RunFigures against =
        RunRepeated(c.against, c.input, output, c.repeat, c.title + " against");
    c.against_seconds.push_back(against.seconds);
    c.against_processor.push_back(against.processor_seconds);
    c.against_peak = std::max(c.against_peak, against.peak_kib);
  }
  if (c.floor.empty()) return;
  const RunFigures floor = RunRepeated(c.floor, c.floor_input, c.floor_output,
                                       c.repeat, c.title + " floor");
  c.floor_seconds.push_back(floor.seconds);
  c.floor_peak = std::max(c.floor_peak, floor.peak_kib);
}

// Prints the row; returns whether its memory target is met and clears
// `*speed_met` when its speed target is not.
bool PrintRow(const Case& c, bool* speed_met) {
  const bool memory_met = c.program_peak <= c.peak_target_kib;
  bool met = memory_met;
  std::string time = "-", ratio = "-", floor = "-", floor_peak = "-";
  const double program =
      c.program_seconds.empty() ? 0 : Median(c.program_seconds);
  if (!c.program_seconds.empty()) {
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", program);
    time = text;
  }
  if (!c.floor.empty()) {
    const double floor_seconds = Median(c.floor_seconds);
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", floor_seconds);
    floor = text;
    std::snprintf(text, sizeof text, "%.2f", program / floor_seconds);
    ratio = text;
    if (c.time_target > 0) {
      std::snprintf(text, sizeof text, " (<= %.1f)", c.time_target);
      ratio += text;
      if (program / floor_seconds > c.time_target) {
        met = false;
        *speed_met = false;
      }
    }
    floor_peak = Grouped(c.floor_peak);
  }
  std::printf("%-42s %8s %8s %-13s %11s %-16s %10s  %s\n", c.title.c_str(),
              time.c_str(), floor.c_str(), ratio.c_str(),
              Grouped(c.program_peak).c_str(),
              ("(<= " + Grouped(c.peak_target_kib) + ")").c_str(),
              floor_peak.c_str(), met ? "met" : "NOT MET");
  if (!c.against.empty()) {
    // The least of the runs: other jobs on the machine only ever add to it.
    const double own = *std::min_element(c.program_processor.begin(),
                                         c.program_processor.end());
    const double against = *std::min_element(c.against_processor.begin(),
                                             c.against_processor.end());
    std::string against_ratio;
    if (!c.floor.empty()) {
      char text[32];
      std::snprintf(text, sizeof text, ", ratio %.2f",
                    Median(c.against_seconds) / Median(c.floor_seconds));
      against_ratio = text;
    }
    std::printf(
        "  against: %.3f s%s, peak %s KiB; processor s %.3f against %.3f: "
        "gain %+.0f%%\n",
        Median(c.against_seconds), against_ratio.c_str(),
        Grouped(c.against_peak).c_str(), own, against,
        100 * (against - own) / against);
  }
  return memory_met;
}

}  // namespace

int main(int argc, char** argv) {
  Sizes sizes = FullSizes;
  bool smoke = false;
  bool memory_only = false;
  std::string against_directory;
  std::string only;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--smoke") {
      sizes = SmokeSizes;
      smoke = true;
    } else if (arg == "--memory") {
      sizes = MemorySizes;
      memory_only = true;
    } else if (arg == "--only" && i + 1 < argc) {
      only = argv[++i];
    } else if (arg == "--against" && i + 1 < argc) {
      against_directory = argv[++i];
    } else if (arg == "--runs" && i + 1 < argc) {
      sizes.runs = std::max(1, std::atoi(argv[++i]));
    } else {
      std::fprintf(stderr,
                   "usage: process_bench [--runs N] [--smoke] [--memory] "
                   "[--against DIRECTORY] [--only TEXT]\n");
      return 2;
    }
  }
  setvbuf(stdout, nullptr, _IOLBF, 0);
  MakeDirectory();
  PrintConditions(sizes);

  const auto start = std::chrono::steady_clock::now();
  const std::string direct_many = NewFile("directhash-many.in");
  const std::string probe_many = NewFile("probehash-many.in");
  const std::string direct_few = NewFile("directhash-few.in");
  const std::string probe_few = NewFile("probehash-few.in");
  const std::string command_line = NewFile("command-line.in");
  const std::string long_find = NewFile("long-find.in");
  WriteDirecthashSession(direct_many, sizes.commands);
  WriteProbehashSession(probe_many, sizes.commands);
  WriteDirecthashSession(direct_few, sizes.few_commands);
  WriteProbehashSession(probe_few, sizes.few_commands);
  WriteLongCommandLine(command_line, sizes.command_line_bytes);
  WriteLongFind(long_find, sizes.line_bytes);
  const std::string exit_at_once = NewFile("exit-at-once.in");
  WriteExitAtOnce(exit_at_once);
  const std::string output = NewFile("program.out");
  const std::string floor_output = NewFile("floor.out");

  const std::vector<std::string> direct = {DIRECTHASH_PROGRAM};
  const std::vector<std::string> probe = {PROBEHASH_PROGRAM};
  // The floor of a session: writing its output bytes in 128-byte blocks.
  const std::vector<std::string> dd_small = {"dd", "bs=128", "status=none"};
  // The floor of the long find: reading the whole file into one buffer.
  const std::vector<std::string> dd_whole = {"dd", "bs=1G", "status=none"};
  // The floor of a short session: a C program making the same reads and
  // writes, so that the rest is the cost of starting the program.
  const std::vector<std::string> reference = {STARTUP_REFERENCE};
  const std::string sessions =
      Grouped(static_cast<std::uint64_t>(sizes.sessions)) + " sessions of 4";
  const std::string many = Grouped(sizes.commands) + " commands";
  const std::string few = Grouped(sizes.few_commands) + " commands";
  const std::string command_bytes =
      Grouped(sizes.command_line_bytes) + "-byte command line";
  const std::string line_bytes =
      "find of a " + Grouped(sizes.line_bytes) + "-byte line";
  const long line_target_kib =
      static_cast<long>(sizes.line_bytes * 3 / 2 / 1024);

  std::vector<Case> cases;
  const auto add =
      [&](std::string title, const std::vector<std::string>& program,
          const std::string& input, const std::vector<std::string>& floor,
          const std::string& floor_input, double time_target,
          long peak_target_kib) {
        if (title.find(only) == std::string::npos) return;
        Case c;
        c.title = std::move(title);
        c.program = program;
        c.input = input;
        if (!memory_only) {
          c.floor = floor;
          c.floor_input = floor_input;
          c.floor_output = floor == dd_whole ? "/dev/null" : floor_output;
          c.time_target = time_target;
        }
        c.peak_target_kib = peak_target_kib;
        if (!against_directory.empty()) {
          const std::string& path = program.front();
          c.against = {against_directory + path.substr(path.rfind('/'))};
        }
        cases.push_back(std::move(c));
      };
  add("directhash " + many, direct, direct_many, dd_small,
      NewFile("directhash-many.out"), 1.0, FourMegabytesKib);
  add("probehash  " + many, probe, probe_many, dd_small,
      NewFile("probehash-many.out"), 1.0, FourMegabytesKib);
  add("directhash " + few, direct, direct_few, dd_small,
      NewFile("directhash-few.out"), 0, FourMegabytesKib);
  add("probehash  " + few, probe, probe_few, dd_small,
      NewFile("probehash-few.out"), 0, FourMegabytesKib);
  add("directhash " + command_bytes, direct, command_line, {}, {}, 0,
      FourMegabytesKib);
  add("probehash  " + command_bytes, probe, command_line, {}, {}, 0,
      FourMegabytesKib);
  add("directhash " + line_bytes, direct, long_find, dd_whole, long_find, 1.25,
      line_target_kib);
  add("probehash  " + line_bytes, probe, long_find, dd_whole, long_find, 1.25,
      line_target_kib);
  for (const auto& program : {direct, probe}) {
    add((program == direct ? "directhash " : "probehash  ") + sessions, program,
        exit_at_once, reference, exit_at_once, 1.1, FourMegabytesKib);
    if (!cases.empty() && cases.back().input == exit_at_once) {
      cases.back().repeat = sizes.sessions;
    }
  }

  // A first run of each case brings its files into the page cache and keeps
  // the session's output: the bytes that its dd bs=128 floor then writes.
  for (Case& c : cases) {
    const std::string& keep = c.floor == dd_small ? c.floor_input : output;
    const RunFigures first = RunMeasured(c.program, c.input, keep);
    Check(first, c.title);
    c.program_peak = first.peak_kib;
    c.output_bytes = FileSize(keep);
    if (!c.floor.empty()) {
      Check(RunMeasured(c.floor, c.floor_input, c.floor_output), "dd");
    }
  }
  std::printf(
      "inputs written to %s and warmed up in %.1f s\n\n", directory_path,
      std::chrono::duration<double>(std::chrono::steady_clock::now() - start)
          .count());

  for (int run = 0; run < sizes.runs; ++run) {
    for (Case& c : cases) RunOnce(c, output);
  }

  std::printf("%-42s %8s %8s %-13s %11s %-16s %10s\n", "case (median of runs)",
              "time s", "floor s", "ratio", "peak KiB", "", "floor KiB");
  bool memory_met = true, speed_met = true;
  for (const Case& c : cases)
    memory_met = PrintRow(c, &speed_met) && memory_met;
  for (const std::string name : {"directhash", "probehash"}) {
    long few_peak = 0, many_peak = 0;
    for (const Case& c : cases) {
      if (c.program.front().ends_with(name)) {
        if (c.title.ends_with(few)) few_peak = c.program_peak;
        if (c.title.ends_with(many)) many_peak = c.program_peak;
      }
    }
    if (few_peak == 0 || many_peak == 0) continue;  // left out by --only
    // The system's count of resident pages varies by a few pages from run
    // to run; a byte kept per command would add a megabyte.
    constexpr long PageNoiseKib = 256;
    const bool same = many_peak <= few_peak + PageNoiseKib;
    std::printf("%-10s peak for %s: %s KiB, for %s: %s KiB: %s\n", name.c_str(),
                few.c_str(), Grouped(few_peak).c_str(), many.c_str(),
                Grouped(many_peak).c_str(), same ? "no more, met" : "MORE");
    memory_met = memory_met && same;
  }
  double load[3] = {0, 0, 0};
  getloadavg(load, 3);
  std::printf("load average at the end %.2f %.2f %.2f; %s\n", load[0], load[1],
              load[2],
              smoke         ? "smoke run: figures not held against targets"
              : !memory_met ? "some memory target NOT met"
              : !speed_met  ? "every memory target met; some speed target "
                              "not met (speed depends on the machine's load)"
                            : "every target met");
  return smoke || memory_met ? 0 : 1;
}
