// quilmar --local ends when its console goes away: input at its end, the terminal closed, or
// SIGHUP; each logged with its reason.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "tests/testhost/programs.h"
#include "tests/testhost/test_host.h"

namespace {

// The exit status, or -1 after killing a program that has not ended within a generous bound.
int end_of(pid_t pid) {
  int status = 0;
  // 2000 tries with 10 ms between them, about 20 seconds.
  for (int i = 0; i < 2000; ++i) {
    // With WNOHANG, waitpid gives 0 while the program still runs. Death by a signal also yields
    // -1, so an uncaught SIGHUP cannot pass for a normal end.
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  ::kill(pid, SIGKILL);
  ::waitpid(pid, &status, 0);
  return -1;
}

TEST(ConsoleEnd, InputAtItsEndEndsTheSession) {
  testing_host::TempBoard board;
  auto run = testing_host::run_program({QUILMAR_BIN, "--board", board.dir().string(), "--local"}, board.dir());
  EXPECT_EQ(run.status, 0);
  EXPECT_NE(board.read("quilmar.log").find("Session end: console closed\n"), std::string::npos) << board.read("quilmar.log");
}

TEST(ConsoleEnd, AClosedTerminalOrSighupEndsTheSession) {
  for (bool by_signal : {false, true}) {
    SCOPED_TRACE(by_signal ? "SIGHUP" : "terminal closed");
    // A new board for each pass, so the log searched below holds this session only.
    testing_host::TempBoard board;
    board.write("c/files/uploads/A.ZIP", "zip");
    board.write("c/files/uploads/FILES.BBS", "A.ZIP        [01] A zip file\r\n");
    int master = -1, slave = -1;
    ASSERT_EQ(::openpty(&master, &slave, nullptr, nullptr, nullptr), 0);
    ::fcntl(master, F_SETFD, FD_CLOEXEC);
    // The master was marked close-on-exec before this start; a copy inherited by the program would
    // keep the terminal open after the test closes its own.
    pid_t quilmar = testing_host::start_program({QUILMAR_BIN, "--board", board.dir().string(), "--local", "1"},
                                                slave, slave, board.dir());
    ::close(slave);
    std::string seen;
    // The listing on screen shows that the session is running before it is interrupted.
    ASSERT_TRUE(testing_host::read_until(master, seen, "A zip file")) << seen;
    if (by_signal) ::kill(quilmar, SIGHUP);
    else ::close(master);
    EXPECT_EQ(end_of(quilmar), 0);
    // Kept open until the program has ended, so that the signal is the only cause it can log.
    if (by_signal) ::close(master);
    std::string reason = by_signal ? "SIGHUP" : "console closed";
    EXPECT_NE(board.read("quilmar.log").find("Session end: " + reason + "\n"), std::string::npos) << board.read("quilmar.log");
  }
}

}  // namespace
