// Which lines of an area listing the listing scan copies, and in which order. The file-mask
// search drives it here: its index says exactly which names are looked for.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/search/search_host.h"

namespace {

using search_test::header;
using search_test::kEndMask;
using search_test::lines;
using search_test::repeat;
using search_test::SearchHost;

// Checks which lines are copied from an area listing once a name is looked for, and how they are
// rewritten. Each case puts one listing on a new board, points the index records at it and runs
// the mask search, so the names scanned for are exactly those records that fit the mask. The
// result must be the area header, the copied lines and the end line, or the end line alone when no
// line matched.
struct ScanCase {
  const char* why;
  std::string listing;
  std::vector<std::string> names;  // index records, all of area 2
  const char* mask;
  std::string copied;              // what follows the area header; "" for no header at all
};

TEST(ListingScan, CopiesEachMatchWithItsContinuationLines) {
  // Five characters ending in a blank, which makes line lengths easy to count and gives long
  // entries places to break.
  const std::string word = "abcd ";
  // A continuation line has its plus sign after at most six blanks; with seven it is another kind
  // and ends the block. In the long-line case, 11 + 47 * 5 + 3 = 249 characters fill the first
  // piece, so " + piece two" is read as a separate line and copied as a continuation. The entry
  // itself is wrapped at a blank: 25 characters up to the area number and its blank, then 29 of
  // text.
  const ScanCase cases[] = {
      {"every entry of the name, continuation lines of each shape, others never",
       lines({"; comment", " + before any entry", "A.ZIP [01] one", " + c1", "      + c6", "+c0",
              "       + c7 is other", " + after an other line", "A.ZIP [02] two", "B.ZIP [03] bee", " + b"}),
       {"A.ZIP"}, "*.ZIP",
       "A.ZIP        [01] \xfc" "00002 one\n + c1\n      + c6\n+c0\nA.ZIP        [02] \xfc" "00002 two\n"},
      {"a name without extension also matches the longer names it begins",
       lines({"READ.ME [01] no", "README [02] bare", "README.TXT [03] text", "READMEXX.DOC [04] longer"}),
       {"README"}, "REA*",
       "README       [02] \xfc" "00002 bare\nREADME.TXT   [03] \xfc" "00002 text\nREADMEXX.DOC [04] \xfc" "00002 longer\n"},
      {"a matched line of kind other: header and continuation lines, no entry",
       lines({"-D.ZIP [01] dash", " + dash continuation", "E.ZIP [02] e"}), {"-D.ZIP"}, "*.ZIP",
       " + dash continuation\n"},
      {"a line without a space is copied raw", lines({"RAW.TXT", " + raw continuation"}), {"RAW.TXT"}, "RAW.*",
       "RAW.TXT\n + raw continuation\n"},
      {"the last line without a line end", "A.ZIP [01] one\r\nB.ZIP [02] last", {"B.ZIP"}, "*.ZIP",
       "B.ZIP        [02] \xfc" "00002 last\n"},
      {"nothing after a Ctrl-Z", "A.ZIP [01] before\r\n\x1a" "A.ZIP [02] after\r\n", {"A.ZIP"}, "*.ZIP",
       "A.ZIP        [01] \xfc" "00002 before\n"},
      {"LF line ends as CR LF", "A.ZIP [01] one\n + lf\n", {"A.ZIP"}, "*.ZIP",
       "A.ZIP        [01] \xfc" "00002 one\n + lf\n"},
      {"the name test ignores case", lines({"a.zip [01] lower", "A.Zip [02] mixed"}), {"A.ZIP"}, "*.ZIP",
       "a.zip        [01] \xfc" "00002 lower\nA.Zip        [02] \xfc" "00002 mixed\n"},
      {"a NUL reads as a blank; code page 437 bytes pass",
       lines({std::string("U.ZIP [\x81\xe1] caf\x82") + '\0' + "ok \xdb"}), {"U.ZIP"}, "*.ZIP",
       "U.ZIP        [\x81\xe1] \xfc" "00002 caf\x82 ok \xdb\n"},
      {"over 249 characters: the second piece is a line of its own (here a continuation)",
       lines({"L.ZIP [LL] " + repeat(word, 47) + "efg" + " + piece two", "M.ZIP [MM] " + repeat(word, 47) + "efg" +
              "piece two", "L.ZIP [L2] second"}),
       {"L.ZIP"}, "*.ZIP",
       "L.ZIP        [LL] \xfc" "00002 " + repeat(word, 5) + "abcd\n+" + repeat(word, 41) + "efg\n + piece two\n" +
           "L.ZIP        [L2] \xfc" "00002 second\n"},
      {"a name the listing does not hold: no header", lines({"A.ZIP [01] one"}), {"Q.ZIP"}, "*.ZIP", ""},
  };
  for (const ScanCase& c : cases) {
    SCOPED_TRACE(c.why);
    // The area must be the first one added to its board, because the expected entries carry the
    // number 00002.
    SearchHost t;
    int area = t.add_area("Main", "MAIN", c.listing);
    std::vector<std::pair<std::string, int>> index;
    // The listing scan looks only for names the index supplies, so a name absent from the index
    // would not be copied even if the listing held it.
    for (const std::string& name : c.names) index.push_back({name, area});
    t.set_index(index);
    t.type(std::string(c.mask) + "\\r", 500, 0);
    t.run("__QMAR_F");
    // The header is written with the first match in an area, so a case with nothing copied expects
    // none.
    EXPECT_EQ(t.result(), (c.copied.empty() ? "" : header("Main") + c.copied) + kEndMask);
  }
}

}  // namespace
