// The table operations' reports (table_view.h) in the WebAssembly build:
// records for the web page's view of the table. Any other WASI host runs
// the same module as a plain command and leaves the reports' descriptor
// closed.

#include <wasi/api.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <string_view>

#include "hash/byte_sum.h"
#include "table_view/table_view.h"

namespace table_view {
namespace {

// The reports go to the page as records written to a descriptor of their
// own, one record in one write, which the page reads during the write.
// Another host leaves the descriptor closed: the write fails, and nothing
// else changes, so the dialogue's bytes and the exit status stay those of
// the native programs.
constexpr __wasi_fd_t ViewDescriptor = 3;

enum class Report : std::int32_t { Slot, Operation, Test, Outcome };

// One report as web/wasi/wasi_program.js reads it (its Record and Report,
// which tests/web/report_record_test.mjs holds to these): these 32 bytes in
// WebAssembly's own order (little-endian), then `size` bytes of text.
struct Record {
  Report kind;
  std::array<std::int32_t, 4> numbers;  // in the order of its function
  std::uint32_t size;
  double sum;  // BeginOperation's byte sum, exact in a double up to 2^53
};
static_assert(sizeof(Record) == 32);
static_assert(offsetof(Record, kind) == 0);
static_assert(offsetof(Record, numbers) == 4);
static_assert(offsetof(Record, size) == 20);
static_assert(offsetof(Record, sum) == 24);

void Send(Report report, std::array<std::int32_t, 4> numbers,
          std::string_view text = {}, double sum = {}) {
  const Record record = {report, numbers,
                         static_cast<std::uint32_t>(text.size()), sum};
  const __wasi_ciovec_t pieces[] = {
      {reinterpret_cast<const std::uint8_t*>(&record), sizeof record},
      {reinterpret_cast<const std::uint8_t*>(text.data()), text.size()}};
  __wasi_size_t written = 0;
  // Whatever the host answers, the dialogue goes on as it would without.
  (void)__wasi_fd_write(ViewDescriptor, pieces, std::size(pieces), &written);
}

}  // namespace

void ShowSlot(std::int32_t index, std::string_view text) {
  Send(Report::Slot, {index}, text);
}

void BeginOperation(Operation operation, std::string_view text,
                    std::int32_t home) {
  // The sum is the program's own, so that the page shows what the table
  // hashed and never works it out again.
  const double sum = home < 0 ? 0 : static_cast<double>(hash::ByteSum(text));
  Send(Report::Operation, {static_cast<std::int32_t>(operation), home}, text,
       sum);
}

void ShowTest(std::int32_t index, Test test, bool passed, std::int32_t count) {
  Send(Report::Test,
       {index, static_cast<std::int32_t>(test), passed ? 1 : 0, count});
}

void EndOperation(Outcome outcome, std::int32_t slot, std::int32_t count) {
  Send(Report::Outcome, {static_cast<std::int32_t>(outcome), slot, count});
}

}  // namespace table_view
