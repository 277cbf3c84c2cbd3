// The built hashgrade as a process: its arguments, where its report goes,
// and its exit statuses.

#include <gtest/gtest.h>
#include <sys/resource.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "grader/platform.h"

namespace grader {
namespace {

// Runs hashgrade with `arguments`; a grading is given --memory 0, so that
// a sanitizer's build of the graded program can start.
ChildResult Hashgrade(std::vector<std::string> arguments) {
  // A lone program name is left as it is, so that the case of the missing command is tested with
  // just that one argument. Help, version and an unknown program's name pass unchanged too.
  if (arguments.size() > 1 &&
      (arguments[0] == "directhash" || arguments[0] == "probehash")) {
    // Goes right behind the program's name, ahead of the student's command, where it would be
    // taken as an argument of that command.
    arguments.insert(arguments.begin() + 1, "--memory=0");
  }
  // Comes last, because the test above looks for the graded program's name at index 0.
  arguments.insert(arguments.begin(), HASHGRADE_PROGRAM);
  ChildLimits limits;
  limits.timeout_seconds = 60;
  limits.output_cap = 16 << 20;
  limits.memory_bytes = 0;  // a sanitizer's build reserves terabytes
  return RunChild({arguments, "", limits});
}

// A file that cannot be opened gives an empty text, so a missing report shows up as a failed
// search in the caller.
std::string Slurp(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  text << file.rdbuf();
  return text.str();
}

// Each case must fail before any grading: the whole of stderr is the message and the hint, and
// stdout stays empty so that no report is mistaken for one.
TEST(HashgradeCliTest, WrongArgumentsExitWithTwoAndSayWhy) {
  const struct {
    std::vector<std::string> arguments;
    const char* message;
  } cases[] = {
      {{}, "hashgrade: name the program written: directhash or probehash\n"},
      {{"lisphash", "x"},
       "hashgrade: the first word names the program written: directhash or "
       "probehash, not lisphash\n"},
      {{"directhash"},
       "hashgrade: give the command that starts your program\n"},
      {{"directhash", "--sessions", "0", "x"},
       "hashgrade: --sessions takes a number from 1 to 1000000, not 0\n"},
      {{"directhash", "--timeout=-1", "x"},
       "hashgrade: --timeout takes seconds above 0, at most 3600, not -1\n"},
      {{"directhash", "--format", "xml", "x"},
       "hashgrade: --format takes text, json, gradescope or prairielearn, "
       "not xml\n"},
      {{"directhash", "--bogus", "x"}, "hashgrade: unknown option --bogus\n"},
      {{"directhash", "--seed"}, "hashgrade: --seed needs a value\n"},
  };
  for (const auto& c : cases) {
    const ChildResult result = Hashgrade(c.arguments);
    EXPECT_EQ(result.exit_status, 2) << c.message;
    EXPECT_EQ(result.err, std::string(c.message) + "Try hashgrade --help.\n");
    EXPECT_EQ(result.out, "");
  }
}

// A command that cannot be started is told apart from a failing student: status 2, not 1.
TEST(HashgradeCliTest, AProgramThatCannotStartExitsWithTwo) {
  const ChildResult missing = Hashgrade({"directhash", "/nonexistent/student"});
  EXPECT_EQ(missing.exit_status, 2);
  EXPECT_EQ(missing.err,
            "hashgrade: cannot start /nonexistent/student: No such file or "
            "directory\n");
  // A platform's format still gets its results file.
  const ChildResult platform = Hashgrade(
      {"probehash", "--format", "prairielearn", "--", "/nonexistent/student"});
  EXPECT_EQ(platform.exit_status, 2);
  EXPECT_NE(platform.out.find("\"gradable\": false"), std::string::npos);
}

// The failing run grades a directhash as if it were a probehash. The two already differ in the
// first line of their menus, so not one of the 3 sessions can agree, whatever the seed.
TEST(HashgradeCliTest, ThePassingProgramExitsWithZeroAndTheFailingWithOne) {
  const ChildResult pass = Hashgrade(
      {"directhash", "--sessions", "30", "--seed", "3", DIRECTHASH_PROGRAM});
  EXPECT_EQ(pass.exit_status, 0) << pass.out << pass.err;
  EXPECT_NE(pass.out.find("seed 3 (--seed 3 repeats this run)"),
            std::string::npos);
  EXPECT_NE(pass.out.find("PASS 30 of 30 sessions agree.\n"),
            std::string::npos);
  const ChildResult fail = Hashgrade(
      {"probehash", "--sessions", "3", "--seed", "3", DIRECTHASH_PROGRAM});
  EXPECT_EQ(fail.exit_status, 1);
  EXPECT_NE(fail.out.find("FAIL 0 of 3 sessions agree"), std::string::npos);
}

// A student whose lines end with LF alone: the real program through tr.
std::string LfStudent() {
  // The pipe needs a shell, so callers pass this to sh -c. The doubled backslash leaves \r for tr
  // to read as a CR.
  return std::string(DIRECTHASH_PROGRAM) + " | tr -d '\\r'";
}

// No seed is given, so each of the two gradings draws its own. That is fine here, since every
// session writes lines and so shows the wrong ends.
TEST(HashgradeCliTest, LenientForgivesLineEndsOnly) {
  const ChildResult strict = Hashgrade(
      {"directhash", "--sessions", "20", "--", "sh", "-c", LfStudent()});
  EXPECT_EQ(strict.exit_status, 1);
  EXPECT_NE(strict.out.find("diagnosis: your lines end with LF"),
            std::string::npos);
  const ChildResult lenient =
      Hashgrade({"directhash", "--sessions", "20", "--lenient", "--", "sh",
                 "-c", LfStudent()});
  EXPECT_EQ(lenient.exit_status, 0) << lenient.out;
}

// The sed spoils only the word written on a conflict, so a session without one still agrees. The
// fixed seed keeps the sessions the same in both gradings; with fresh seeds the reports could not
// be compared.
TEST(HashgradeCliTest, ParallelRunsReportWhatOneRunDoes) {
  // The same report, shrinking and link included, whatever the jobs.
  const std::vector<std::string> grading = {
      "directhash",
      "--sessions",
      "30",
      "--seed",
      "8",
      "--page",
      "https://example.org/hashdemo/index.html",
      "--",
      "sh",
      "-c",
      std::string(DIRECTHASH_PROGRAM) + " | sed s/CONFLIKT/CONFLICT/"};
  std::vector<std::string> one = grading;
  one.insert(one.begin() + 1, "--jobs=1");
  std::vector<std::string> many = grading;
  many.insert(many.begin() + 1, "--jobs=6");
  const ChildResult serial = Hashgrade(one);
  EXPECT_EQ(serial.exit_status, 1);
  // Makes sure that the report compared below really holds a link to replay the failure, so that
  // the comparison covers it.
  EXPECT_NE(serial.out.find("\n    https://example.org/hashdemo/index.html"
                            "?program=directhash#script="),
            std::string::npos);
  // Compares the reports byte for byte, so nothing in them may depend on the order in which
  // parallel sessions finish.
  EXPECT_EQ(Hashgrade(many).out, serial.out);
}

TEST(HashgradeCliTest, AFreshSeedIsPrintedAndRepeatsTheRun) {
  const ChildResult first =
      Hashgrade({"probehash", "--sessions", "2", DIRECTHASH_PROGRAM});
  const std::size_t at = first.out.find("seed ");
  ASSERT_NE(at, std::string::npos);
  // Takes what stands between "seed " and the next space: from "seed 3 (--seed 3 repeats this
  // run)" it gets "3".
  const std::string seed =
      first.out.substr(at + 5, first.out.find(' ', at + 5) - at - 5);
  const ChildResult again = Hashgrade(
      {"probehash", "--sessions", "2", "--seed", seed, DIRECTHASH_PROGRAM});
  // Both gradings fail, a directhash being no probehash, so the report repeated includes a failure
  // and not just a count.
  EXPECT_EQ(again.out, first.out);
}

TEST(HashgradeCliTest, TheReportGoesToTheOutputFile) {
  // The process id in the name keeps test processes running at the same time from writing to one
  // file.
  const std::filesystem::path file =
      std::filesystem::temp_directory_path() /
      ("hashgrade-cli-" + std::to_string(::getpid()) + ".json");
  const ChildResult result =
      Hashgrade({"directhash", "--sessions", "5", "--format", "json",
                 "--output", file.string(), DIRECTHASH_PROGRAM});
  EXPECT_EQ(result.exit_status, 0);
  EXPECT_EQ(result.out, "");
  const std::string json = Slurp(file);
  std::filesystem::remove(file);
  EXPECT_NE(json.find("\"verdict\": \"agrees\""), std::string::npos);
  EXPECT_NE(json.find("\"failure\": null"), std::string::npos);
}

// The student's program is right here, so status 2 can only come from the report. The first path
// fails on opening; /dev/full opens well and fails on writing, which a check of the opening alone
// would miss.
TEST(HashgradeCliTest, AReportThatCannotBeWrittenExitsWithTwo) {
  const ChildResult folder =
      Hashgrade({"directhash", "--sessions", "1", "--output",
                 "/nonexistent/folder/report.txt", DIRECTHASH_PROGRAM});
  EXPECT_EQ(folder.exit_status, 2);
  EXPECT_EQ(folder.err,
            "hashgrade: cannot open /nonexistent/folder/report.txt: No such "
            "file or directory\n");
  if (std::filesystem::exists("/dev/full")) {
    const ChildResult full =
        Hashgrade({"directhash", "--sessions", "1", "--output", "/dev/full",
                   DIRECTHASH_PROGRAM});
    EXPECT_EQ(full.exit_status, 2);
    EXPECT_EQ(full.err,
              "hashgrade: cannot write /dev/full: No space left on device\n");
  }
}

// Whether this build, hashgrade's with it, runs under AddressSanitizer,
// whose own memory would swamp a bound.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
// The feature test stands in an #if of its own, because a preprocessor without __has_feature could
// not parse it even behind a defined() in the same condition.
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

// yes never ends by itself, so each session is stopped at the cap. Keeping 200 outputs of 1 MiB or
// more would take at least 200 MiB, well over the bound of 120 MiB.
TEST(HashgradeCliTest, EndlessOutputOfEverySessionKeepsItsMemoryBounded) {
  if (kSanitized) GTEST_SKIP() << "the sanitizer's memory swamps the bound";
  // Every session meets the output cap (1 MiB and more); of the runs only
  // the first failing one is kept whole.
  const ChildResult result = Hashgrade(
      {"directhash", "--sessions", "200", "--jobs", "4", "--seed", "1", "yes"});
  EXPECT_EQ(result.exit_status, 1);
  EXPECT_NE(result.out.find("more than this program ever would"),
            std::string::npos);
  // RUSAGE_CHILDREN gives the peak of the largest single process among the descendants waited for,
  // not their sum. It covers all that this test process has run so far, so hungry children of
  // earlier tests in the same process would count as well.
  rusage usage{};
  ASSERT_EQ(getrusage(RUSAGE_CHILDREN, &usage), 0);
  EXPECT_LT(usage.ru_maxrss, 120 * 1024);  // KiB
}

TEST(HashgradeCliTest, HelpAndVersion) {
  const ChildResult help = Hashgrade({"--help"});
  EXPECT_EQ(help.exit_status, 0);
  // rfind from position 0 can match only at the very start, so this asks whether the text begins
  // with these words.
  EXPECT_EQ(help.out.rfind("Usage: hashgrade directhash|probehash", 0), 0u);
  const ChildResult version = Hashgrade({"--version"});
  EXPECT_EQ(version.exit_status, 0);
  EXPECT_EQ(version.out.rfind("hashgrade ", 0), 0u);
}

}  // namespace
}  // namespace grader
