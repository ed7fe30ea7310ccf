// A long keyword search ends soon after the caller hangs up or the host sends SIGTERM, and its
// result listing stays whole up to where it stopped.
#include <gtest/gtest.h>

#include <regex>
#include <sstream>

#include "tests/testhost/interrupted_search.h"
#include "tests/testhost/test_host.h"

namespace {

// Every line of the listing is one the search writes whole: the area header's three lines or a
// matched entry; nothing cut, and the listing ends with a line end.
void expect_whole_lines(const std::string& listing, int entries) {
  ASSERT_FALSE(listing.empty());
  EXPECT_EQ(listing.back(), '\n');
  static const std::regex kEntry(R"(F\d{5}\.ZIP   \[01\] \xfc00001 a common word)");
  std::istringstream in(listing);
  int matched = 0, line_number = 0;
  for (std::string line; std::getline(in, line); ++line_number) {
    if (line_number < 3) continue;  // "", "! [ area ]", "+"
    EXPECT_TRUE(std::regex_match(line, kEntry)) << "line " << line_number + 1 << ": " << line;
    ++matched;
  }
  EXPECT_GT(matched, 0);
  EXPECT_LT(matched, entries) << "the search ran to its end";
}

TEST(SearchHangup, SigtermAndADroppedLineEndAKeywordSearchWithItsListingWhole) {
  using testing_host::Hangup;
  for (Hangup how : {Hangup::kSigterm, Hangup::kLineDropped}) {
    const std::string reason = how == Hangup::kSigterm ? "SIGTERM" : "carrier lost";
    SCOPED_TRACE(reason);
    testing_host::TempBoard scratch;
    // Enough matches that the search is still running when the hang-up comes, however fast it is.
    testing_host::InterruptedSearch run =
        testing_host::interrupt_keyword_search(scratch.dir(), QUILMAR_BIN, how, 99'999);
    EXPECT_EQ(run.status, 0);
    expect_whole_lines(run.listing, run.entries);
    EXPECT_NE(run.log.find("Session end: " + reason + "\n"), std::string::npos) << run.log;
  }
}

}  // namespace
