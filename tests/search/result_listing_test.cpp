// The result listing's bytes, line by line, as the writer puts them out.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "host/files.h"
#include "support/result_listing.h"
#include "tests/search/search_host.h"

namespace {

using search_test::SearchHost;

// A module's entry point has a fixed signature, so the writes to perform reach writer_module
// through this global.
std::function<void(host::HostFile*)> g_writes;

// Calls whatever written left in g_writes. An empty std::function would throw here, so the module
// must not run before written has set it.
int writer_module(int, char**) {
  host::HostFile* out = host::file_open("C:\\OUT.TXT", "wt");
  g_writes(out);
  host::file_close(out);
  return 0;
}

// What the writer puts into a file on the host.
std::string written(std::function<void(host::HostFile*)> writes) {
  // The text is read back only after the module has returned, so the file is closed by then.
  // C:\OUT.TXT on the host is c/OUT.TXT below the board's folder.
  SearchHost t;
  t.modules.add("WRITER", writer_module);
  g_writes = std::move(writes);
  t.run("WRITER");
  return t.board.read("c/OUT.TXT");
}

// The lengths sit on the writer's limits. a30, a space and b15 make 46 characters, which stay on
// one line; with b16 they make 47, which are split. x47 fills a first part exactly, and x48 leaves
// one character over.
const std::string a30(30, 'a'), b15(15, 'b'), b16(16, 'b'), x47(47, 'x'), x48(48, 'x');

// One call of write_entry: the listing line and area number that go in, and the exact bytes that
// must come out. The text in why labels a failure.
struct EntryCase {
  const char* why;
  std::string line;
  std::uint16_t area;
  std::string expected;
};

// An entry is the name padded or cut to 13 columns, the bracket with two characters, a blank, the
// byte FC, the area number in five digits, a blank and the description. The number therefore
// stands in columns 19 to 23, where the listing line classifier looks for it.
TEST(ResultListing, EntryLines) {
  // The literals are broken after \xfc because a hex escape takes in all hex digits that follow
  // it, so "\xfc00003" would not be one byte and five digits. Positions count from 0 in the
  // description: with a30 the space at 30 is the first from 25 on, so it is dropped and b16
  // follows the '+'. With 10 a's, a space and 38 b's no space comes that late, so 47 characters
  // stay and "bb" moves down.
  const EntryCase cases[] = {
      {"eight-letter name, bracket 05, one word", "ABCDEFGH [05] Word\n", 3,
       "ABCDEFGH     [05] \xfc" "00003 Word\n"},
      {"no bracket: [**], description after the first space", "BETA.ARJ Beta text\n", 7,
       "BETA.ARJ     [**] \xfc" "00007 Beta text\n"},
      {"no ']': leading spaces skipped", "BETA.ARJ      Beta\n", 7, "BETA.ARJ     [**] \xfc" "00007 Beta\n"},
      {"a later '[' supplies the field; the description starts past its ']'", "NAME.TXT see [x1] here\n", 1,
       "NAME.TXT     [x1] \xfc" "00001 here\n"},
      {"name cut to 13 columns", "VERYLONGFILENAME.ZIP [01] x\n", 12345, "VERYLONGFILEN[01] \xfc" "12345 x\n"},
      {"46 characters stay one line", "D.ZIP [46] " + a30 + " " + b15 + "\n", 1,
       "D.ZIP        [46] \xfc" "00001 " + a30 + " " + b15 + "\n"},
      {"47 characters split at the first space from position 25", "D.ZIP [47] " + a30 + " " + b16 + "\n", 1,
       "D.ZIP        [47] \xfc" "00001 " + a30 + "\n+" + b16 + "\n"},
      {"a space at position 25 itself", "D.ZIP [49] " + std::string(25, 'a') + " " + std::string(23, 'b') + "\n", 1,
       "D.ZIP        [49] \xfc" "00001 " + std::string(25, 'a') + "\n+" + std::string(23, 'b') + "\n"},
      {"47 without a space: cut after 47, empty second line", "W.ZIP [47] " + x47 + "\n", 1,
       "W.ZIP        [47] \xfc" "00001 " + x47 + "\n+\n"},
      {"48 without a space", "W.ZIP [48] " + x48 + "\n", 1, "W.ZIP        [48] \xfc" "00001 " + x47 + "\n+x\n"},
      {"spaces only before position 25: cut hard",
       "E.ZIP [ES] " + std::string(10, 'a') + " " + std::string(38, 'b') + "\n", 1,
       "E.ZIP        [ES] \xfc" "00001 " + std::string(10, 'a') + " " + std::string(36, 'b') + "\n+bb\n"},
      {"the second part is never split again", "L.ZIP [LL] " + a30 + " " + std::string(60, 'c') + " d\n", 1,
       "L.ZIP        [LL] \xfc" "00001 " + a30 + "\n+" + std::string(60, 'c') + " d\n"},
      {"line ending right after ']'", "A.ZIP [05]\n", 1, "A.ZIP        [05] \xfc" "00001 \n"},
      {"only blanks after the name", "D.ZIP      \n", 1, "D.ZIP        [**] \xfc" "00001 \n"},
      {"no line end: one is added", "C.ZIP [01] Text", 1, "C.ZIP        [01] \xfc" "00001 Text\n"},
      {"long, no line end: after the second part",
       "C.ZIP [01] " + a30 + " " + std::string(17, 'b'), 1,
       "C.ZIP        [01] \xfc" "00001 " + a30 + "\n+" + std::string(17, 'b') + "\n"},
      {"one character after '[': a blank for the other", "S.ZIP end [5\n", 1,
       "S.ZIP        [5 ] \xfc" "00001 end [5\n"},
      {"'[' at the line end: two blanks", "S.ZIP end [\n", 1, "S.ZIP        [  ] \xfc" "00001 end [\n"},
      {"'[' at the end of an unended line", "S.ZIP end [", 1, "S.ZIP        [  ] \xfc" "00001 end [\n"},
      {"code page 437 bytes pass", "U.ZIP [\x81\xe1] M\x81ller \xdb\n", 1,
       "U.ZIP        [\x81\xe1] \xfc" "00001 M\x81ller \xdb\n"},
      {"no space: a raw line", "NOSPACEHERE\n", 1, "NOSPACEHERE\n"},
      {"raw line without a line end", "NOSPACE", 1, "NOSPACE\n"},
  };
  for (const EntryCase& c : cases) {
    SCOPED_TRACE(c.why);
    // The lambda holds references to c, which is fine because written runs it before returning. It
    // stays in g_writes afterwards and must not be called again once the loop has moved on; the
    // next call of written replaces it first.
    EXPECT_EQ(written([&](host::HostFile* out) { support::write_entry(out, c.line.c_str(), c.area); }), c.expected);
  }
}

// A continuation line has no name or bracket to take off, so its leading blanks and '+' count
// towards the 47 characters. " +" and 50 x's are 52 characters: 45 x's fit after the first two
// columns and five move to the next line. The blanks around the '+' lie before position 25 and so
// are no place to split.
TEST(ResultListing, ContinuationLines) {
  const std::pair<std::string, std::string> cases[] = {
      {" + short\n", " + short\n"},
      {"+plus first\n", "+plus first\n"},
      {" + short", " + short\n"},
      {" + " + a30 + " " + std::string(20, 'b') + "\n", " + " + a30 + "\n+" + std::string(20, 'b') + "\n"},
      {" +" + std::string(50, 'x') + "\n", " +" + std::string(45, 'x') + "\n+xxxxx\n"},
      {"      + " + std::string(40, 'y') + "\n", "      + " + std::string(39, 'y') + "\n+y\n"},
  };
  for (const auto& [input, expected] : cases) {
    const std::string& line = input;  // a lambda may not capture a structured binding before C++20's clang
    SCOPED_TRACE(line);
    EXPECT_EQ(written([&](host::HostFile* out) { support::write_continuation(out, line.c_str()); }), expected);
  }
}

TEST(ResultListing, HeaderAndEndLines) {
  // The end line brings its own leading line break, which gives the empty line after the header's
  // "+". The expected text spells the end line out instead of using kEndMask, so a change to that
  // constant shows up here.
  EXPECT_EQ(written([](host::HostFile* out) {
              support::write_area_header(out, "Main files");
              support::write_end_line(out, search_test::kEndMask);
            }),
            "\n! \a[ Main files \a]\n+\n\n! <<< Keine weiteren Dateien entsprachen der Dateimaske >>>\n");
}

}  // namespace
