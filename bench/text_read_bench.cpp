// What reading a large area listing in text mode costs through the host: whole 64 KB reads
// beside a line at a time, and a byte at a time, which is what a text read cost when it
// translated byte by byte.
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "bench/board_generator.h"
#include "host/files.h"
#include "tests/testhost/test_host.h"

namespace {

constexpr const char* kListing = "C:\\FILES\\AREA0001\\FILES.BBS";
constexpr int kRounds = 9;

// The item size is 1, so each return value of file_read is a byte count, and the first read that
// yields 0 ends the loop. Opening and closing the file belong to the measured time, here as in the
// other two ways.
std::size_t by_blocks() {
  host::HostFile* file = host::file_open(kListing, "rt");
  std::vector<char> block(65536);
  std::size_t total = 0;
  for (std::size_t got; (got = host::file_read(block.data(), 1, block.size(), file)) > 0;) total += got;
  host::file_close(file);
  return total;
}

// Each call fills at most 255 characters, so a longer line is counted in several pieces; the sum
// comes out the same.
std::size_t by_lines() {
  host::HostFile* file = host::file_open(kListing, "rt");
  char line[256];
  std::size_t total = 0;
  while (host::file_gets(line, sizeof line, file) != nullptr) total += std::strlen(line);
  host::file_close(file);
  return total;
}

std::size_t by_bytes() {
  host::HostFile* file = host::file_open(kListing, "rt");
  std::size_t total = 0;
  while (host::file_getc(file) >= 0) ++total;
  host::file_close(file);
  return total;
}

int read_listing(int, char**) {
  const struct {
    const char* how;
    std::size_t (*read)();
  } ways[] = {{"file_read, 64 KB at a time", by_blocks}, {"file_gets, a line at a time", by_lines},
              {"file_getc, a byte at a time", by_bytes}};
  for (const auto& way : ways) {
    double best = 1e9;
    std::size_t bytes = 0;
    for (int round = 0; round < kRounds; ++round) {
      auto start = std::chrono::steady_clock::now();
      bytes = way.read();
      // Keeps the fastest round, since other load on the machine can only lengthen one.
      best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
    }
    // `best` is in seconds: 0.002 s for 1,000,000 bytes prints as 2.000 ms and 2.00 ns a byte.
    std::printf("%-28s %8zu bytes of text: %7.3f ms, %5.2f ns a byte (best of %d)\n", way.how, bytes, best * 1e3,
                best * 1e9 / static_cast<double>(bytes), kRounds);
  }
  return 0;
}

}  // namespace

int main() {
  testing_host::TestHost t;
  t.keep_output = false;
  t.render = false;
  bench::BoardShape shape;
  shape.areas = 1;
  shape.files = 10'000;
  std::string error;
  const auto generated = t.board.path("generated");
  if (!bench::generate_board(generated, shape, error)) {
    std::fprintf(stderr, "text_read_bench: %s\n", error.c_str());
    return 1;
  }
  const auto listing = bench::area_listing(generated, shape, 1);
  // Copies the generated listing to where kListing points, which has to happen before READ runs.
  // The board reads and writes by paths relative to its own directory, hence lexically_relative.
  t.board.write("c/files/AREA0001/FILES.BBS", t.board.read(listing.lexically_relative(t.board.dir()).string()));
  // This is the size on disk; read_listing prints the count after text-mode reading, and the two
  // may differ.
  std::printf("a listing of %ju bytes on disk, %d files\n", static_cast<std::uintmax_t>(std::filesystem::file_size(listing)),
              shape.files);
  t.modules.add("READ", read_listing);
  t.run("READ");
  return 0;
}
