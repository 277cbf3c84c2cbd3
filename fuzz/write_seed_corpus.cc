// Writes the fuzzers' seed corpus from the transcripts of both programs:
// fuzz/corpus/<target>/<transcript>, each file two setup bytes (see
// fuzz_setup.h) and then the transcript's input. The setup bytes vary from
// one transcript to the next, so that the seeds already reach every read
// size, a terminal, and failing reads and writes. Run it from the top of
// the source tree after changing the transcripts (the test suite builds it
// and fails while the committed corpus differs):
//   build/default/bin/write_seed_corpus fuzz/corpus

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>

#include "tests/transcripts/directhash_transcripts.h"
#include "tests/transcripts/probehash_transcripts.h"

namespace {

void WriteSeed(const std::filesystem::path& file, std::uint8_t setup,
               std::uint8_t detail, const std::string& input) {
  std::ofstream out(file, std::ios::binary | std::ios::trunc);
  out.put(static_cast<char>(setup));
  out.put(static_cast<char>(detail));
  out << input;
}

void WriteSeeds(const std::filesystem::path& corpus, const char* program,
                std::span<const Transcript> transcripts) {
  std::filesystem::create_directories(corpus / program);
  std::filesystem::create_directories(corpus / "line_cutting");
  for (std::size_t i = 0; i < transcripts.size(); ++i) {
    const Transcript& t = transcripts[i];
    const auto read_size = static_cast<std::uint8_t>(i & 7);
    const auto terminal = static_cast<std::uint8_t>((i & 1) << 3);
    const auto fault = static_cast<std::uint8_t>(((i / 2) % 3) << 4);
    WriteSeed(corpus / program / t.name, read_size | terminal | fault,
              static_cast<std::uint8_t>(i * 5), t.input);
    WriteSeed(corpus / "line_cutting" / (std::string(program) + "-" + t.name),
              read_size, static_cast<std::uint8_t>(0x5A ^ i), t.input);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s CORPUS_DIRECTORY\n", argv[0]);
    return 2;
  }
  WriteSeeds(argv[1], "directhash", DirecthashTranscripts);
  WriteSeeds(argv[1], "probehash", ProbehashTranscripts);
  return 0;
}
