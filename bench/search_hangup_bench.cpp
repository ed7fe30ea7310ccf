// How long the real quilmar takes to end when a keyword search over many matches is
// interrupted by SIGTERM or by the line dropping. Usage: search_hangup_bench [ENTRIES] [RUNS]
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "tests/testhost/interrupted_search.h"
#include "tests/testhost/test_host.h"

int main(int argc, char** argv) {
  int entries = argc > 1 ? std::atoi(argv[1]) : 30'000;
  int runs = argc > 2 ? std::atoi(argv[2]) : 5;
  using testing_host::Hangup;
  for (Hangup how : {Hangup::kSigterm, Hangup::kLineDropped}) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
      testing_host::TempBoard scratch;
      times.push_back(testing_host::interrupt_keyword_search(scratch.dir(), QUILMAR_BIN, how, entries).end_ms);
    }
    std::sort(times.begin(), times.end());
    std::printf("%-12s %d matches: process ended %.1f ms after the hang-up (median of %d, worst %.1f ms)\n",
                how == Hangup::kSigterm ? "SIGTERM" : "line dropped", entries, times[times.size() / 2], runs,
                times.back());
  }
  return 0;
}
