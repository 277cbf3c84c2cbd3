// The built programs when a standard stream fails: standard output up to
// the failure, the three-line report, exit status 1, and never a signal.

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "tests/e2e/programs.h"

namespace {

enum class Written {
  kNothing,
  kMenuAndPrompt,
  kUpToTheLimit,  // what a clean run writes, cut off at the file-size limit
};

struct Fault {
  const char* name;
  std::string input;
  InputKind input_kind;
  OutputTarget output;
  std::optional<unsigned long> file_size_limit;
  Written written;
  const char* place;
  const char* message;
};

void PrintTo(const Fault& fault, std::ostream* os) { *os << fault.name; }

const Fault kFaults[] = {
    {"OutputClosed", "4\n", InputKind::kPipe, OutputTarget::kClosed, {},
     Written::kNothing, "00401040", "I/O error 105"},
    {"InputClosed", "", InputKind::kClosed, OutputTarget::kPipe, {},
     Written::kMenuAndPrompt, "00401020", "I/O error 104"},
    {"InputIsADirectory", "", InputKind::kDirectory, OutputTarget::kPipe, {},
     Written::kMenuAndPrompt, "00401020", "I/O error 21"},
    {"OutputIsDevFull", "4\n", InputKind::kPipe, OutputTarget::kDevFull, {},
     Written::kNothing, "00401040", "I/O error 28"},
    {"ReaderGoneAtTheFinalWriteOut", "4\n", InputKind::kPipe,
     OutputTarget::kGoneReader, {}, Written::kNothing, "00401050",
     "I/O error 32"},
    {"ReaderGoneMidRun", "3\n4\n", InputKind::kPipe, OutputTarget::kGoneReader,
     {}, Written::kNothing, "00401040", "I/O error 32"},
    {"SocketPeerGoneMidRun", "3\n4\n", InputKind::kPipe,
     OutputTarget::kGonePeer, {}, Written::kNothing, "00401040",
     "I/O error 32"},
    {"FileSizeLimitAtTheFinalWriteOut", "4\n", InputKind::kPipe,
     OutputTarget::kFile, 50, Written::kUpToTheLimit, "00401050",
     "I/O error 27"},
    // The listing fills the buffer for the first time, past the limit.
    {"FileSizeLimitMidRun", "3\n4\n", InputKind::kPipe, OutputTarget::kFile,
     100, Written::kUpToTheLimit, "00401040", "I/O error 27"},
};

// Standard output as a faulty run must leave it.
std::string WrittenBefore(const Program& program, const Fault& fault) {
  switch (fault.written) {
    case Written::kNothing:
      return "";
    case Written::kMenuAndPrompt:
      return *program.menu + "Enter command: ";
    case Written::kUpToTheLimit:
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

TEST_P(StreamFaultTest, ReportsAndExitsWithOne) {
  const auto& [program, fault] = GetParam();
  const ProcessResult result = RunWithFault(program, fault, false);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, WrittenBefore(program, fault));
  EXPECT_EQ(result.err, std::string("Exception EInOutError in module ") +
                            program.name + " at " + fault.place + ".\r\n" +
                            fault.message + ".\r\n\r\n");
}

// With nowhere to put its report, the program still stops where it failed
// and says so by its exit status.
TEST_P(StreamFaultTest, ClosedStandardErrorChangesNothingElse) {
  const auto& [program, fault] = GetParam();
  const ProcessResult result = RunWithFault(program, fault, true);
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, WrittenBefore(program, fault));
}

INSTANTIATE_TEST_SUITE_P(
    Streams, StreamFaultTest,
    ::testing::Combine(::testing::ValuesIn(kPrograms),
                       ::testing::ValuesIn(kFaults)),
    [](const auto& info) {
      return std::string(std::get<0>(info.param).name) + "_" +
             std::get<1>(info.param).name;
    });

}  // namespace
