// What the three searches share at their start and end.
#include <gtest/gtest.h>

#include <string>

#include "tests/search/search_host.h"

namespace {

using search_test::SearchHost;

// Puts the three search modules through the same start and end conditions, each with keys that its
// prompt accepts and the end line it should write.
struct Module {
  const char* name;
  const char* keys;
  const char* end_line;
};
constexpr Module kModules[] = {
    {"__QMAR_N", "\\r", search_test::kEndNewFiles},
    {"__QMAR_S", "key\\r", search_test::kEndKeyword},
    {"__QMAR_F", "*.*\\r", search_test::kEndMask},
};

// A directory stands where the listing should go, so the file cannot be created.
TEST(SearchFrame, AResultListingThatCannotBeCreatedEndsTheModuleBeforeItShowsAnything) {
  for (const Module& m : kModules) {
    SearchHost t;
    std::filesystem::create_directory(t.board.path("c/quilmar.1"));
    t.type(m.keys, 500, 0);
    t.run(m.name);
    EXPECT_EQ(t.output(), "") << m.name;
  }
}

// The files are empty but present; a missing one ends the search without an end line.
TEST(SearchFrame, NothingToSearchStillEndsTheListingWithTheEndLine) {
  for (const Module& m : kModules) {
    SearchHost t;
    t.board.write("c/system/FILECFG.PRO", "");
    t.board.write("c/system/FILESIDX.PB", "");
    t.type(m.keys, 500, 0);
    t.run(m.name);
    EXPECT_EQ(t.result(), m.end_line) << m.name;
  }
}

}  // namespace
