// The built directhash as a process: its transcripts byte for byte, and how
// it ends when its standard streams fail.

#include <gtest/gtest.h>

#include <string>

#include "tests/e2e/process_runner.h"
#include "tests/transcripts/directhash_transcripts.h"

namespace {

// Gives each test the same starting setup, the program and its input; a test then overrides only
// the streams, limits or arguments it is about.
ProcessSetup Directhash(std::string input) {
  ProcessSetup setup;
  setup.command = {DIRECTHASH_PROGRAM};
  setup.input = std::move(input);
  return setup;
}

class DirecthashProcessTest : public ::testing::TestWithParam<Transcript> {};

// The transcripts leave out the menu, so it is put in front of each expected output here.
TEST_P(DirecthashProcessTest, WritesTranscriptThroughAPipe) {
  const ProcessResult result = RunProcess(Directhash(GetParam().input));
  EXPECT_EQ(result.out, kDirecthashMenu + GetParam().output);
  EXPECT_EQ(result.err, "");
  EXPECT_EQ(result.status, 0);
}

// The last argument names each test after its transcript, so the names must be unique and made of
// characters that googletest accepts in a test name.
INSTANTIATE_TEST_SUITE_P(Transcripts, DirecthashProcessTest,
                         ::testing::ValuesIn(kDirecthashTranscripts),
                         [](const auto& info) { return info.param.name; });

TEST(DirecthashProcess, FileAndSocketGetTheSameBytesAsAPipe) {
  const Transcript& example = kDirecthashTranscripts[2];
  // The index above depends on the order of the table; this stops the test if another transcript
  // has moved into that place.
  ASSERT_STREQ(example.name, "ExampleRun");
  for (const OutputTarget target : {OutputTarget::kFile, OutputTarget::kSocket}) {
    ProcessSetup setup = Directhash(example.input);
    setup.output = target;
    setup.input_kind = InputKind::kFile;
    const ProcessResult result = RunProcess(setup);
    EXPECT_EQ(result.out, kDirecthashMenu + example.output);
    EXPECT_EQ(result.status, 0);
  }
}

TEST(DirecthashProcess, ArgumentsAreIgnored) {
  ProcessSetup setup = Directhash("4\n");
  // The input is a lone 4, so one prompt after the menu is all the output expected, with no trace
  // of the extra argument.
  setup.command.push_back("--help");
  const ProcessResult result = RunProcess(setup);
  EXPECT_EQ(result.out, kDirecthashMenu + "Enter command: ");
  EXPECT_EQ(result.status, 0);
}

// A failing standard stream: standard output up to the failure, the report,
// exit status 1, and no signal.
struct FaultCase {
  const char* name;
  std::string input;
  InputKind input_kind;
  OutputTarget output;
  // Empty in every case but the last, which allows 50 bytes and so expects just the first 50 bytes
  // of the menu.
  std::optional<unsigned long> file_size_limit;
  std::string out;
  const char* place;
  const char* message;
};

// googletest finds this by its name and the argument's type, and shows the case's name when a test
// fails instead of a dump of the struct.
void PrintTo(const FaultCase& c, std::ostream* os) { *os << c.name; }

std::string Report(const char* place, const char* message) {
  return std::string("Exception EInOutError in module directhash at ") +
         place + ".\r\n" + message + ".\r\n\r\n";
}

// The two ReaderGone cases differ only in their input: the extra command 3 moves the reported
// place from 00401050 to 00401040. The input faults leave the output working, so the menu and the
// first prompt still arrive.
const FaultCase kFaults[] = {
    {"OutputClosed", "4\n", InputKind::kPipe, OutputTarget::kClosed, {}, "",
     "00401040", "I/O error 105"},
    {"InputClosed", "", InputKind::kClosed, OutputTarget::kPipe, {},
     kDirecthashMenu + "Enter command: ", "00401020", "I/O error 104"},
    {"InputIsADirectory", "", InputKind::kDirectory, OutputTarget::kPipe, {},
     kDirecthashMenu + "Enter command: ", "00401020", "I/O error 21"},
    {"OutputIsDevFull", "4\n", InputKind::kPipe, OutputTarget::kDevFull, {},
     "", "00401040", "I/O error 28"},
    {"ReaderGoneAtTheFinalWriteOut", "4\n", InputKind::kPipe,
     OutputTarget::kGoneReader, {}, "", "00401050", "I/O error 32"},
    {"ReaderGoneMidRun", "3\n4\n", InputKind::kPipe, OutputTarget::kGoneReader,
     {}, "", "00401040", "I/O error 32"},
    {"FileSizeLimitAtTheFinalWriteOut", "4\n", InputKind::kPipe,
     OutputTarget::kFile, 50, kDirecthashMenu.substr(0, 50),
     "00401050", "I/O error 27"},
};

class DirecthashFaultTest : public ::testing::TestWithParam<FaultCase> {};

TEST_P(DirecthashFaultTest, ReportsAndExitsWithOne) {
  const FaultCase& c = GetParam();
  ProcessSetup setup = Directhash(c.input);
  setup.input_kind = c.input_kind;
  setup.output = c.output;
  setup.file_size_limit = c.file_size_limit;
  const ProcessResult result = RunProcess(setup);
  // By default a write to a pipe without a reader, or past the file size limit, ends a process by
  // SIGPIPE or SIGXFSZ, so this shows that the failure came back to the program as an error.
  EXPECT_EQ(result.signal, 0);
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.out, c.out);
  EXPECT_EQ(result.err, Report(c.place, c.message));
}

INSTANTIATE_TEST_SUITE_P(Streams, DirecthashFaultTest,
                         ::testing::ValuesIn(kFaults),
                         [](const auto& info) { return info.param.name; });

}  // namespace
