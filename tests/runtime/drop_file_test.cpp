/*
 * Checks how a door learns from the host's drop file who is calling and over which line.
 * parse_drop_file tells DOOR32.SYS from DOOR.SYS by content and returns the caller's names in
 * order of preference, or nothing and a reason. settle_line then chooses between the named socket
 * and standard input and output, and load_drop_file delivers both results for a file on disk. The
 * choice depends on which descriptors are open at that moment, so those tests use real sockets.
 * The names go on to UserStore, which picks the one the caller's record is kept under.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <filesystem>

#include "runtime/board/drop_file.h"
#include "runtime/board/user_store.h"
#include "tests/testhost/programs.h"
#include "tests/testhost/test_host.h"

namespace {

namespace fs = std::filesystem;
using runtime::DropFile;
using Line = DropFile::Line;

TEST(DropFile, Door32AndDoorSysAreToldApartByContent) {
  std::string error;
  // The last two lines are the emulation, where 1 turns ansi on, and the node, 3. The handle 7 is
  // only parsed here, so it need not be open.
  auto door32 = runtime::parse_drop_file("2\r\n7\r\n38400\r\nMystic 1.12\r\n1\r\nJames Coyle\r\ng00r00\r\n255\r\n58\r\n1\r\n3\r\n", error);
  ASSERT_TRUE(door32) << error;
  EXPECT_EQ(door32->format, DropFile::Format::kDoor32);
  EXPECT_EQ(door32->comm_type, 2);
  EXPECT_EQ(door32->handle, 7);
  EXPECT_EQ(door32->baud, 38400);
  EXPECT_EQ(door32->names, (std::vector<std::string>{"g00r00", "James Coyle"}));
  EXPECT_EQ(door32->security_level, 255);
  EXPECT_EQ(door32->minutes_left, 58);
  EXPECT_EQ(door32->node, 3);
  EXPECT_TRUE(door32->ansi);

  std::string door_sys = "COM0:\n0\n8\n2\n19200\nY\nY\nY\nY\nJo Caller\nCity\n\n\n\n30\n5\n01/01/26\n3600\n60\n";
  auto sys = runtime::parse_drop_file(door_sys, error);
  ASSERT_TRUE(sys) << error;
  EXPECT_EQ(sys->format, DropFile::Format::kDoorSys);
  EXPECT_EQ(sys->comm_type, 0);
  EXPECT_EQ(sys->port, "COM0:");
  EXPECT_EQ(sys->names, (std::vector<std::string>{"Jo Caller"}));
  EXPECT_EQ(sys->node, 2);
  EXPECT_EQ(sys->security_level, 30);
  EXPECT_EQ(sys->minutes_left, 60);
  EXPECT_TRUE(sys->ansi);
}

TEST(DropFile, BrokenFilesAreRefusedWithAReason) {
  // In order: nothing, no known format, too few lines, a handle that is no number, both names
  // blank, a DOOR.SYS cut after two lines, and binary data. The last is passed as a C string, so
  // it ends at its first zero byte, after the 8-byte PNG signature.
  for (const char* text : {"", "hello\n", "2\n7\n", "2\nx\n1\n1\n1\nA\nB\n1\n1\n1\n1\n",
                           "0\n0\n0\nX\n1\n\n\n10\n10\n1\n1\n", "COM1:\n0\n", "\x89PNG\r\n\x1a\n\0\0\0\rIHDR"}) {
    std::string error;
    EXPECT_FALSE(runtime::parse_drop_file(text, error)) << text;
    EXPECT_FALSE(error.empty());
  }
}

// The record a caller is kept under: DOOR.SYS line 36 or DOOR32.SYS line 7 first, then the real
// name; Synchronet's chat handle, cut from the alias on line 10, comes second.
TEST(DropFile, TheAliasComesFirstThenTheRealName) {
  std::string head = "COM1:\n38400\n8\n1\n38400\nY\nY\nY\nY\n";
  std::string middle = "\nCity\n\n\n\n30\n5\n01/01/26\n3600\n60\nGR\n";
  std::string filler;
  for (int line = 21; line <= 35; ++line) filler += "x\n";
  struct Case {
    const char* what;
    std::string text;
    std::vector<std::string> names;
  } cases[] = {
      {"DOOR.SYS with an alias", head + "Quinn Sysop" + middle + filler + "SysopQ\n", {"SysopQ", "Quinn Sysop"}},
      {"DOOR.SYS of 20 lines", head + "Quinn Sysop" + middle, {"Quinn Sysop"}},
      {"DOOR.SYS with a blank alias", head + " Quinn Sysop " + middle + filler + "  \n", {"Quinn Sysop"}},
      {"Synchronet's cut handle", head + "Nightowl Quinn" + middle + filler + "Nightowl\n", {"Nightowl Quinn", "Nightowl"}},
      {"an 8-character alias that is no cut", head + "Nightowl" + middle + filler + "Nightowl\n", {"Nightowl"}},
      {"DOOR32.SYS with no alias", "2\n-1\n0\nBBS\n1\nQuinn Sysop\n\n10\n10\n1\n1\n", {"Quinn Sysop"}},
      {"DOOR32.SYS with no real name", "2\n-1\n0\nBBS\n1\n\nSysopQ\n10\n10\n1\n1\n", {"SysopQ"}},
  };
  for (const Case& c : cases) {
    std::string error;
    auto drop = runtime::parse_drop_file(c.text, error);
    ASSERT_TRUE(drop) << c.what << ": " << error;
    EXPECT_EQ(drop->names, c.names) << c.what;
  }
}

TEST(DropFile, AnUnsignedMinusOneHandleNamesNoDescriptor) {
  std::string error;
  auto drop = runtime::parse_drop_file("2\n4294967295\n0\nBBS\n1\nA\nB\n10\n10\n1\n1\n", error);
  ASSERT_TRUE(drop) << error;
  // 4294967295 is 2^32 - 1, which is what -1 looks like when a host prints it as an unsigned
  // 32-bit number.
  EXPECT_EQ(drop->handle, -1);
}

TEST(DropFile, TheCallerIsKeptUnderTheFirstNameThatHasARecord) {
  testing_host::TempBoard board;
  runtime::UserStore users(board.path("users"));
  std::vector<std::string> names{"SysopQ", "Quinn Sysop"};
  // With no record under either name, the first one is used.
  EXPECT_EQ(users.kept_name(names), "SysopQ");  // a new caller
  // The record's file name is the caller's name in lower case, with an underscore for the blank.
  // That the file is there decides; its 1024 bytes are all zero.
  board.write("users/quinn_sysop.usr", std::string(1024, '\0'));
  EXPECT_EQ(users.kept_name(names), "Quinn Sysop");  // kept under the real name before
  board.write("users/sysopq.usr", std::string(1024, '\0'));
  // Now both records exist, and the order of the names decides again.
  EXPECT_EQ(users.kept_name(names), "SysopQ");
}

// A socket pair's end placed at a descriptor number, and standard input away from any socket, for
// as long as it lives.
class DescriptorsAt {
 public:
  // dup2 closes whatever had the number socket_fd before, so it must be one the test program does
  // not use.
  explicit DescriptorsAt(int socket_fd) : socket_fd_(socket_fd) {
    ::socketpair(AF_UNIX, SOCK_STREAM, 0, pair_);
    ::dup2(pair_[0], socket_fd_);
    // Saved before it is replaced, so that the destructor can put the real standard input back for
    // the tests that follow.
    saved_stdin_ = ::dup(STDIN_FILENO);
    // /dev/null is an open descriptor but no socket, so standard input cannot be mistaken for the
    // caller's line.
    int null = ::open("/dev/null", O_RDONLY);
    ::dup2(null, STDIN_FILENO);
    ::close(null);
  }
  ~DescriptorsAt() {
    ::dup2(saved_stdin_, STDIN_FILENO);
    ::close(saved_stdin_);
    ::close(socket_fd_);
    ::close(pair_[0]);
    ::close(pair_[1]);
  }

 private:
  // A duplicate of pair_[0] under another number; each of the two has to be closed by itself.
  int socket_fd_;
  int pair_[2];
  int saved_stdin_;
};

TEST(DropFile, EveryHostsDropFileGivesItsCallerAndLine) {
  // Must exist before the files are loaded, because load_drop_file already settles the line.
  DescriptorsAt sockets(42);  // the handle in Talisman's file
  struct Row {
    const char* file;
    int node;
    const char* caller;
    int level;
    int minutes;
    Line line;
    int comm_type;
  } rows[] = {
      {"wwiv_door32.sys", 2, "SYSOPQ", 255, 59, Line::kStdio, 0},
      {"wwiv_door.sys", 2, "SYSOPQ", 255, 59, Line::kStdio, 1},
      {"synchronet_door32.sys", 4, "Nightowl Quinn", 50, 45, Line::kStdio, 0},
      {"synchronet_door.sys", 4, "Nightowl Quinn", 50, 45, Line::kStdio, 1},
      {"mystic_door32.sys", 3, "SysopQ", 255, 58, Line::kStdio, 2},
      {"mystic_door.sys", 3, "SysopQ", 255, 58, Line::kStdio, 1},
      {"talisman_door32.sys", 5, "SysopQ", 10, 60, Line::kSocket, 2},
      {"enigma_door32.sys", 1, "SysopQ", 100, 546, Line::kStdio, 2},
      {"enigma_door.sys", 1, "SysopQ", 100, 256, Line::kStdio, 1},
  };
  // Comm type 2 alone does not make a socket line: the Mystic and Enigma DOOR32.SYS rows have it
  // too and end on standard input and output. Only Talisman's handle, 42, is an open socket here.
  for (const Row& row : rows) {
    std::string error;
    auto drop = runtime::load_drop_file(fs::path(QUILMAR_DROP_FILES) / row.file, error);
    ASSERT_TRUE(drop) << error;
    EXPECT_EQ(drop->node, row.node) << row.file;
    ASSERT_FALSE(drop->names.empty());
    EXPECT_EQ(drop->names.front(), row.caller) << row.file;
    EXPECT_EQ(drop->security_level, row.level) << row.file;
    EXPECT_EQ(drop->minutes_left, row.minutes) << row.file;
    EXPECT_EQ(drop->line, row.line) << row.file << ": " << drop->line_reason;
    EXPECT_EQ(drop->comm_type, row.comm_type) << row.file;
    EXPECT_TRUE(drop->ansi) << row.file;
    if (row.line == Line::kSocket) {
      EXPECT_EQ(drop->handle, 42);
    }
  }
}

TEST(DropFile, OnlyAnOpenSocketIsTheLine) {
  int pair[2], pipe_fds[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, pair), 0);
  ASSERT_EQ(::pipe(pipe_fds), 0);
  struct Case {
    int comm_type;
    int handle;
    Line line;
    std::string reason;
  } cases[] = {
      {2, pair[0], Line::kSocket, "socket " + std::to_string(pair[0]) + " (DOOR32.SYS comm type 2)"},
      {1, pair[0], Line::kSocket, "socket " + std::to_string(pair[0]) + " (DOOR32.SYS comm type 1)"},
      {0, pair[0], Line::kStdio, "standard input and output (DOOR32.SYS comm type 0)"},
      {2, -1, Line::kStdio, "standard input and output (DOOR32.SYS comm type 2 names handle -1, no open socket)"},
      {2, pipe_fds[0], Line::kStdio, " names handle " + std::to_string(pipe_fds[0]) + ", no open socket)"},
      {2, 999, Line::kStdio, "standard input and output (DOOR32.SYS comm type 2 names handle 999, no open socket)"},
  };
  // With comm type 0 even a live socket is ignored. A pipe end is open but no socket, and 999 is
  // not open, so both fall back to standard input and output, and the reason names the handle.
  for (const Case& c : cases) {
    DropFile drop;
    drop.comm_type = c.comm_type;
    drop.handle = c.handle;
    runtime::settle_line(drop);
    EXPECT_EQ(drop.line, c.line) << c.comm_type << " " << c.handle;
    EXPECT_NE(drop.line_reason.find(c.reason), std::string::npos) << drop.line_reason;
  }
  for (int fd : {pair[0], pair[1], pipe_fds[0], pipe_fds[1]}) ::close(fd);
}

TEST(DropFile, AHostThatSaysNoAnsiIsHeard) {
  std::string error;
  std::string door32 = testing_host::read_file(fs::path(QUILMAR_DROP_FILES) / "wwiv_door32.sys");
  // rfind takes the match nearest the end, where the emulation 1 comes before the node 2; an
  // earlier line might also be a 1. Only the one digit is replaced.
  door32.replace(door32.rfind("1\n2\n"), 1, "0");  // emulation 0: ASCII
  auto ascii = runtime::parse_drop_file(door32, error);
  ASSERT_TRUE(ascii) << error;
  EXPECT_FALSE(ascii->ansi);

  std::string door_sys = testing_host::read_file(fs::path(QUILMAR_DROP_FILES) / "wwiv_door.sys");
  // The + 2 steps over the CR LF in front, so just the letters GR change and the line structure
  // stays whole.
  door_sys.replace(door_sys.find("\r\nGR\r\n") + 2, 2, "NG");
  auto ng = runtime::parse_drop_file(door_sys, error);
  ASSERT_TRUE(ng) << error;
  EXPECT_FALSE(ng->ansi);
}

}  // namespace
