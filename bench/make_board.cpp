// bench-board: writes a large generated board for the benchmarks.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "bench/board_generator.h"

int main(int argc, char** argv) {
  bench::BoardShape shape;
  const char* dir = nullptr;
  // Options apply in order, so --files after --single replaces its 10,000. An unknown option, a
  // second directory or an option lacking its value reaches the last branch, which clears `dir`
  // and ends the loop.
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "--areas" && i + 1 < argc) shape.areas = std::atoi(argv[++i]);
    else if (arg == "--files" && i + 1 < argc) shape.files = std::atoi(argv[++i]);
    else if (arg == "--lower") shape.lower_case = true;
    else if (arg == "--single") shape.areas = 1, shape.files = 10'000;
    else if (arg == "--seed" && i + 1 < argc) shape.seed = static_cast<std::uint32_t>(std::atol(argv[++i]));
    else if (!dir && arg[0] != '-') dir = argv[i];
    else dir = nullptr, i = argc;
  }
  // The one check for bad arguments: a cleared `dir` lands here, as does --areas with a word,
  // which atoi turns into 0. Zero files is allowed.
  if (!dir || shape.areas < 1 || shape.files < 0) {
    std::fprintf(stderr,
                 "usage: bench-board DIR [--areas N] [--files N] [--single] [--lower] [--seed N]\n"
                 "  default 1000 areas and 200000 files; --single: one area of 10000 files;\n"
                 "  --lower: folder and file names in lower case on disk\n");
    return 2;
  }
  std::string error;
  if (!bench::generate_board(dir, shape, error)) {
    std::fprintf(stderr, "bench-board: %s\n", error.c_str());
    return 1;
  }
  // The file count is the number listed; about one in fifty of those is left off the disk.
  std::printf("%s: %d areas, %d files%s\n", dir, shape.areas, shape.files, shape.lower_case ? ", lower case on disk" : "");
  return 0;
}
