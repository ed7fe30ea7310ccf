// The real quilmar started by a host with a drop file: which line it takes, which record it
// keeps the caller under, and how it stops on a drop file it cannot use.
#include <gtest/gtest.h>

#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>

#include "runtime/screen/vterm_screen.h"
#include "tests/testhost/programs.h"
#include "tests/testhost/test_host.h"

namespace {

namespace fs = std::filesystem;
using testing_host::read_file;
using testing_host::run_program;

// Starts the real program the way a bulletin board host does, with a drop file that describes the
// caller and the line, and checks its output, log and caller files. The tests take sample drop
// files through fixture, some of them altered first to break one thing. DoorLine::run serves the
// sessions that stop by themselves. StdioDoor holds a live session over two pipes, where
// everything received is kept in one growing string that both the text search and the screen check
// work from.
fs::path fixture(const char* name) { return fs::path(QUILMAR_DROP_FILES) / name; }

class DoorLine : public ::testing::Test {
 protected:
  // The programs are run with this folder as their second argument to run_program, so it has to
  // exist before the first test body.
  DoorLine() { fs::create_directories(scratch); }
  testing_host::ProgramRun run(const fs::path& drop_file) {
    return run_program({QUILMAR_BIN, "--board", board.dir().string(), "--dropfile", drop_file.string(), "1"}, scratch);
  }

  testing_host::TempBoard board;
  fs::path scratch = board.path("run");
};

TEST_F(DoorLine, ADropFileThatCannotBeUsedStopsBeforeTheLine) {
  // Laid out like a DOOR32.SYS but with its sixth and seventh lines empty, so there is no name to
  // keep a caller under.
  board.write("nameless.sys", "2\r\n-1\r\n38400\r\nBBS\r\n1\r\n\r\n\r\n10\r\n60\r\n1\r\n1\r\n");
  // The explicit length of 16 is needed because the text contains zero bytes, at which a plain C
  // string would end.
  board.write("garbage.sys", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16));
  // A valid drop file whose permissions are then taken away, so that its content cannot be the
  // reason for the refusal.
  board.write("unreadable.sys", read_file(fixture("enigma_door32.sys")));
  ::chmod(board.path("unreadable.sys").c_str(), 0);
  fs::create_directories(board.path("folder.sys"));
  struct Case {
    const char* file;
    const char* reason;
  } cases[] = {
      {"missing.sys", "no such file"},
      {"folder.sys", "a folder, not a drop file"},
      {"unreadable.sys", "cannot be read: Permission denied"},
      {"nameless.sys", "the drop file names no caller"},
      {"garbage.sys", "neither DOOR32.SYS nor DOOR.SYS"},
  };
  for (const Case& c : cases) {
    if (std::string(c.file) == "unreadable.sys" && ::geteuid() == 0) continue;  // root reads it anyway
    // The same path and reason must appear both on standard error and in the log, each with its
    // own wording around them.
    std::string says = board.path(c.file).string() + ": " + c.reason;
    testing_host::ProgramRun r = run(board.path(c.file));
    EXPECT_EQ(r.status, 1) << c.file << ": " << r.err;
    EXPECT_EQ(r.err, "quilmar: drop file " + says + "\n");
    EXPECT_TRUE(r.out.empty()) << c.file;
    EXPECT_NE(board.read("quilmar.log").find("Drop file " + says + ": not started"), std::string::npos) << c.file;
  }
  // The unreadable file is a copy of a good one for this caller, so a record here would mean the
  // session had gone on after the refusal.
  EXPECT_FALSE(fs::exists(board.path("users/SYSOPQ.usr")));
}

TEST_F(DoorLine, ACallerWithoutAnsiIsToldInOnePlainLine) {
  std::string door_sys = read_file(fixture("wwiv_door.sys"));
  // The match starts at the line end before GR; adding 2 skips those two bytes, so exactly the
  // letters GR are replaced.
  door_sys.replace(door_sys.find("\r\nGR\r\n") + 2, 2, "NG");
  board.write("ng_door.sys", door_sys);
  std::string door32 = read_file(fixture("wwiv_door32.sys"));
  // Searches from the end because the same digits may occur earlier; only the 1 is changed, and
  // the line with the 2 after it stays.
  door32.replace(door32.rfind("1\n2\n"), 1, "0");
  board.write("ascii_door32.sys", door32);
  // A record filled with one recognizable byte: any write to it during the refused start would
  // show in the comparison below.
  std::string record(1024, '\x5a');
  board.write("users/SYSOPQ.usr", record);
  // In the board's language: German on this board, English once board.ini says en.
  const std::pair<const char*, const char*> languages[] = {
      {"de", "Das Dateimenue braucht ein ANSI-Terminal.\r\n"}, {"en", "The file menu needs an ANSI terminal.\r\n"}};
  for (const auto& [language, line] : languages) {
    std::string ini = board.read("board.ini");
    // 13 characters are replaced: the 11 of "language = " and the two-letter code. That works for
    // both passes, whichever language the file held.
    board.write("board.ini", ini.replace(ini.find("language = "), 13, std::string("language = ") + language));
    for (const char* file : {"ng_door.sys", "ascii_door32.sys"}) {
      testing_host::ProgramRun r = run(board.path(file));
      EXPECT_EQ(r.status, 0) << file << ": " << r.err;
      // The whole output is compared, so not even one escape sequence may reach a terminal that
      // cannot show it.
      EXPECT_EQ(r.out, line) << file;
      EXPECT_EQ(board.read("users/SYSOPQ.usr"), record) << file;
      EXPECT_FALSE(fs::exists(board.path("users/SYSOPQ.tag"))) << file;
      EXPECT_FALSE(fs::exists(board.path("users/QUINN%20SYSOP.usr"))) << file;
    }
  }
  std::string log = board.read("quilmar.log");
  EXPECT_NE(log.find("node 2 SYSOPQ: No ANSI on the caller's terminal: told so, not started"), std::string::npos) << log;
}

// quilmar on pipes as a host that runs its doors on standard input and output starts it.
class StdioDoor {
 public:
  StdioDoor(const testing_host::TempBoard& board, const fs::path& drop_file) {
    ::signal(SIGPIPE, SIG_IGN);
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid_ = testing_host::start_program(
        {QUILMAR_BIN, "--board", board.dir().string(), "--dropfile", drop_file.string(), "1"}, in[0], out[1], board.dir());
    ::close(in[0]);
    ::close(out[1]);
    // The test keeps the other end of each pipe: it writes keys into one and reads the screen from
    // the other.
    keys_ = in[1];
    screen_ = out[0];
  }
  ~StdioDoor() {
    if (keys_ >= 0) ::close(keys_);
    ::close(screen_);
    // Only for a test that left early, as a failed ASSERT does; after end() the pid is -1 and
    // nothing is killed.
    if (pid_ > 0) ::kill(pid_, SIGKILL), testing_host::wait_program(pid_);
  }
  bool shows(const std::string& text) { return testing_host::read_until(screen_, seen_, text); }
  // The odd cast discards the result of write without a compiler warning; a failed write shows up
  // later as text that never arrives.
  void type(const std::string& keys) { (void)!::write(keys_, keys.data(), keys.size()); }
  /// Hangs up after the last key and waits for the end; the exit status.
  int end() {
    ::close(keys_);
    // Keeps the destructor from closing the same descriptor again, which could by then belong to
    // something else.
    keys_ = -1;
    int status = testing_host::wait_program(pid_);
    pid_ = -1;
    return status;
  }
  /// Whether the mark before A.ZIP on the caller's screen becomes `mark` within a few seconds.
  bool mark_of_a_zip_becomes(char32_t mark) {
    // 200 tries of at most 25 ms each, about 5 seconds of waiting.
    for (int i = 0; i < 200; ++i) {
      // A new screen is built from all output so far on each try, so bytes already taken in by
      // shows() count as well.
      runtime::VtermScreen screen;
      screen.feed(seen_);
      for (int row = 1; row <= 24; ++row) {
        // The row text counts from 0 and the cells from 1: a name found at index 1 stands in the
        // second column, and cell(1, row) is the mark just before it.
        if (screen.row_cp437(row).find("A.ZIP ") == 1 && screen.cell(1, row).ch == mark) return true;
      }
      pollfd p{screen_, POLLIN, 0};
      char buffer[4096];
      // A timeout adds no bytes and the loop goes on. Once the program has closed its output, poll
      // returns at once and read gives 0, so the remaining tries pass quickly.
      ssize_t n = ::poll(&p, 1, 25) > 0 ? ::read(screen_, buffer, sizeof buffer) : 0;
      if (n < 0) break;
      seen_.append(buffer, static_cast<std::size_t>(n));
    }
    return false;
  }
  const std::string& seen() const { return seen_; }

 private:
  pid_t pid_ = -1;
  int keys_ = -1;
  int screen_ = -1;
  std::string seen_;
};

TEST_F(DoorLine, EnigmasDoor32RunsOnStdioAndItsDoorSysKeepsTheSameTags) {
  board.write("c/files/uploads/A.ZIP", "zip");
  // Lower case on disk but upper case in the listing.
  board.write("c/files/uploads/b.txt", "text file\r\n");
  board.write("c/files/uploads/FILES.BBS", "A.ZIP        [03] A zip file\r\nB.TXT        [01] A text file\r\n");
  constexpr char32_t kTagged = U'\u25a0', kUntagged = U'\u00b7';

  {
    StdioDoor door(board, fixture("enigma_door32.sys"));
    // The last entry of the listing is awaited, so the first entry's row has been sent before its
    // mark is examined.
    ASSERT_TRUE(door.shows("A text file")) << door.seen();
    EXPECT_TRUE(door.mark_of_a_zip_becomes(kUntagged));
    door.type(" ");  // tag the entry under the bar, the first
    EXPECT_TRUE(door.mark_of_a_zip_becomes(kTagged));
    door.type("q");
    EXPECT_EQ(door.end(), 0);
  }
  std::string log = board.read("quilmar.log");
  // The drop file announces a socket but gives no usable handle, so the session has to fall back
  // to the pipes and log why.
  EXPECT_NE(log.find("node 1 SysopQ: Line: standard input and output (DOOR32.SYS comm type 2 names handle -1, no open socket)"),
            std::string::npos) << log;
  EXPECT_NE(board.read("users/SYSOPQ.tag").find("A.ZIP"), std::string::npos);

  {
    // The same caller through the other drop file format: the tag set in the first session has to
    // be found again.
    StdioDoor door(board, fixture("enigma_door.sys"));
    ASSERT_TRUE(door.shows("A text file")) << door.seen();
    EXPECT_TRUE(door.mark_of_a_zip_becomes(kTagged));  // the tag made through DOOR32.SYS
    door.type(" ");
    EXPECT_TRUE(door.mark_of_a_zip_becomes(kUntagged));
    door.type("q");
    EXPECT_EQ(door.end(), 0);
  }
  EXPECT_EQ(board.read("users/SYSOPQ.tag"), "");
  // The caller's files go under SYSOPQ in both formats, so nothing may be stored under this other
  // name.
  EXPECT_FALSE(fs::exists(board.path("users/QUINN%20SYSOP.usr")));
  EXPECT_NE(board.read("quilmar.log").find(": Line: standard input and output (DOOR.SYS port COM1:)"), std::string::npos);
}

}  // namespace
