// Hostile input, case by case: what the caller sees, what quilmar tells on standard error or
// in the log, and what quilmar-board check names. No case ends in a crash or an abort.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <algorithm>
#include <cstring>
#include <functional>

#include "host/records.h"
#include "runtime/board/user_store.h"
#include "tests/testhost/programs.h"
#include "tests/testhost/test_host.h"
#include "tools/board/area_file.h"

namespace {

namespace fs = std::filesystem;
using testing_host::TempBoard;

// Runs quilmar once per case on a fresh board that the case's plant function has damaged, then
// runs quilmar-board check on what is left. The helpers at the top do the damage: they swap files
// for folders or FIFOs, edit board.ini, add an area and tag files. The table pairs each damage
// with the arguments, exit status and texts expected, and the loop at the end compares them. The
// damage must be done before the first program starts, and check must come second.
std::string door32(int level, int minutes, int node) {
  return "0\n-1\n38400\nTest BBS\n7\nJo Caller\nJo\n" + std::to_string(level) + "\n" + std::to_string(minutes) +
         "\n1\n" + std::to_string(node) + "\n";
}

// The file has to go first, because create_directory does not replace an existing file.
void replace_with_folder(const TempBoard& b, const std::string& file) {
  fs::remove(b.path(file));
  fs::create_directory(b.path(file));
}

// Opening a FIFO for reading normally blocks until a writer comes, so a program that opened it
// like a plain file would hang here instead of reporting an error.
void replace_with_fifo(const TempBoard& b, const std::string& file) {
  fs::remove(b.path(file));
  ::mkfifo(b.path(file).c_str(), 0600);
}

// Sets a key that board.ini's [board] section already holds.
void set_board_ini(const TempBoard& b, const std::string& key, const std::string& value) {
  std::string text = b.read("board.ini");
  // The leading newline ties the match to the start of a line, so that "log" cannot match the tail
  // of a longer key.
  std::size_t at = text.find("\n" + key + " = ");
  ASSERT_NE(at, std::string::npos) << key;
  // The search starts at at + 1 because at is the newline before the key; starting there would
  // find that one and not the end of the line.
  std::size_t end = text.find('\n', at + 1);
  b.write("board.ini", text.substr(0, at + 1) + key + " = " + value + text.substr(end));
}

// Area 2: a record whose file_dir is empty, as an editor of the board's files may leave it.
void add_area_without_folder(const TempBoard& b) {
  // The braces zero the whole record, and file_dir is left out of the fields set below, which is
  // how it stays empty.
  host::FileAreaRecord record{};
  tools::set_field(record.name, sizeof record.name, "No folder");
  tools::set_field(record.listing_path, sizeof record.listing_path, "C:\\FILES\\NOFOLDER.BBS");
  record.unused[0] = 1;
  b.write("c/files/NOFOLDER.BBS", "board.ini    [01] the board's own settings\r\n");
  // The record goes at the end of the file as raw bytes, behind the one already there, which makes
  // it record 2, the area number the tags use.
  b.write("c/system/FILECFG.PRO", b.read("c/system/FILECFG.PRO") + std::string(reinterpret_cast<char*>(&record), sizeof record));
}

// Adds one file to a caller's tag list on disk. The list is loaded first so that a second call for
// the same caller keeps the earlier tag; the case with board.ini and quilmar.log needs both.
void tag(const TempBoard& b, const std::string& user, const std::string& name, int area) {
  runtime::TagList tags = runtime::UserStore(b.path("users")).tag_list(user);
  tags.load();
  host::TaggedFile file{};
  // The copy stops at the shorter of the name and the field. A name shorter than the field is
  // followed by the zeros of file{}, and one that fills the field has no zero after it.
  std::memcpy(file.name, name.data(), std::min(name.size(), sizeof file.name));  // 13 bytes: no terminator
  host::set_tagged_area(file, static_cast<std::uint16_t>(area));
  tags.add(file);
}

// One kind of damage and what it must lead to. The expected texts are looked for as substrings, so
// an empty caller_sees or logged accepts any output, whereas an empty told demands a silent
// standard error.
struct Case {
  const char* what;
  std::function<void(const TempBoard&)> plant;
  std::vector<std::string> args;  // after --board DIR
  int status;
  std::string caller_sees;  // on the line (standard output)
  std::string told;         // on standard error
  std::string logged;
  std::string check_names;  // empty: check has nothing to say about it
};

TEST(HostileInputs, EachIsAClearErrorAndNoneAnAbort) {
  const std::vector<std::string> headless_download = {"--module", "HX-DL", "--keys", ""};
  // The name DOOR32.SYS stands for the file in the case's own board; the loop puts the full path
  // in its place, since the board does not exist yet when the table is built.
  const std::vector<std::string> drop = {"--dropfile", "DOOR32.SYS", "--keys", ""};
  // The numbers that are too large would look ordinary if they were cut to 16 bits: level 65546
  // would become 10 and node 65537 would become 1. Level -1 would become 65535, the highest there
  // is. Each must be refused before any such cut.
  const Case cases[] = {
      {"a tagged link to a file outside the area",
       [](const TempBoard& b) {
         b.write("secret.txt", "root:x:0:0");
         fs::create_symlink(b.path("secret.txt"), b.path("c/files/uploads/SHADOW.ZIP"));
         tag(b, "Sysop", "SHADOW.ZIP", 1);
       },
       headless_download, 0, "", "", "Download refused: SHADOW.ZIP (area 1): a link, not a file\n",
       "FILECFG.PRO record 1: file_dir C:\\FILES\\UPLOADS\\: SHADOW.ZIP is a link (it is never sent)"},
      {"board files tagged in an area whose file_dir is empty",
       [](const TempBoard& b) {
         // The area comes first, since both tags point to area 2.
         add_area_without_folder(b);
         tag(b, "Sysop", "board.ini", 2);
         tag(b, "Sysop", "quilmar.log", 2);
       },
       headless_download, 0, "", "",
       "Download refused: 2 files: the area has no folder: board.ini (area 2), quilmar.log (area 2)\n",
       "FILECFG.PRO record 2: file_dir: \"\" is too short (the area is skipped)"},
      {"the user record a folder", [](const TempBoard& b) { fs::create_directory(b.path("users/SYSOP.usr")); },
       {"--keys", ""}, 0, "", "", "not a plain file: kept as SYSOP.usr.bad, the caller starts with a fresh record\n", ""},
      {"the tag file a folder", [](const TempBoard& b) { fs::create_directory(b.path("users/SYSOP.tag")); },
       {"--keys", ""}, 0, "", "", "Tagged files: cannot read", ""},
      {"a negative security level", [](const TempBoard& b) { b.write("DOOR32.SYS", door32(-1, 60, 1)); }, drop, 1, "",
       "DOOR32.SYS: security level -1 is out of range (0 to 65535)", "not started", ""},
      {"a security level past 16 bits", [](const TempBoard& b) { b.write("DOOR32.SYS", door32(65546, 60, 1)); }, drop,
       1, "", "DOOR32.SYS: security level 65546 is out of range (0 to 65535)", "not started", ""},
      {"node 65537", [](const TempBoard& b) { b.write("DOOR32.SYS", door32(10, 60, 65537)); }, drop, 1, "",
       "DOOR32.SYS: node 65537 is out of range (1 to 999)", "not started", ""},
      {"node 0", [](const TempBoard& b) { b.write("DOOR32.SYS", door32(10, 60, 0)); }, drop, 1, "",
       "DOOR32.SYS: node 0 is out of range (1 to 999)", "not started", ""},
      {"no time left", [](const TempBoard& b) { b.write("DOOR32.SYS", door32(10, 0, 1)); }, drop, 0,
       "Ihre Zeit ist um. Auf Wiedersehen!", "", "Session end: time limit\n", ""},
      {"time left below zero", [](const TempBoard& b) { b.write("DOOR32.SYS", door32(10, -5, 1)); }, drop, 0,
       "Ihre Zeit ist um. Auf Wiedersehen!", "", "Session end: time limit\n", ""},
      {"board.ini a folder", [](const TempBoard& b) { replace_with_folder(b, "board.ini"); }, {"--keys", ""}, 1, "",
       "board.ini: a folder, not a file", "", "board.ini: a folder, not a file"},
      {"board.ini a FIFO", [](const TempBoard& b) { replace_with_fifo(b, "board.ini"); }, {"--keys", ""}, 1, "",
       "board.ini: not a regular file", "", "board.ini: not a regular file"},
      {"FILECFG.PRO a folder", [](const TempBoard& b) { replace_with_folder(b, "c/system/FILECFG.PRO"); },
       {"--keys", ""}, 1, "", "FILECFG.PRO: a folder, not a file", "", "FILECFG.PRO: missing or unreadable"},
      {"QUILMAR.INI a FIFO", [](const TempBoard& b) { replace_with_fifo(b, "c/quilmar/QUILMAR.INI"); },
       {"--keys", ""}, 1, "", "QUILMAR.INI: not a regular file (a device, a FIFO or a socket)", "",
       "QUILMAR.INI: missing or unreadable"},
      {"an area listing a folder", [](const TempBoard& b) { replace_with_folder(b, "c/files/uploads/FILES.BBS"); },
       {"--keys", "", "1"}, 0, "", "", "FILES.BBS: a folder, not a file\n",
       "listing_path C:\\FILES\\UPLOADS\\FILES.BBS: no such file"},
      {"FILESIDX.PB a folder", [](const TempBoard& b) { replace_with_folder(b, "c/system/FILESIDX.PB"); },
       {"--module", "__QMAR_F", "--keys", "*.*\\r"}, 0, "", "", "FILESIDX.PB: a folder, not a file\n", ""},
      {"HOLVENIX.INI a folder", [](const TempBoard& b) { replace_with_folder(b, "c/quilmar/HOLVENIX.INI"); },
       {"--module", "__QMAR_N", "--keys", "\\e"}, 0, "", "", "HOLVENIX.INI: a folder, not a file\n", ""},
      {"HOLVENIX.CRS a folder", [](const TempBoard& b) { replace_with_folder(b, "c/quilmar/HOLVENIX.CRS"); },
       {"--module", "__QMAR_N", "--keys", "\\e"}, 0, "", "", "HOLVENIX.CRS: a folder, not a file\n", ""},
      {"a host screen a folder", [](const TempBoard& b) { replace_with_folder(b, "screens/_QMAR_S1.ANS"); },
       {"--module", "__QMAR_S", "--keys", "\\e"}, 0, "", "", "_QMAR_S1.ANS: a folder, not a file\n", ""},
      {"the log in a missing folder", [](const TempBoard& b) { set_board_ini(b, "log", "nowhere/q.log"); },
       {"--keys", ""}, 1, "", "nowhere/q.log: its folder", "", "board.ini log = "},
      {"the log a folder", [](const TempBoard& b) { replace_with_folder(b, "quilmar.log"); }, {"--keys", ""}, 1, "",
       "quilmar.log: a folder, not a file", "", "quilmar.log: a folder, not a file"},
      {"a users folder that cannot be written", [](const TempBoard& b) { set_board_ini(b, "users_dir", "/proc/sys"); },
       {"--keys", ""}, 1, "", "users_dir /proc/sys: cannot be written", "", "users_dir /proc/sys: cannot be written"},
      {"a missing download program",
       [](const TempBoard& b) {
         // PLAIN.ZIP is a real file in an area the caller may use, so the download gets as far as
         // starting the program and fails only there.
         set_board_ini(b, "download_command", "no-such-sz -b");
         b.write("c/files/uploads/PLAIN.ZIP", "plain");
         tag(b, "Sysop", "PLAIN.ZIP", 1);
       },
       {"--module", "HX-DL"}, 0, "", "",
       "Download of 1 file(s) not started: no-such-sz: not found on PATH: No such file or directory (errno 2)\n",
       "download_command: no-such-sz: not found on PATH"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempBoard scratch;  // the board lives inside, so that its own folder can be broken too
    TempBoard board;
    c.plant(board);
    std::vector<std::string> args = {QUILMAR_BIN, "--board", board.dir().string()};
    for (const std::string& arg : c.args) args.push_back(arg == "DOOR32.SYS" ? board.path(arg).string() : arg);
    // The working directory is the scratch folder and not the board, so a path wrongly taken as
    // relative would not find the board's files by luck.
    testing_host::ProgramRun run = testing_host::run_program(args, scratch.dir());
    EXPECT_NE(run.status, -1) << "ended by a signal";
    EXPECT_EQ(run.status, c.status) << run.err;
    EXPECT_NE(run.out.find(c.caller_sees), std::string::npos) << run.out;
    EXPECT_NE(run.err.find(c.told), std::string::npos) << run.err;
    if (c.told.empty()) {
      EXPECT_EQ(run.err, "");
    }
    // In some cases the log is a folder or was never made. Reading it as empty text then lets only
    // those cases pass that expect nothing in it.
    std::string log = fs::is_regular_file(board.path("quilmar.log")) ? board.read("quilmar.log") : "";
    EXPECT_NE(log.find(c.logged), std::string::npos) << log;
    // check sees the board as quilmar left it, for instance with the folder SYSOP.usr already
    // moved aside.
    testing_host::ProgramRun check =
        testing_host::run_program({QUILMAR_BOARD_BIN, "check", board.dir().string()}, scratch.dir());
    // Only an end by a signal is ruled out; the exit status itself differs with the damage and is
    // not compared.
    EXPECT_NE(check.status, -1);
    // An empty check_names skips the comparison; it does not require check to be silent.
    if (!c.check_names.empty()) {
      EXPECT_NE(check.out.find(c.check_names), std::string::npos) << check.out << check.err;
    }
  }
}

}  // namespace
