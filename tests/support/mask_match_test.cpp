#include "support/mask_match.h"

#include <gtest/gtest.h>

namespace {

TEST(MaskMatch, StarCoversOnePartAndTheDotIsLiteral) {
  struct Case {
    const char* mask;
    const char* name;
    int fits;
  };
  const Case cases[] = {
      {"*.TXT", "FOO.TXT", 1},
      {"FOO.*", "FOO.TXT", 1},
      {"FOO.*", "FOO", 0},       // the mask's '.' finds no '.'
      {"*", "README", 1},
      {"*", "FOO.TXT", 0},       // the extension is left over
      {"*.*", "FOO.TXT", 1},
      {"*.*", "README", 0},      // no '.' in the name
      {"F?O.TXT", "FOO.TXT", 1},
      {"FO??.TXT", "FOO.TXT", 1},  // the second '?' meets the '.' and matches nothing
      {"*.?XT", "FOO.TXT", 1},
      {"A*B.TXT", "AXYZ.TXT", 1},  // the 'B' after the '*' is ignored
      {"foo.txt", "FOO.TXT", 0},   // no case folding
      {"", "", 1},
      {"", "A", 0},
      {"FOO.TXT", "FOO.TX", 0},
      {"FOO.TX", "FOO.TXT", 0},
      {"?", "", 1},                // '?' matches nothing at the end of a part
      {"F*", "FOO.", 0},
      {"*.", "FOO.", 1},
      {"*.TXT*", "FOO.TXT", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("mask '") + c.mask + "' name '" + c.name + "'");
    EXPECT_EQ(support::mask_match(c.name, c.mask), c.fits);
  }
}

}  // namespace
