// The users folder: file names per caller, records kept aside, records of the earlier naming,
// records and tag lists shared by two nodes, and files that fail to read or write.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "host/data.h"
#include "runtime/board/durable_file.h"
#include "runtime/board/user_store.h"
#include "tests/testhost/test_host.h"

namespace {

namespace fs = std::filesystem;

const std::uint8_t kToday[3] = {24, 12, 26};

// The entry is zeroed first, so the bytes after a short name are the same each time. A name too
// long for the field is cut and still ends in a NUL.
host::TaggedFile tag(const char* name, std::uint16_t area) {
  host::TaggedFile file{};
  std::snprintf(file.name, sizeof file.name, "%s", name);
  host::set_tagged_area(file, area);
  return file;
}

// The record as it lies in its file. The tests use it both to put a record on disk and to compare
// two records in full.
std::string bytes_of(const runtime::UserRecord& record) {
  return std::string(reinterpret_cast<const char*>(record.data()), record.size());
}

// A tag list's file is its entries one after the other with nothing in front, so these bytes can
// be written as a .tag file and loaded again.
std::string bytes_of(const std::vector<host::TaggedFile>& tags) {
  return std::string(reinterpret_cast<const char*>(tags.data()), tags.size() * sizeof(host::TaggedFile));
}

// Gives "NAME/area" for each entry in list order, so one comparison covers spelling, area, order
// and count.
std::vector<std::string> names_of(const std::vector<host::TaggedFile>& tags) {
  std::vector<std::string> names;
  for (const host::TaggedFile& t : tags) names.push_back(std::string(t.name) + "/" + std::to_string(host::tagged_area(t)));
  return names;
}

// A users folder with what its store logs.
struct Users {
  // The order of the members matters: the store needs the folder's path and logs into the list, so
  // both are built before it and destroyed after it. The callback holds this, so a Users must stay
  // where it was made.
  testing_host::TempBoard board;
  std::vector<std::string> log;
  runtime::UserStore store{board.path("users"), 1, [this](const std::string& line) { log.push_back(line); }};

  bool logged(const std::string& part) const {
    for (const std::string& line : log) {
      if (line.find(part) != std::string::npos) return true;
    }
    return false;
  }
};

TEST(UserStore, NamesEqualButForCaseShareAFileAndAllOthersHaveTheirOwn) {
  struct Case {
    const char* name;
    const char* file;
  };
  // ASCII letters become upper case, and the other bytes here that are not letters or digits
  // become % and two hex digits. The percent sign is escaped as well, so "100%" cannot meet a name
  // that was escaped into the same text. Bytes above 0x7F keep their value: an o-umlaut gives
  // %C3%B6 in UTF-8 and %94 in code page 437, which makes two files. "../etc" turns into one plain
  // file name without a slash.
  const Case cases[] = {
      {"Bob Smith", "BOB%20SMITH.usr"},  {"BOB SMITH", "BOB%20SMITH.usr"}, {"bob smith", "BOB%20SMITH.usr"},
      {"bob.smith", "BOB%2ESMITH.usr"},  {"bob_smith", "BOB%5FSMITH.usr"}, {"J\xc3\xb6rg", "J%C3%B6RG.usr"},
      {"J\xc3\xbcrg", "J%C3%BCRG.usr"}, {"J\x94rg", "J%94RG.usr"},       {"100%", "100%25.usr"},
      {"../etc", "%2E%2E%2FETC.usr"},    {"Sysop", "SYSOP.usr"},
  };
  Users u;
  for (const Case& c : cases) EXPECT_EQ(u.store.record_path(c.name).filename(), c.file) << c.name;
  EXPECT_EQ(u.store.tag_path("Bob Smith").filename(), "BOB%20SMITH.tag");
}

TEST(UserStore, ARecordTooShortOrUnreadableIsKeptAsideAndNeverOverwritten) {
  Users u;
  fs::path path = u.store.record_path("Jo");
  runtime::UserRecord record;
  u.board.write("users/JO.usr", "twelve bytes");
  EXPECT_FALSE(u.store.load("Jo", record));
  EXPECT_EQ(u.board.read("users/JO.usr.bad"), "twelve bytes");
  EXPECT_TRUE(u.logged("JO.usr has 12 bytes, not 1024: kept as JO.usr.bad, the caller starts with a fresh record"));

  // JO.usr.bad is taken by now, so this file gets the next free name, JO.usr.2.bad, and the first
  // one keeps its content.
  u.board.write("users/JO.usr", "");  // a power cut's empty file
  EXPECT_FALSE(u.store.load("Jo", record));
  EXPECT_EQ(u.board.read("users/JO.usr.bad"), "twelve bytes");
  EXPECT_TRUE(fs::exists(u.board.path("users/JO.usr.2.bad")));

  // The path is free for a folder because the load before moved the file away. The folder inside
  // it shows that the whole tree is moved, not just an empty folder.
  fs::create_directories(path / "inside");  // a folder where the record should be
  EXPECT_FALSE(u.store.load("Jo", record));
  EXPECT_TRUE(fs::is_directory(u.board.path("users/JO.usr.3.bad/inside")));
  EXPECT_TRUE(u.logged("not a plain file: kept as JO.usr.3.bad"));
  // A failed load leaves nothing under the record's name: the fresh record is not written until
  // something saves it.
  EXPECT_FALSE(fs::exists(path));
}

TEST(UserStore, ARecordThatCannotBeReadIsNotWrittenOver) {
  Users u;
  fs::create_directories(u.store.record_path("Jo") / "inside");
  // The base is the record as the caller last had it from disk, and a save compares the two to
  // find what changed. With equal copies, the area set below is the one change.
  runtime::UserRecord record = runtime::new_user_record("Jo", kToday), base = record;
  host::user_set16(record.data(), host::kUserCurrentArea, 5);
  // A save first reads the stored record to merge into it. When that read fails it gives up, since
  // writing would replace content it has not seen.
  EXPECT_FALSE(u.store.save("Jo", record, base));
  EXPECT_TRUE(fs::is_directory(u.store.record_path("Jo") / "inside"));
  EXPECT_TRUE(u.logged("User record not written: cannot read"));
  EXPECT_EQ(host::user_get16(record.data(), host::kUserCurrentArea), 5);  // kept for the next try
}

TEST(UserStore, ARecordOfTheEarlierNamingMovesOnlyToTheCallerWhoseNameItHolds) {
  struct Case {
    const char* caller;
    // Further names of the same caller that the record may have been made under.
    std::vector<std::string_view> other_names;
    bool taken_over;
  };
  // The earlier naming gave all of these callers the one file bob_smith.usr, so the file name
  // cannot tell whose it is. The name inside the record decides, compared without regard to case:
  // "BOB SMITH" gets it, while "bob.smith" differs in a character and does not.
  const Case cases[] = {
      {"Bob Smith", {}, true},
      {"BOB SMITH", {}, true},
      {"bob.smith", {}, false},        // the same earlier file, another caller
      {"bob_smith", {"Robert"}, false},
      {"Bob-Smith", {"Bob Smith"}, true},  // the record was made under the caller's other name
  };
  for (const Case& c : cases) {
    // A new folder for each case, because a successful load renames the files.
    Users u;
    runtime::UserRecord earlier = runtime::new_user_record("Bob Smith", kToday);
    // Area 7 sets this record apart from a fresh one, whose area is 1.
    host::user_set16(earlier.data(), host::kUserCurrentArea, 7);
    u.board.write("users/bob_smith.usr", bytes_of(earlier));
    u.board.write("users/bob_smith.tag", bytes_of({tag("A.ZIP", 2)}));
    runtime::UserRecord record{};
    EXPECT_EQ(u.store.load(c.caller, record, c.other_names), c.taken_over) << c.caller;
    // The tag list follows the record: it is found under the caller's new name after load() has
    // taken the record over, and is not given to a caller who was refused.
    EXPECT_EQ(u.store.load_tags(c.caller).size(), c.taken_over ? 1u : 0u) << c.caller;
    EXPECT_EQ(fs::exists(u.board.path("users/bob_smith.usr")), !c.taken_over) << c.caller;
    if (c.taken_over) {
      EXPECT_EQ(bytes_of(record), bytes_of(earlier));
      EXPECT_TRUE(u.logged("bob_smith.usr renamed to " + u.store.record_path(c.caller).filename().string())) << c.caller;
    } else {
      EXPECT_TRUE(u.logged("holds the record of \"Bob Smith\", not of \"" + std::string(c.caller) +
                           "\": left where it is"))
          << c.caller;
    }
  }
}

TEST(UserStore, TheRecordTheCallerAlreadyHasIsNotReplacedByAnEarlierOne) {
  Users u;
  runtime::UserRecord now = runtime::new_user_record("Bob", kToday), base = now;
  ASSERT_TRUE(u.store.save("Bob", now, base));
  runtime::UserRecord earlier = runtime::new_user_record("Bob", kToday);
  host::user_set16(earlier.data(), host::kUserCurrentArea, 7);
  // The caller's own file is BOB.usr and this one is bob.usr, so the test needs a file system that
  // tells upper and lower case apart.
  u.board.write("users/bob.usr", bytes_of(earlier));
  runtime::UserRecord record;
  ASSERT_TRUE(u.store.load("Bob", record));
  EXPECT_EQ(host::user_get16(record.data(), host::kUserCurrentArea), 1);
  EXPECT_TRUE(fs::exists(u.board.path("users/bob.usr")));
}

TEST(UserStore, ASaveThatChangesNothingLeavesTheFileAsItIs) {
  Users u;
  runtime::UserRecord record = runtime::new_user_record("Jo", kToday), base = record;
  ASSERT_TRUE(u.store.save("Jo", record, base));
  fs::path path = u.store.record_path("Jo");
  // A rewrite puts a new file in the old one's place: its inode shows whether it happened.
  struct stat before{}, after{};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  ASSERT_TRUE(u.store.save("Jo", record, base));
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  EXPECT_EQ(before.st_ino, after.st_ino);

  host::user_set16(record.data(), host::kUserCurrentArea, 5);
  ASSERT_TRUE(u.store.save("Jo", record, base));
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  // The new file is written while the old one still exists, so the two cannot have the same inode
  // number.
  EXPECT_NE(before.st_ino, after.st_ino);
  runtime::UserRecord stored;
  ASSERT_TRUE(u.store.load("Jo", stored));
  EXPECT_EQ(host::user_get16(stored.data(), host::kUserCurrentArea), 5);
}

TEST(UserStore, TwoNodesOfOneCallerKeepEachOthersChangesToTheRecord) {
  Users u;
  runtime::UserStore node2(u.board.path("users"), 2);
  // Node 1 keeps this copy and its base through all that node 2 does below, so its later save
  // works from a stale record.
  runtime::UserRecord a = runtime::new_user_record("Jo", kToday), a_base = a;
  ASSERT_TRUE(u.store.save("Jo", a, a_base));
  runtime::UserRecord b, b_base;
  ASSERT_TRUE(node2.load("Jo", b));
  b_base = b;

  host::user_set16(b.data(), host::kUserCurrentArea, 9);
  ASSERT_TRUE(node2.save("Jo", b, b_base));
  const std::uint8_t date[3] = {1, 2, 3};
  std::memcpy(a.data() + host::kUserNewFilesDate, date, 3);
  // The merge takes from node 1 just the field that differs from its base, the date, and the rest
  // from disk. Writing its whole copy would put the area back from 9 to 1.
  ASSERT_TRUE(u.store.save("Jo", a, a_base));  // node 1 never read node 2's area

  runtime::UserRecord stored;
  ASSERT_TRUE(u.store.load("Jo", stored));
  EXPECT_EQ(host::user_get16(stored.data(), host::kUserCurrentArea), 9);
  EXPECT_EQ(stored[host::kUserNewFilesDate + 2], 3);
  // A save also brings the writer's record and base up to the merged result. Without the new base,
  // the next save would take node 2's area for a change made here.
  EXPECT_EQ(bytes_of(a), bytes_of(stored));  // what was written comes back to the writer
  EXPECT_EQ(bytes_of(a_base), bytes_of(stored));

  // Both nodes start from area 0x0009 and change a different byte of it. Merged byte by byte, node
  // 2's high byte 02 and node 1's low byte 03 would give 0x0203, an area neither of them chose.
  // Merged by field, the later save wins whole.
  host::user_set16(a.data(), host::kUserCurrentArea, 0x0003);  // of 0x0009, the low byte changes
  host::user_set16(b.data(), host::kUserCurrentArea, 0x0209);  // and the high byte
  ASSERT_TRUE(node2.save("Jo", b, b_base));
  ASSERT_TRUE(u.store.save("Jo", a, a_base));
  ASSERT_TRUE(u.store.load("Jo", stored));
  EXPECT_EQ(host::user_get16(stored.data(), host::kUserCurrentArea), 0x0003);  // not 0x0203: a field is one node's
}

TEST(TagList, EachChangeIsAppliedToTheListOnDiskNotToAStaleCopy) {
  Users u;
  runtime::TagList one = u.store.tag_list("Jo"), two = u.store.tag_list("Jo");
  // Both copies are loaded while there is no list yet, so from here on each learns of the other's
  // changes from the disk alone.
  one.load();
  two.load();
  EXPECT_TRUE(one.add(tag("A.ZIP", 1)));
  EXPECT_TRUE(two.add(tag("B.ZIP", 1)));  // two never saw A.ZIP
  EXPECT_TRUE(two.contains(tag("a.zip", 1)));
  // Takes A.ZIP out of the list on disk and leaves B.ZIP there, which this copy has not seen. Case
  // does not count when names are compared.
  one.remove(tag("a.zip", 1));
  EXPECT_TRUE(two.add(tag("C.ZIP", 2)));  // two still holds A.ZIP in memory
  EXPECT_EQ(names_of(u.store.load_tags("Jo")), (std::vector<std::string>{"B.ZIP/1", "C.ZIP/2"}));
  // b.zip matches B.ZIP in area 1 and goes; C.ZIP stays, because it is held for area 2 and not 3.
  two.remove_each({tag("b.zip", 1), tag("C.ZIP", 3)});
  EXPECT_EQ(names_of(u.store.load_tags("Jo")), (std::vector<std::string>{"C.ZIP/2"}));
}

TEST(TagList, UntaggingComparesNameAndArea) {
  Users u;
  runtime::TagList tags = u.store.tag_list("Jo");
  tags.load();
  // The first two differ in area, so they are two entries although their names are equal but for
  // case.
  for (auto [name, area] : {std::pair{"ALPHA.ZIP", 2}, {"alpha.zip", 3}, {"BETA.ZIP", 2}}) tags.add(tag(name, area));
  EXPECT_TRUE(tags.add(tag("Alpha.Zip", 3)));  // held already: not a second entry
  tags.remove(tag("alpha.ZIP", 2));
  // The entry keeps the spelling it was first added with: "alpha.zip", not "Alpha.Zip".
  EXPECT_EQ(names_of(tags.entries()), (std::vector<std::string>{"alpha.zip/3", "BETA.ZIP/2"}));
  EXPECT_EQ(names_of(u.store.load_tags("Jo")), names_of(tags.entries()));
}

TEST(TagList, The260thTagIsRefusedAlsoWhenAnotherNodeFilledTheList) {
  Users u;
  runtime::TagList one = u.store.tag_list("Jo"), two = u.store.tag_list("Jo");
  one.load();
  two.load();
  // Fills the list with F0 to F258, which are 259 different names, so none is passed over as
  // already held.
  for (int i = 0; i < host::kMaxTaggedFiles; ++i) ASSERT_TRUE(one.add(tag(("F" + std::to_string(i)).c_str(), 1)));
  EXPECT_FALSE(one.add(tag("LAST.ZIP", 1)));
  // This copy was loaded empty, so only the count on disk can refuse the tag. The refused call
  // still brings the copy up to date, as the 259 entries below show.
  EXPECT_FALSE(two.add(tag("LAST.ZIP", 1)));
  EXPECT_EQ(two.entries().size(), 259u);
  EXPECT_FALSE(two.contains(tag("LAST.ZIP", 1)));
  two.remove(tag("F0", 1));
  EXPECT_TRUE(two.add(tag("LAST.ZIP", 1)));
  // Removing F0 made room for one more, and a new entry goes to the end of the list.
  EXPECT_EQ(u.store.load_tags("Jo").back().name, std::string("LAST.ZIP"));
}

TEST(TagList, AChangeThatCannotBeWrittenIsKeptForTheNextWrite) {
  Users u;
  runtime::TagList tags = u.store.tag_list("Jo");
  tags.load();
  ASSERT_TRUE(tags.add(tag("KEPT.ZIP", 1)));
  std::string on_disk = u.board.read("users/JO.tag");
  fs::path path = u.store.tag_path("Jo");
  // Puts the good list aside and a folder in its place, so that reading fails until the list is
  // moved back below.
  fs::rename(path, u.board.path("users/aside"));
  fs::create_directories(path / "inside");  // the list cannot be read, so it is not written over
  // True says that the tag is held, not that it is on disk: the write fails here and the change
  // waits in memory.
  EXPECT_TRUE(tags.add(tag("NEW.ZIP", 1)));
  tags.remove(tag("KEPT.ZIP", 1));
  EXPECT_EQ(names_of(tags.entries()), (std::vector<std::string>{"NEW.ZIP/1"}));
  EXPECT_TRUE(u.logged("Tagged files not written: cannot read"));
  EXPECT_FALSE(tags.flush());

  fs::remove_all(path);
  fs::rename(u.board.path("users/aside"), path);
  // Both waiting changes are now applied to the list on disk, which still holds KEPT.ZIP: the
  // removal takes it out and the add puts NEW.ZIP in. A flush that knew of additions alone would
  // leave both.
  EXPECT_TRUE(tags.flush());
  EXPECT_EQ(names_of(u.store.load_tags("Jo")), (std::vector<std::string>{"NEW.ZIP/1"}));
}

TEST(ReplaceFile, EveryFailedStepIsReportedAndLeavesTheOldFile) {
  testing_host::TempBoard b;
  b.write("users/OLD", "old");
  fs::create_directories(b.path("users/FOLDER/inside"));
  struct Case {
    const char* path;
    const char* error;
  };
  // The new content goes to a temporary file that is then renamed over the target. A plain file
  // cannot be renamed onto a folder, so the first case fails at the last step; the second has no
  // folder to create the temporary file in.
  const Case cases[] = {
      {"users/FOLDER", "cannot rename"},  // the rename fails; the temporary file goes
      {"no/such/folder/FILE", "cannot create"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(runtime::replace_file(b.path(c.path), "new", 3, &error, 4)) << c.path;
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  std::string error;
  EXPECT_TRUE(runtime::replace_file(b.path("users/OLD"), "new", 3, &error, 4));
  EXPECT_EQ(error, "");
  EXPECT_EQ(b.read("users/OLD"), "new");
  // The folder's listing shows that neither the failed rename nor the successful one left a
  // temporary file behind. It is sorted because a directory gives its entries in no fixed order.
  std::vector<std::string> left;
  for (const auto& entry : fs::directory_iterator(b.path("users"))) left.push_back(entry.path().filename());
  std::sort(left.begin(), left.end());
  EXPECT_EQ(left, (std::vector<std::string>{"FOLDER", "OLD"}));
}

// The buffer starts at the file's size as stat gives it: a file that says 0 and holds more (as
// the kernel's own files do) is still read whole, and a limit still cuts.
TEST(ReadWholeFile, ReadsWhatTheFileHoldsUpToTheLimit) {
  testing_host::TempBoard b;
  const std::string large(70'000, 'x');
  b.write("users/EMPTY", "");
  b.write("users/LARGE", large);
  fs::create_directories(b.path("users/FOLDER"));
  using State = runtime::WholeFile::State;
  struct Case {
    std::string path;
    std::size_t limit;
    State state;
    std::size_t bytes;
  };
  // A file cut at the limit still counts as read: 100 of the 70,000 bytes with kRead. A missing
  // file and a folder, which exists but cannot be read as a file, give different states, and both
  // come back without bytes.
  const Case cases[] = {
      {b.path("users/EMPTY"), SIZE_MAX, State::kRead, 0},
      {b.path("users/LARGE"), SIZE_MAX, State::kRead, large.size()},
      {b.path("users/LARGE"), 100, State::kRead, 100},
      {b.path("users/NONE"), SIZE_MAX, State::kMissing, 0},
      {b.path("users/FOLDER"), SIZE_MAX, State::kFailed, 0},
  };
  for (const Case& c : cases) {
    runtime::WholeFile file = runtime::read_whole_file(c.path, c.limit);
    EXPECT_EQ(file.state, c.state) << c.path;
    EXPECT_EQ(file.bytes.size(), c.bytes) << c.path;
  }
  EXPECT_EQ(runtime::read_whole_file(b.path("users/LARGE")).bytes, large);
  runtime::WholeFile status = runtime::read_whole_file("/proc/self/status");
  EXPECT_EQ(status.state, State::kRead);
  // The newline in front keeps "PPid:" and "TracerPid:" from matching.
  EXPECT_NE(status.bytes.find("\nPid:"), std::string::npos);
}

// A folder where the caller's record or tag list should be: the session starts, the module runs
// and tags in memory, and the log says what happened.
int tag_one(int, char**) { return host::tag_list_add(tag("ONE.ZIP", 1)) == 1 ? 0 : 1; }

TEST(Session, AFolderWhereTheRecordOrTheTagsShouldBeIsLoggedNotFatal) {
  struct Case {
    const char* folder;
    const char* logged;
  };
  const Case cases[] = {
      {"users/TESTER.usr", "not a plain file: kept as TESTER.usr.bad"},
      {"users/TESTER.tag", "Tagged files not written: cannot read"},
  };
  // The folder in the record's place is moved aside, the one in the tag list's place stays. In
  // both cases the session still leaves a full record of 1024 bytes in TESTER.usr.
  for (const Case& c : cases) {
    testing_host::TestHost t;
    fs::create_directories(t.board.path(c.folder) / "inside");
    t.modules.add("TAG", tag_one);
    ASSERT_TRUE(t.run("TAG"));
    EXPECT_NE(t.log().find(c.logged), std::string::npos) << t.log();
    EXPECT_EQ(fs::file_size(t.board.path("users/TESTER.usr")), 1024u) << c.folder;
  }
}

}  // namespace
