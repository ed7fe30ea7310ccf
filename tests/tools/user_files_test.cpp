// The real program with the caller's files broken: a folder where the record or the tag list
// should be, a short record. It runs, logs what it found and ends normally.
#include <gtest/gtest.h>

#include <filesystem>

#include "tests/testhost/programs.h"
#include "tests/testhost/test_host.h"

namespace {

namespace fs = std::filesystem;

TEST(CallerFiles, ABrokenRecordOrTagListIsLoggedAndTheDoorRunsOn) {
  struct Case {
    const char* what;
    void (*break_it)(const testing_host::TempBoard&);
    const char* logged;
  };
  const Case cases[] = {
      {"a folder for the record", [](const testing_host::TempBoard& b) { fs::create_directories(b.path("users/SYSOP.usr/x")); },
       "not a plain file: kept as SYSOP.usr.bad, the caller starts with a fresh record"},
      {"a folder for the tags", [](const testing_host::TempBoard& b) { fs::create_directories(b.path("users/SYSOP.tag/x")); },
       "Tagged files: cannot read"},
      {"a short record", [](const testing_host::TempBoard& b) { b.write("users/SYSOP.usr", std::string(100, 'x')); },
       "SYSOP.usr has 100 bytes, not 1024: kept as SYSOP.usr.bad"},
  };
  for (const Case& c : cases) {
    testing_host::TempBoard board;
    c.break_it(board);
    // The keys of a tag and of leaving, on the new board's empty area.
    testing_host::ProgramRun run =
        testing_host::run_program({QUILMAR_BIN, "--board", board.dir().string(), "--keys", " q"}, board.dir());
    EXPECT_EQ(run.status, 0) << c.what << ": " << run.err;
    EXPECT_NE(board.read("quilmar.log").find(c.logged), std::string::npos) << c.what << ": " << board.read("quilmar.log");
  }
}

}  // namespace
