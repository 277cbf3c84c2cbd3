// The built programs when a standard stream fails: standard output up to
// the failure, the three-line report, exit status 1, and never a signal.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <tuple>

#include "tests/e2e/programs.h"

namespace {

enum class Written {
  Nothing,
  MenuAndPrompt,
  UpToTheLimit,  // what a clean run writes, cut off at the file-size limit
};

struct Fault {
  const char* name;
  std::string input;
  InputKind input_kind;
  OutputTarget output;
  std::optional<unsigned long> file_size_limit;
  Written written;
  const char* place;
  const char* message;          // of a POSIX build
  const char* windows_message;  // of a Windows build under Wine; nullptr
                                // where the fault cannot be made there
  const char* wasi_message;     // of a WASI build under Node; nullptr
                                // where the fault cannot be made there
};

void PrintTo(const Fault& fault, std::ostream* os) { *os << fault.name; }

// Windows numbers: reading a directory is ERROR_INVALID_FUNCTION (1), a
// full device ERROR_DISK_FULL (112). Under Wine, a descriptor that the runner
// leaves closed is taken by Wine for a file of its own before the program
// starts, so the program never sees a missing handle (unit tests of the
// Windows platform cover that); a file size limit binds Wine's own server,
// which it makes crash. A pipe made on the host whose reader has gone fails
// with ERROR_PIPE_NOT_CONNECTED (233) under Wine, where a pipe made by
// Windows fails with ERROR_NO_DATA (232).
//
// WASI numbers, the same under Node's WASI and the page's: a directory on
// descriptor 0 has no right to be read, ENOTCAPABLE (76); a full device is
// ENOSPC (51), a reader or peer that has gone EPIPE (64), and a file past
// the size limit EFBIG (22), since Node ignores SIGXFSZ as it does SIGPIPE. A
// descriptor that the runner leaves closed is opened on /dev/null by Node
// before the program starts, so the program never sees it missing.
// clang-format off
const Fault Faults[] = {
    {"OutputClosed", "4\n", InputKind::Pipe, OutputTarget::Closed, {},
     Written::Nothing, "00401040", "I/O error 105", nullptr, nullptr},
    {"InputClosed", "", InputKind::Closed, OutputTarget::Pipe, {},
     Written::MenuAndPrompt, "00401020", "I/O error 104", nullptr, nullptr},
    {"InputIsADirectory", "", InputKind::Directory, OutputTarget::Pipe, {},
     Written::MenuAndPrompt, "00401020", "I/O error 21", "I/O error 1",
     "I/O error 76"},
    {"OutputIsDevFull", "4\n", InputKind::Pipe, OutputTarget::DevFull, {},
     Written::Nothing, "00401040", "I/O error 28", "I/O error 112",
     "I/O error 51"},
    {"OutputIsASealedFile", "3\n4\n", InputKind::Pipe,
     OutputTarget::SealedFile, {}, Written::Nothing, "00401040",
     "File access denied", "File access denied", nullptr},
    {"ReaderGoneAtTheFinalWriteOut", "4\n", InputKind::Pipe,
     OutputTarget::GoneReader, {}, Written::Nothing, "00401050",
     "I/O error 32", "I/O error 233", "I/O error 64"},
    {"ReaderGoneMidRun", "3\n4\n", InputKind::Pipe, OutputTarget::GoneReader,
     {}, Written::Nothing, "00401040", "I/O error 32", "I/O error 233",
     "I/O error 64"},
    {"SocketPeerGoneMidRun", "3\n4\n", InputKind::Pipe,
     OutputTarget::GonePeer, {}, Written::Nothing, "00401040",
     "I/O error 32", nullptr, "I/O error 64"},
    {"FileSizeLimitAtTheFinalWriteOut", "4\n", InputKind::Pipe,
     OutputTarget::File, 50, Written::UpToTheLimit, "00401050",
     "I/O error 27", nullptr, "I/O error 22"},
    // The listing fills the buffer for the first time, past the limit.
    {"FileSizeLimitMidRun", "3\n4\n", InputKind::Pipe, OutputTarget::File,
     100, Written::UpToTheLimit, "00401040", "I/O error 27", nullptr,
     "I/O error 22"},
};
// clang-format on

// Standard output as a faulty run must leave it.
std::string WrittenBefore(const Program& program, const Fault& fault) {
  switch (fault.written) {
    case Written::Nothing:
      return "";
    case Written::MenuAndPrompt:
      return *program.menu + "Enter command: ";
    case Written::UpToTheLimit:
      return RunProcess(Start(program, fault.input))
          .out.substr(0, *fault.file_size_limit);
  }
  return "";
}

class StreamFaultTest
    : public ::testing::TestWithParam<std::tuple<Program, Fault>> {};

ProcessResult RunWithFault(const Program& program, const Fault& fault,
                           bool close_error) {
  ProcessSetup setup = Start(program, fault.input);
  setup.input_kind = fault.input_kind;
  setup.output = fault.output;
  setup.file_size_limit = fault.file_size_limit;
  setup.close_error = close_error;
  return RunProcess(setup);
}

// The report's message on the system under test, or nullptr where the fault
// cannot be made there.
const char* MessageOnTestedSystem(const Fault& fault) {
  switch (Tested().system) {
    case TargetSystem::Windows:
      return fault.windows_message;
    case TargetSystem::Wasi:
      return fault.wasi_message;
    case TargetSystem::Posix:
      break;
  }
  return fault.message;
}

// Why a fault without a message on the system under test cannot be made.
const char* WhyNotMade() {
  return Tested().system == TargetSystem::Wasi
             ? "cannot be made under Node, which opens /dev/null on a "
               "closed standard descriptor"
             : "cannot be made under Wine";
}

TEST_P(StreamFaultTest, ReportsAndExitsWithOne) {
  const auto& [program, fault] = GetParam();
  const char* message = MessageOnTestedSystem(fault);
  if (message == nullptr) GTEST_SKIP() << WhyNotMade();
  const ProcessResult result = RunWithFault(program, fault, false);
  SCOPED_TRACE(Ending(result));
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, WrittenBefore(program, fault));
  EXPECT_EQ(result.err, std::string("Exception EInOutError in module ") +
                            program.module + " at " + fault.place + ".\r\n" +
                            message + ".\r\n\r\n");
}

// With nowhere to put its report, the program still stops where it failed
// and says so by its exit status.
TEST_P(StreamFaultTest, ClosedStandardErrorChangesNothingElse) {
  const auto& [program, fault] = GetParam();
  if (MessageOnTestedSystem(fault) == nullptr) {
    GTEST_SKIP() << WhyNotMade();
  }
  const ProcessResult result = RunWithFault(program, fault, true);
  SCOPED_TRACE(Ending(result));
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, WrittenBefore(program, fault));
}

INSTANTIATE_TEST_SUITE_P(Streams, StreamFaultTest, EveryProgramWith(Faults),
                         ProgramAndRowName);

// The report names the program's file as plain text: a copy of the program
// whose name holds terminal controls (C1's included) names itself with '?'
// in their place, and a copy removed while it runs by its name alone,
// without the " (deleted)" that Linux gives such a file, also where another
// link to the file remains; a name that ends so itself keeps it.
TEST(ModuleNameTest, ReportNamesTheFileAsPlainText) {
  if (Tested().system != TargetSystem::Posix || !Tested().launcher.empty()) {
    GTEST_SKIP() << "copies of the programs are run on Linux builds only";
  }
  namespace fs = std::filesystem;
  const fs::path dir = fs::temp_directory_path() /
                       ("hashdemo-names-" + std::to_string(getpid()));
  fs::create_directories(dir);
  // How the copy is started: by its name, or from a descriptor that the
  // shell opened before removing the name (after making a second one).
  enum class Run { ByName, Removed, RemovedLinkKept };
  const struct {
    const char* name;
    Run run;
    const char* shown;
  } rows[] = {
      {"direct\x1B]0;owned\x07\x1B[2Jhash", Run::ByName,
       "direct?]0;owned??[2Jhash"},
      {"x.\r\nException EInOutError", Run::ByName, "x.??Exception EInOutError"},
      {"direct\xC2\x9B"
       "2J\x9B"
       "3Jhash",
       Run::ByName, "direct?2J?3Jhash"},
      {"removed-copy", Run::Removed, "removed-copy"},
      {"linked-copy", Run::RemovedLinkKept, "linked-copy"},
      {"named-copy (deleted)", Run::ByName, "named-copy (deleted)"},
  };
  const char* const starts[] = {
      nullptr, "exec 3<\"$0\" && rm \"$0\" && exec /proc/self/fd/3",
      "exec 3<\"$0\" && ln \"$0\" \"$0.kept\" && rm \"$0\" && "
      "exec /proc/self/fd/3"};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.shown);
    const fs::path copy = dir / row.name;
    fs::copy_file(Tested().programs[0].path, copy,
                  fs::copy_options::overwrite_existing);
    ProcessSetup setup = Start(Tested().programs[0], "4\n");
    setup.output = OutputTarget::GoneReader;
    setup.command = {copy.string()};
    if (row.run != Run::ByName) {
      setup.command = {"/bin/sh", "-c", starts[static_cast<int>(row.run)],
                       copy.string()};
    }
    const ProcessResult result = RunProcess(setup);
    EXPECT_EQ(result.status, 1) << Ending(result);
    EXPECT_EQ(result.err, std::string("Exception EInOutError in module ") +
                              row.shown +
                              " at 00401050.\r\nI/O error 32.\r\n\r\n");
    EXPECT_EQ(fs::exists(copy), row.run == Run::ByName);
  }
  fs::remove_all(dir);
}

}  // namespace
