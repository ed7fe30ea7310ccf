// A download sends only regular files found in their area's folder: never through a link,
// never from an area without a folder, and not a file swapped since it was found.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "runtime/download/download.h"
#include "runtime/download/download_program.h"
#include "runtime/download/refusal_summary.h"
#include "tests/testhost/test_host.h"

namespace {

namespace fs = std::filesystem;

// The record starts zeroed and the copy leaves its last byte alone, so the name stays terminated
// even when a longer one is cut.
host::TaggedFile tag(const std::string& name, int area) {
  host::TaggedFile t{};
  name.copy(t.name, sizeof t.name - 1);
  host::set_tagged_area(t, static_cast<std::uint16_t>(area));
  return t;
}

// Area 1 is C:\FILES\UPLOADS\, area 2 has an empty file_dir, area 3 "C:".
runtime::AreaInfoLookup areas() {
  // The lookup stands in for the board's own areas. A number it does not know, such as 9, gives
  // nullopt, which the plan reports as "no such area".
  return [](int area) -> std::optional<runtime::AreaInfo> {
    if (area == 1) return runtime::AreaInfo{"C:\\FILES\\UPLOADS\\", true};
    if (area == 2) return runtime::AreaInfo{"", true};
    if (area == 3) return runtime::AreaInfo{"C:", true};
    return std::nullopt;
  };
}

// Gives the first refusal under this name, or "" when there is none, which the table below uses to
// mean "planned". The area is not compared, so the names within one plan must differ.
std::string reason_for(const runtime::DownloadPlan& plan, const std::string& name) {
  for (const auto& r : plan.refused) {
    if (name == r.tag.name) return r.reason;
  }
  return "";
}

class DownloadFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    // Lies beside the c folder, outside the drive, so only a followed link could reach it from the
    // area.
    board.write("secret.txt", "root:x:0:0");
    board.write("c/files/uploads/PLAIN.ZIP", "plain");
    board.write("c/files/uploads/OTHER.ZIP", "other");
    // Leads from inside the area back up to the root of drive C.
    fs::create_directory_symlink(board.path("c"), board.path("c/files/uploads/UP"));
    fs::create_symlink(board.path("secret.txt"), board.path("c/files/uploads/SHADOW.ZIP"));
    // The target is relative and so resolves to PLAIN.ZIP in the same folder. It shows that a link
    // is refused for being a link, not for where it leads.
    fs::create_symlink("PLAIN.ZIP", board.path("c/files/uploads/INNER.ZIP"));
    // This folder and the FIFO below have names like files, so only their type can give them away.
    // Opening a FIFO to read would block until someone writes to it.
    fs::create_directory(board.path("c/files/uploads/SUB.ZIP"));
    ::mkfifo(board.path("c/files/uploads/PIPE.ZIP").c_str(), 0600);
  }
  testing_host::TempBoard board;
  // Must stay below board: members are built in the order of declaration, and this one is made
  // from board. It is loaded before SetUp writes the files, so the plans find files that came
  // later.
  runtime::Board loaded = board.load();
};

TEST_F(DownloadFolder, OnlyRegularFilesInTheAreasFolderArePlanned) {
  struct Case {
    const char* name;
    int area;
    const char* reason;  // "" when the file is planned
  } cases[] = {
      {"PLAIN.ZIP", 1, ""},
      {"plain.zip", 1, ""},  // found whatever its case
      {"SHADOW.ZIP", 1, "a link, not a file"},  // to a file outside the area
      {"INNER.ZIP", 1, "a link, not a file"},   // even to one inside it
      {"UP", 1, "a link, not a file"},
      {"SUB.ZIP", 1, "not a regular file"},
      {"PIPE.ZIP", 1, "not a regular file"},
      {"GONE.ZIP", 1, "file not found"},
      {"..", 1, "not a file name"},
      {"board.ini", 2, "the area has no folder"},
      {"quilmar.log", 2, "the area has no folder"},
      {"board.ini", 3, "the area has no folder"},
      {"PLAIN.ZIP", 9, "no such area"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + " in area " + std::to_string(c.area));
    // One tag to a plan, so the plan holds either one file or one refusal.
    runtime::DownloadPlan plan = runtime::plan_download({tag(c.name, c.area)}, areas(), loaded.drives);
    EXPECT_EQ(reason_for(plan, c.name), c.reason);
    if (*c.reason) continue;
    ASSERT_EQ(plan.files.size(), 1u);
    // The row "plain.zip" ends here too: the path has the name as it is on disk, not as it was
    // tagged.
    EXPECT_EQ(plan.files[0].path, board.path("c/files/uploads/PLAIN.ZIP"));  // the in-folder path
    EXPECT_EQ(plan.files[0].size, 5u);
  }
}

TEST_F(DownloadFolder, AFileSwappedAfterPlanningIsRefused) {
  runtime::DownloadPlan plan =
      runtime::plan_download({tag("PLAIN.ZIP", 1), tag("OTHER.ZIP", 1)}, areas(), loaded.drives);
  ASSERT_EQ(plan.files.size(), 2u);
  // The path stays the same and only what lies there changes, so the planned path alone cannot
  // tell that the file is another.
  fs::remove(board.path("c/files/uploads/PLAIN.ZIP"));
  fs::create_symlink(board.path("secret.txt"), board.path("c/files/uploads/PLAIN.ZIP"));
  runtime::DownloadPlan swapped = plan;
  // Works on the plan in place: a file that fails the check leaves files and joins refused, while
  // OTHER.ZIP stays.
  runtime::recheck_download(swapped);
  ASSERT_EQ(swapped.files.size(), 1u);
  EXPECT_EQ(reason_for(swapped, "PLAIN.ZIP"), "a link, not a file");

  board.write("c/files/uploads/NEW.ZIP", "new");
  // The rename puts another regular file at the planned path, so a check for links would miss it.
  // As both files exist until then, the new one cannot have been given the old one's inode number.
  fs::rename(board.path("c/files/uploads/NEW.ZIP"), board.path("c/files/uploads/OTHER.ZIP"));
  // The same plan may be checked again; the second check takes out what the first had let stand.
  runtime::recheck_download(swapped);
  EXPECT_TRUE(swapped.files.empty());
  EXPECT_EQ(reason_for(swapped, "OTHER.ZIP"), "replaced since it was found");
}

TEST(DownloadRefusals, ManyRefusalsMakeOneReadableLine) {
  // 200 + 57 + 1 + 1 makes the 259 files of the summary. The shared reason is folded into a count
  // for each area, while a reason with a single file names that file.
  std::vector<runtime::DownloadRefusal> refused;
  for (int i = 0; i < 200; ++i) refused.push_back({tag("A" + std::to_string(i) + ".ZIP", 2), "no access to the area"});
  for (int i = 0; i < 57; ++i) refused.push_back({tag("B" + std::to_string(i) + ".ZIP", 3), "no access to the area"});
  refused.push_back({tag("SHADOW.ZIP", 1), "a link, not a file"});
  refused.push_back({tag("GONE.ZIP", 1), "file not found"});
  EXPECT_EQ(runtime::refusal_summary(refused),
            "Download refused: 259 files: no access to the area (area 2: 200, area 3: 57); "
            "a link, not a file: SHADOW.ZIP (area 1); file not found: GONE.ZIP (area 1)");
  // A lone refusal has its own form: no count, and the name before the reason.
  EXPECT_EQ(runtime::refusal_summary({refused.back()}), "Download refused: GONE.ZIP (area 1): file not found");
}

TEST(DownloadProgram, AMissingOrUnrunnableProgramIsNamedWithTheSystemsError) {
  testing_host::TempBoard scratch;
  // Written as a plain file without the execute bit, which makes the system answer EACCES, errno
  // 13, below.
  scratch.write("not-executable", "#!/bin/sh\n");
  EXPECT_EQ(runtime::download_program_problem({"sh", "-c", "true"}), "");
  // A name without a slash is searched for on PATH; the full path in the next check is tried as it
  // stands.
  EXPECT_EQ(runtime::download_program_problem({"no-such-sz-here", "-b"}),
            "no-such-sz-here: not found on PATH: No such file or directory (errno 2)");
  EXPECT_EQ(runtime::download_program_problem({scratch.path("not-executable").string()}),
            scratch.path("not-executable").string() + ": Permission denied (errno 13)");
  EXPECT_EQ(runtime::download_program_problem({}), "download_command names no program");
}

}  // namespace
