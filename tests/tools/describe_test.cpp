// quilmar-board describe over real archives made with libarchive's writer, and the archive
// reader's limits.
#include <gtest/gtest.h>

#include <archive.h>
#include <archive_entry.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "runtime/archive/archive_member.h"
#include "tests/testhost/archives.h"
#include "tests/testhost/programs.h"
#include "tests/testhost/test_host.h"

namespace {

namespace fs = std::filesystem;

using testing_host::read_file;
using testing_host::run_program;

using testing_host::Members;

// A zip archive (or another format) holding these files.
void write_archive(const fs::path& path, const Members& members, int format = ARCHIVE_FORMAT_ZIP) {
  testing_host::write_archive(path, members, format);
}

TEST(ArchiveMember, FindsTheWantedNameAtTheTopLevelWithinItsLimits) {
  testing_host::TempBoard scratch;
  fs::path zip = scratch.path("a.zip");
  // The order matters to the limits tested below: the lower-case DIZ is the fourth entry and the
  // SDI the third.
  write_archive(zip, {{"README.TXT", "read me"}, {"docs/FILE_ID.DIZ", "not the top level"}, {"desc.sdi", "the SDI"},
                      {"file_id.diz", "the DIZ, in lower case"}});
  // The DIZ wins although the SDI comes earlier in the archive, so the order of the wanted names
  // decides. Case is ignored, and the copy under docs/ does not count.
  auto member = runtime::read_archive_member(zip, {"FILE_ID.DIZ", "DESC.SDI"});
  ASSERT_TRUE(member);
  EXPECT_EQ(member->name, "file_id.diz");
  EXPECT_EQ(member->bytes, "the DIZ, in lower case");
  // Three entries looked at: the DIZ is past the limit, the SDI is not.
  member = runtime::read_archive_member(zip, {"FILE_ID.DIZ", "DESC.SDI"}, {3, 64});
  ASSERT_TRUE(member);
  EXPECT_EQ(member->bytes, "the SDI");
  // The second limit counts bytes: the first 7 of the member are "the DIZ".
  member = runtime::read_archive_member(zip, {"FILE_ID.DIZ"}, {4096, 7});
  ASSERT_TRUE(member);
  EXPECT_EQ(member->bytes, "the DIZ");  // no more than the byte limit is read
  EXPECT_FALSE(runtime::read_archive_member(zip, {"NONE.TXT"}));
  scratch.write("plain.txt", "no archive at all");
  // A file that is no archive and a file that is missing both give an empty result, the same as a
  // name not found.
  EXPECT_FALSE(runtime::read_archive_member(scratch.path("plain.txt"), {"FILE_ID.DIZ"}));
  EXPECT_FALSE(runtime::read_archive_member(scratch.path("missing.zip"), {"FILE_ID.DIZ"}));
  fs::path tar = scratch.path("b.tar");
  // The same lookup has to work on a tar, so it is not tied to zip.
  write_archive(tar, {{"FILE_ID.DIZ", "from a tar"}}, ARCHIVE_FORMAT_TAR_USTAR);
  EXPECT_EQ(runtime::read_archive_member(tar, {"FILE_ID.DIZ"})->bytes, "from a tar");
}

class Describe : public ::testing::Test {
 protected:
  // Makes the folder but not the area: each test fills the folder first and then registers it with
  // add-area, where it becomes area 2 after the one init made.
  void SetUp() override {
    ASSERT_EQ(run_program({QUILMAR_BOARD_BIN, "init", board}, scratch.dir()).status, 0);
    fs::create_directories(folder);
  }
  testing_host::ProgramRun describe() { return run_program({QUILMAR_BOARD_BIN, "describe", board, "2"}, scratch.dir()); }
  testing_host::TempBoard scratch;
  fs::path board = scratch.dir() / "B";
  // Depends on board, which depends on scratch, so these three must keep their order.
  fs::path folder = board / "c/files/zips";
};

TEST_F(Describe, ZipsWithAFileIdDizGetItsLinesAsTheirDescription) {
  // The listing ends with the byte 0x1A; added entries have to go in front of it, and it has to
  // remain last.
  std::ofstream(folder / "FILES.BBS", std::ios::binary) << "OLD.ZIP      [03] Listed before\r\nGONE.ZIP     Listed, not on disk\r\n\x1a";
  // Its DIZ differs from the listed text, so an existing entry being overwritten would show.
  write_archive(folder / "OLD.ZIP", {{"FILE_ID.DIZ", "not read: already listed"}});
  // One DIZ for several cleaning rules: outer spaces are trimmed, the blank line is dropped, the
  // control byte 0x07 turns into a space, and everything from 0x1A on is ignored. What remains is
  // two lines, the second with two spaces before "by".
  write_archive(folder / "PKZ204G.ZIP", {{"PKZIP.EXE", "MZ"}, {"FILE_ID.DIZ", "  PKZIP 2.04g \r\n\r\nFast archiver\x07 by PKWARE\r\n\x1a junk"}});
  // No FILE_ID.DIZ here, so the description has to come from DESC.SDI.
  write_archive(folder / "TELIX.ZIP", {{"DESC.SDI", "Telix terminal\n"}, {"TELIX.EXE", "MZ"}});
  ASSERT_EQ(run_program({QUILMAR_BOARD_BIN, "add-area", board, "--name", "Zips", "--dir", "C:\\FILES\\ZIPS"}, scratch.dir()).status, 0);
  testing_host::ProgramRun run = describe();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(run.out,
            "added PKZ204G.ZIP: PKZIP 2.04g (from FILE_ID.DIZ)\n"
            "added TELIX.ZIP: Telix terminal (from DESC.SDI)\n"
            "listed but not in C:\\FILES\\ZIPS\\: GONE.ZIP (left in the listing)\n"
            "C:\\FILES\\ZIPS\\FILES.BBS: 2 entries added (2 described by the archive, 0 with \"no description\")\n");
  // The first line of a description goes beside the file name, and the next becomes a continuation
  // line starting with "+ ". GONE.ZIP keeps its line although the file is not on disk.
  EXPECT_EQ(read_file(folder / "FILES.BBS"),
            "OLD.ZIP      [03] Listed before\r\nGONE.ZIP     Listed, not on disk\r\n"
            "PKZ204G.ZIP  PKZIP 2.04g\r\n+ Fast archiver  by PKWARE\r\n"
            "TELIX.ZIP    Telix terminal\r\n\x1a");
  // Run again: nothing is left to add, and what a browser shows is the archive's text.
  EXPECT_NE(describe().out.find("0 entries added"), std::string::npos);
  testing_host::ProgramRun browser = run_program({QUILMAR_BIN, "--board", board, "--keys", "\\r", "--screen", "2"}, scratch.dir());
  EXPECT_NE(browser.out.find("PKZIP 2.04g"), std::string::npos) << browser.out;
  EXPECT_NE(browser.out.find("Fast archiver  by PKWARE"), std::string::npos) << browser.out;
}

TEST_F(Describe, FilesWithoutADescriptionInsideSayNoDescription) {
  write_archive(folder / "NODIZ.ZIP", {{"README.TXT", "nothing to describe it"}});
  // A DIZ of nothing but blank lines leaves no text after trimming, so it counts as no
  // description.
  write_archive(folder / "EMPTY.ZIP", {{"FILE_ID.DIZ", "  \r\n \r\n"}});
  std::ofstream(folder / "NOTES.TXT") << "not an archive";
  // The base name is longer than the eight characters DOS allows; such a file is skipped with a
  // message, and the run still ends with status 0.
  std::ofstream(folder / "long-name-notes.text") << "no DOS name";
  ASSERT_EQ(run_program({QUILMAR_BOARD_BIN, "add-area", board, "--name", "Zips", "--dir", "C:\\FILES\\ZIPS"}, scratch.dir()).status, 0);
  testing_host::ProgramRun run = describe();
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("skipped long-name-notes.text: no DOS name"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("3 entries added (0 described by the archive, 3 with \"no description\")"), std::string::npos) << run.out;
  // The entries come out in name order, not in the order the files were made. There was no listing
  // before, and the new one gets no 0x1A at its end.
  EXPECT_EQ(read_file(folder / "FILES.BBS"),
            "EMPTY.ZIP    no description\r\nNODIZ.ZIP    no description\r\nNOTES.TXT    no description\r\n");
  testing_host::ProgramRun check = run_program({QUILMAR_BOARD_BIN, "check", board}, scratch.dir());
  EXPECT_EQ(check.status, 0) << check.out;
}

// A libarchive that cannot be loaded (here a file of its name that is no library, found first):
// both programs still start, every archive reads as one no format knows, and the sysop is told.
TEST_F(Describe, WithoutLibarchiveArchivesAreUnreadableAndTheSysopIsTold) {
  // Written by the test process itself, which keeps its normal library path; only the programs
  // started through env below see the changed one.
  write_archive(folder / "PKZ204G.ZIP", {{"FILE_ID.DIZ", "PKZIP 2.04g"}});
  ASSERT_EQ(run_program({QUILMAR_BOARD_BIN, "add-area", board, "--name", "Zips", "--dir", "C:\\FILES\\ZIPS"}, scratch.dir()).status, 0);
  fs::create_directories(scratch.dir() / "lib");
  // The dynamic loader looks in LD_LIBRARY_PATH ahead of the system folders, so it meets this text
  // file before the real library.
  std::ofstream(scratch.dir() / "lib/libarchive.so.13") << "no library";
  const std::string library_path = "LD_LIBRARY_PATH=" + (scratch.dir() / "lib").string();
  // Stops at the colon because the loader's own reason follows, and its wording is not the test's
  // concern.
  const std::string problem = "cannot load libarchive.so.13: ";

  testing_host::ProgramRun run = run_program({"env", library_path, QUILMAR_BOARD_BIN, "describe", board, "2"}, scratch.dir());
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_NE(run.out.find("added PKZ204G.ZIP: no description\n"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("archives not looked into: " + problem), std::string::npos) << run.out;

  // The menu has no command output to carry the warning, so the caller gets a plain sentence on
  // screen and the loader's problem goes to the board's log.
  testing_host::ProgramRun page = run_program({"env", library_path, QUILMAR_BIN, "--board", board, "--keys", "V", "--screen", "2"}, scratch.dir());
  EXPECT_EQ(page.status, 0) << page.err;
  EXPECT_NE(page.out.find("This kind of archive cannot be read here."), std::string::npos) << page.out;
  std::string log = read_file(board / "quilmar.log");
  EXPECT_NE(log.find("Archives are not looked into: " + problem), std::string::npos) << log;
}

}  // namespace
