/*
 * Generates the benchmark's input files: each writer function builds one scripted console session
 * and streams it through a local FileWriter, whose destructor writes out the remainder and closes
 * the file. The two mixed sessions draw their texts and commands from a Sequence that starts from
 * the same state on each call, so equal arguments give identical files. Each session ends with the
 * line "4".
 */
#include "bench/bench_inputs.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "tests/support/die.h"

namespace {

// Appends to a file through a buffer of about a mebibyte.
class FileWriter {
 public:
  explicit FileWriter(const std::string& path)
      : path_(path), file_(std::fopen(path.c_str(), "wb")) {
    if (file_ == nullptr) Die(path_.c_str());
    // The spare 4096 bytes hold the overshoot of the append that crosses FlushSize, so short
    // appends never make the buffer grow.
    buffer_.reserve(FlushSize + 4096);
  }
  ~FileWriter() {
    Flush();
    // Stdio may still hold bytes of its own, so a full disk can show up only at the close.
    if (std::fclose(file_) != 0) Die(path_.c_str());
  }
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  void Put(std::string_view text) {
    buffer_.append(text);
    if (buffer_.size() >= FlushSize) Flush();
  }

 private:
  static constexpr std::size_t FlushSize = 1 << 20;

  void Flush() {
    if (std::fwrite(buffer_.data(), 1, buffer_.size(), file_) !=
        buffer_.size()) {
      Die(path_.c_str());
    }
    buffer_.clear();
  }

  std::string path_;
  std::FILE* file_;
  std::string buffer_;
};

// A fixed pseudo-random sequence, the same on every machine.
class Sequence {
 public:
  std::uint32_t Next(std::uint32_t bound) {
    state_ = state_ * 6364136223846793005u + 1442695040888963407u;
    // The low bits of such a generator repeat with short periods, so the top 31 are used. The
    // bound must not be 0.
    return static_cast<std::uint32_t>(state_ >> 33) % bound;
  }

 private:
  std::uint64_t state_ = 2024;
};

std::string Text(Sequence& sequence) {
  return "text" + std::to_string(sequence.Next(40));
}

int ByteSumModulo(std::string_view text, int modulus) {
  std::uint64_t sum = 0;
  // Plain char may be signed; the cast makes bytes above 127 add as positive values.
  for (const char byte : text) sum += static_cast<unsigned char>(byte);
  return static_cast<int>(sum % modulus);
}

}  // namespace

void WriteDirecthashSession(const std::string& path, std::uint64_t commands) {
  FileWriter out(path);
  Sequence sequence;
  // Which slots are taken, kept here to know when an add meets "CONFLIKT"
  // and must be answered with the cancel word.
  std::array<std::string, 10> slots;
  for (std::uint64_t i = 1; i < commands; ++i) {
    const std::string text = Text(sequence);
    // "text12" sums to 552 and so falls into slot 2, as does "text21": whichever is added second
    // meets a conflict.
    std::string& slot = slots[ByteSumModulo(text, 10)];
    const std::uint32_t pick = sequence.Next(10);
    if (pick < 3) {
      out.Put("0\n" + text + "\n");
      if (slot.empty()) {
        slot = text;
      } else {
        // This answer is not counted in `commands`. Adding a text that is already stored takes
        // this path too.
        out.Put("No\n");
      }
    } else if (pick < 6) {
      out.Put("2\n" + text + "\n");
    } else if (pick < 8) {
      out.Put("1\n" + text + "\n");
      // Another text may hold the slot, and it must then stay.
      if (slot == text) slot.clear();
    } else {
      out.Put("3\n");
    }
  }
  out.Put("4\n");
}

void WriteProbehashSession(const std::string& path, std::uint64_t commands) {
  FileWriter out(path);
  Sequence sequence;
  for (std::uint64_t i = 1; i < commands; ++i) {
    const std::string text = Text(sequence);
    const std::uint32_t pick = sequence.Next(10);
    if (pick < 4) {
      out.Put("0\n" + text + "\n");
    } else if (pick < 8) {
      out.Put("2\n" + text + "\n");
    } else {
      out.Put("3\n");
    }
  }
  out.Put("4\n");
}

void WriteLongCommandLine(const std::string& path, std::uint64_t bytes) {
  FileWriter out(path);
  const std::string chunk(64 * 1024, 'x');
  out.Put("5");  // no command in either program
  // The "5" is the first of the bytes, hence the minus one; `bytes` must be at least 1, or the
  // unsigned subtraction wraps.
  for (std::uint64_t left = bytes - 1; left > 0;) {
    const std::uint64_t part = left < chunk.size() ? left : chunk.size();
    out.Put(std::string_view(chunk).substr(0, part));
    left -= part;
  }
  out.Put("\n4\n");
}

void WriteLongFind(const std::string& path, std::uint64_t bytes) {
  FileWriter out(path);
  // Printable bytes in a period that is no power of two.
  std::string chunk;
  // 65,550 bytes are whole periods of 95, so the pattern runs on unbroken where chunks join.
  for (int i = 0; i < 95 * 690; ++i) {
    chunk.push_back(static_cast<char>(' ' + i % 95));
  }
  out.Put("0\na\n2\n");
  for (std::uint64_t left = bytes; left > 0;) {
    const std::uint64_t part = left < chunk.size() ? left : chunk.size();
    out.Put(std::string_view(chunk).substr(0, part));
    left -= part;
  }
  out.Put("\n4\n");
}

void WriteExitAtOnce(const std::string& path) {
  FileWriter out(path);
  out.Put("4\n");
}
