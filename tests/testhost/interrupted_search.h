// A keyword search of the real quilmar that the line interrupts: a board of one area whose
// every entry holds one common word, the search started on a pseudo-terminal, and once its
// result listing has begun, a hang-up.
#pragma once

#include <filesystem>
#include <string>

namespace testing_host {

enum class Hangup { kSigterm, kLineDropped };

struct InterruptedSearch {
  int status = -1;        ///< quilmar's exit status, -1 when it did not exit normally
  double end_ms = 0;      ///< from the hang-up to the process's end
  std::string listing;    ///< the result listing as the search left it
  std::string log;
  int entries = 0;        ///< entries in the area listing, all of them matches
};

/// Runs the search on a board made in `scratch` and hangs up when the result listing first
/// holds bytes; `quilmar` is the program's path.
InterruptedSearch interrupt_keyword_search(const std::filesystem::path& scratch, const std::string& quilmar,
                                           Hangup how, int entries = 30'000);

}  // namespace testing_host
