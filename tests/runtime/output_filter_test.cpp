#include "runtime/session/output_filter.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The filter keeps its state between writes: a CR or a part of ESC[2J at the end of one write
// counts for the next.
TEST(OutputFilter, LineEndsClearsAndUpperHalfAcrossWrites) {
  struct Case {
    bool utf8;
    std::vector<std::string> writes;
    std::string expected;
  };
  const Case cases[] = {
      {false, {"plain text"}, "plain text"},
      {false, {"a\nb\r\nc\n"}, "a\r\nb\r\nc\r\n"},
      {false, {"a\r", "\nb"}, "a\r\nb"},                    // CR LF split over two writes
      {false, {"a", "\n"}, "a\r\n"},
      {false, {"\n\n"}, "\r\n\r\n"},
      {false, {"x\x1b[2Jy"}, "x\x1b[2J\x1b[Hy"},
      {false, {"\x1b[", "2", "J"}, "\x1b[2J\x1b[H"},         // ESC[2J split over three writes
      {false, {"\x1b\x1b[2J"}, "\x1b\x1b[2J\x1b[H"},
      {false, {"\x1b[2", "x\x1b[2J"}, "\x1b[2x\x1b[2J\x1b[H"},  // a begun sequence broken, then a whole one
      {false, {"\x1b", "\x1b[", "2J\n"}, "\x1b\x1b[2J\x1b[H\r\n"},
      {false, {"\x1b[2K\x1b[1A\x1b[4;1H"}, "\x1b[2K\x1b[1A\x1b[4;1H"},
      {false, {"\x1b[\n2J"}, "\x1b[\r\n2J"},                 // a line end breaks the sequence
      {false, {"\xc4\xb3"}, "\xc4\xb3"},                     // code page 437 bytes as they are
      {true, {"a\xc4" "b\n"}, "a\xe2\x94\x80" "b\r\n"},     // box drawing as UTF-8
      {true, {"\xdb\x1b[2J\xdb"}, "\xe2\x96\x88\x1b[2J\x1b[H\xe2\x96\x88"},
      {true, {"", "\xb3", ""}, "\xe2\x94\x82"},
  };
  for (const Case& c : cases) {
    runtime::OutputFilter filter(c.utf8);
    std::string out;
    for (const std::string& write : c.writes) filter.apply(write, out);
    EXPECT_EQ(out, c.expected) << "first write: " << c.writes.front();
  }
}

}  // namespace
