// The whole road of a download: the real quilmar on a socket named by DOOR32.SYS, a caller
// who tags two files and presses "d", and lrzsz's rz receiving them.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "host/records.h"
#include "tests/testhost/programs.h"
#include "tests/testhost/test_host.h"
#include "tools/board/board_setup.h"

namespace {

namespace fs = std::filesystem;

// Runs quilmar on one end of a socket pair and lends the other end first to the test, as the
// caller's keyboard and screen, then to rz. The listings, the tag file and the dropfile must be on
// disk before quilmar starts, and the browser must have drawn before the keys are sent. Results
// are compared only after both programs have exited, so that the received files, the tag file and
// the log are final.
TEST(DownloadEndToEnd, TwoTaggedFilesArriveThroughRzAndARefusedOneIsLogged) {
  testing_host::TempBoard board;
  std::string zip = testing_host::random_bytes(40'000, 3);
  board.write("c/files/uploads/A.ZIP", zip);
  board.write("c/files/uploads/b.txt", "text file\r\n");
  board.write("c/files/uploads/FILES.BBS", "A.ZIP        [03] A zip file\r\nB.TXT        [01] A text file\r\n");
  board.write("c/files/sysop/SECRET.ZIP", "secret");
  board.write("c/files/sysop/FILES.BBS", "SECRET.ZIP   Sysop's\r\n");
  std::string error;
  ASSERT_EQ(tools::add_area(board.dir(), {"Sysop only", "C:\\FILES\\SYSOP\\", {}, 1, 100, false}, error), 2);
  host::TaggedFile earlier{};  // tagged back when the caller could still use area 2
  std::strcpy(earlier.name, "SECRET.ZIP");
  host::set_tagged_area(earlier, 2);
  // The tag file is the raw bytes of its records, so one struct written as it stands makes a list
  // of one.
  board.write("users/jo.tag", std::string(reinterpret_cast<const char*>(&earlier), sizeof earlier));
  fs::create_directories(board.path("received"));

  int line[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, line), 0);
  ::fcntl(line[0], F_SETFD, FD_CLOEXEC);
  // The second line is the descriptor number itself. It stays valid in quilmar because line[1] is
  // left without FD_CLOEXEC, while line[0], which is the caller's end, has it.
  board.write("door32.sys", "2\r\n" + std::to_string(line[1]) + "\r\n38400\r\nTest BBS\r\n1\r\nJo\r\nJo\r\n10\r\n60\r\n1\r\n1\r\n");
  pid_t quilmar = testing_host::start_program({QUILMAR_BIN, "--board", board.dir().string(), "--dropfile", board.path("door32.sys").string(), "1"},
                        ::open("/dev/null", O_RDONLY), ::open("/dev/null", O_WRONLY), board.dir());
  ::close(line[1]);
  ASSERT_GT(quilmar, 0);

  std::string seen;
  ASSERT_TRUE(testing_host::read_until(line[0], seen, "A text file")) << seen;
  ASSERT_EQ(::write(line[0], "  d", 3), 3);  // tag the first entry, then the second, download
  pid_t rz = testing_host::start_program({"rz", "-b", "-y"}, line[0], line[0], board.path("received"));
  EXPECT_EQ(testing_host::wait_program(rz), 0);
  ::close(line[0]);
  EXPECT_EQ(testing_host::wait_program(quilmar), 0);

  EXPECT_EQ(board.read("received/A.ZIP"), zip);
  EXPECT_EQ(board.read("received/b.txt"), "text file\r\n");
  // The two files sent are gone from the list, and the refused one stays tagged, byte for byte as
  // before.
  EXPECT_EQ(board.read("users/jo.tag"), std::string(reinterpret_cast<const char*>(&earlier), sizeof earlier));
  std::string log = board.read("quilmar.log");
  EXPECT_NE(log.find("Sent A.ZIP (area 1), 40000 bytes"), std::string::npos) << log;
  // The log uses the listing's spelling, while the file arrives as b.txt, its name on disk. The
  // size is 9 characters plus CR LF, 11 bytes.
  EXPECT_NE(log.find("Sent B.TXT (area 1), 11 bytes"), std::string::npos);
  EXPECT_NE(log.find("Download refused: SECRET.ZIP (area 2): no access to the area"), std::string::npos);
}

}  // namespace
