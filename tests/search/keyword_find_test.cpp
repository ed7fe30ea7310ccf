// The keyword finder against the plain reading of the rule (upper-case A to Z, then compare at
// every place) on random texts: letters of both cases, their neighbours '@' '[' '`' '{', code
// page 437 bytes and line ends, keywords at every offset of the sixteen-byte steps.
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>

#include "search/keyword/keyword_find.h"
#include "support/ascii_case.h"

namespace {

std::size_t find_plainly(const std::string& text, std::size_t from, std::size_t to, const std::string& keyword) {
  const std::string upper = support::ascii_upper(text);
  for (std::size_t at = from; at < to && at + keyword.size() <= text.size(); ++at) {
    if (upper.compare(at, keyword.size(), keyword) == 0) return at;
  }
  return to;
}

TEST(FindKeyword, FindsWhatComparingAtEveryPlaceFinds) {
  constexpr char kAlphabet[] = "aAbBzZmM@[`{\x80\x84\x8e\x9a\n .";
  std::mt19937 random(7);
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  for (int round = 0; round < 3000; ++round) {
    std::string text(pick(80), ' ');
    for (char& c : text) c = kAlphabet[pick(sizeof kAlphabet - 1)];
    std::string keyword(1 + pick(4), ' ');
    for (char& c : keyword) c = support::ascii_upper(kAlphabet[pick(sizeof kAlphabet - 1)]);
    if (pick(2) && keyword.size() <= text.size()) {  // often one that is there, in either case
      std::string placed = keyword;
      for (char& c : placed) c = pick(2) ? static_cast<char>(std::tolower(static_cast<unsigned char>(c))) : c;
      text.replace(pick(text.size() - keyword.size() + 1), keyword.size(), placed);
    }
    const std::size_t from = pick(text.size() + 1), to = from + pick(text.size() - from + 1);
    SCOPED_TRACE("text \"" + text + "\" keyword \"" + keyword + "\"");
    EXPECT_EQ(search::find_keyword(text, from, to, keyword), find_plainly(text, from, to, keyword));
  }
}

TEST(FindKeyword, AnEmptyKeywordBeginsWhereTheSearchDoes) {
  EXPECT_EQ(search::find_keyword("abc", 1, 3, ""), 1u);
}

}  // namespace
