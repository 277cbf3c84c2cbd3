// The input files of the whole-process benchmark. Each is written through a
// small buffer, so that not even the gigabyte line is ever held in memory.

#ifndef BENCH_BENCH_INPUTS_H_
#define BENCH_BENCH_INPUTS_H_

#include <cstdint>
#include <string>

// A directhash session of `commands` command lines, the last one exit: adds
// (answered with the cancel word when the text meets a taken slot), finds,
// deletes and listings in a fixed pseudo-random mix over a few dozen texts.
void WriteDirecthashSession(const std::string& path, std::uint64_t commands);

// A probehash session of `commands` command lines, the last one exit:
// inserts, searches and listings in a fixed pseudo-random mix, so that the
// table soon fills and searches walk long probe sequences.
void WriteProbehashSession(const std::string& path, std::uint64_t commands);

// One command line of `bytes` bytes that is no command, then exit.
void WriteLongCommandLine(const std::string& path, std::uint64_t bytes);

// Input for both programs: add the text "a", find a text of `bytes` bytes
// (printable, no line breaks), then exit.
void WriteLongFind(const std::string& path, std::uint64_t bytes);

// The shortest session: the exit command alone.
void WriteExitAtOnce(const std::string& path);

#endif  // BENCH_BENCH_INPUTS_H_
