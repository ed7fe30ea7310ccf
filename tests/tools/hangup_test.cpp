// The host hangs up on a stdio door: SIGHUP, or SIGTERM, while the caller sits in the browser.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include "runtime/board/user_store.h"
#include "tests/testhost/programs.h"
#include "tests/testhost/test_host.h"

namespace {

// Starts quilmar on a pair of pipes, tags a file, sends the signal and then reads the board's
// files to see what survived. Each signal gets a board and a process of its own, so neither round
// can lean on the other's log or tags.
TEST(Hangup, SighupAndSigtermEndTheSessionAtOnceAndLoseNothing) {
  for (int sig : {SIGHUP, SIGTERM}) {
    const std::string name = sig == SIGHUP ? "SIGHUP" : "SIGTERM";
    SCOPED_TRACE(name);
    testing_host::TempBoard board;
    board.write("c/files/uploads/A.ZIP", "zip");
    board.write("c/files/uploads/FILES.BBS", "A.ZIP        [01] A zip file\r\n");
    int to_door[2], from_door[2];
    ASSERT_EQ(::pipe2(to_door, O_CLOEXEC), 0);
    ASSERT_EQ(::pipe2(from_door, O_CLOEXEC), 0);
    pid_t quilmar = testing_host::start_program({QUILMAR_BIN, "--board", board.dir().string(), "--user", "Jo", "1"},
                                                to_door[0], from_door[1], board.dir());
    ::close(to_door[0]);
    ::close(from_door[1]);
    ASSERT_GT(quilmar, 0);

    std::string seen;
    ASSERT_TRUE(testing_host::read_until(from_door[0], seen, "A zip file")) << seen;
    ASSERT_EQ(::write(to_door[1], " ", 1), 1);  // tag it
    // Seeing the count proves that the key was handled; a signal sent earlier could overtake it
    // and the tag check would fail by chance.
    ASSERT_TRUE(testing_host::read_until(from_door[0], seen, "  1 ")) << seen;  // the summary counts it
    ::kill(quilmar, sig);
    // The write end to_door[1] is still open here, so end of input cannot be what ended the
    // session.
    EXPECT_EQ(testing_host::wait_program(quilmar), 0);
    ::close(to_door[1]);
    ::close(from_door[0]);

    std::string log = board.read("quilmar.log");
    EXPECT_NE(log.find(" node 1 Jo: Session end: " + name + "\n"), std::string::npos) << log;
    runtime::UserStore users(board.path("users"));
    auto tags = users.load_tags("Jo");
    ASSERT_EQ(tags.size(), 1u);
    EXPECT_STREQ(tags[0].name, "A.ZIP");
    runtime::UserRecord record;
    EXPECT_TRUE(users.load("Jo", record));
  }
}

}  // namespace
