// The pieces a listing is cut into against what file_gets with the scan's buffer reads (the
// listing scan's and the keyword scan pass's), on random texts of several blocks: lines around
// 249 characters and far longer, CR LF and LF ends, a lone CR, a CR before a CR LF, a NUL, a
// Ctrl-Z now and then.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "host/files.h"
#include "search/keyword/keyword_run.h"
#include "search/listing_pieces.h"
#include "support/result_listing.h"
#include "tests/testhost/test_host.h"

namespace {

std::vector<std::string> cut_pieces, read_lines;

template <std::size_t kBufferSize>
int cut_both_ways(int, char**) {
  host::HostFile* file = host::file_open("C:\\LISTING.TXT", "rb");
  search::ListingPieces pieces;
  search::start_pieces(pieces, file);
  for (std::string_view piece; search::next_piece<kBufferSize - 1>(pieces, piece);) cut_pieces.emplace_back(piece);
  host::file_close(file);
  file = host::file_open("C:\\LISTING.TXT", "rt");
  char line[kBufferSize];
  while (host::file_gets(line, sizeof line, file)) read_lines.emplace_back(line);
  host::file_close(file);
  return 0;
}

std::string random_listing(std::mt19937& random) {
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  constexpr const char* kEnds[] = {"\r\n", "\n", "\r\n", "\r", "\r\r\n"};
  std::string text;
  while (text.size() < 3 * search::ListingPieces::kReadSize) {
    const std::size_t length = pick(4) == 0 ? pick(700) : 240 + pick(20);
    for (std::size_t i = 0; i < length; ++i) text += static_cast<char>(pick(50) == 0 ? '\0' : 'a' + pick(26));
    text += kEnds[pick(std::size(kEnds))];
  }
  if (pick(3) == 0) text.insert(text.size() - pick(text.size() / 3), "\x1a");  // in the last block or so
  return text;
}

TEST(ListingPieces, AreWhatFileGetsReads) {
  std::mt19937 random(5);
  for (int round = 0; round < 8; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    testing_host::TestHost t;
    t.board.write("c/LISTING.TXT", random_listing(random));
    t.modules.add("CUT", cut_both_ways<support::kListingLineSize>);
    t.modules.add("CUT_SCAN_PASS", cut_both_ways<search::kScanLineSize>);
    for (const char* module : {"CUT", "CUT_SCAN_PASS"}) {
      SCOPED_TRACE(module);
      cut_pieces.clear();
      read_lines.clear();
      ASSERT_TRUE(t.run(module));
      EXPECT_GT(read_lines.size(), 100u);
      EXPECT_EQ(cut_pieces, read_lines);
    }
  }
}

}  // namespace
