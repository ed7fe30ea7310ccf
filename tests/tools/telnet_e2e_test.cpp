// The real quilmar on a caller's telnet connection named by DOOR32.SYS, with a libtelnet
// client and lrzsz's rz behind it; and on a connection quilmar opens to its host.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <libtelnet.h>
#include <unistd.h>

#include "tests/testhost/programs.h"
#include "tests/testhost/pty_program.h"
#include "tests/testhost/telnet_client.h"
#include "tests/testhost/test_host.h"

namespace {

namespace fs = std::filesystem;

using namespace std::string_literals;

// Both size reports hold bytes that are also browser keys, "d" for download and "q" for quit, so a
// report that leaks into the key stream shows as an action. The s suffix is needed because the
// zero bytes would end a plain literal.
const std::string kNaws100x30 = "\xff\xfa\x1f\x00\x64\x00\x1e\xff\xf0"s;  // its 0x64 is "d"
const std::string kNaws113x30 = "\xff\xfa\x1f\x00\x71\x00\x1e\xff\xf0"s;  // its 0x71 is "q"
const std::string kNop = "\xff\xf1";
// The literal is split after \x18 because a hex escape takes every hex digit that follows, and
// "B08..." would be read into it.
const std::string kReceiverZfin = "**\x18" "B0800000000022d\r\x8a";
const std::string kOtherCommands = "\xff\xf9\xff\xf6\xff\xfd\x18\xff\xfb\x1f"s;  // GA, AYT, DO TTYPE, WILL NAWS

std::size_t count_of(const std::string& text, const std::string& part) {
  std::size_t n = 0;
  for (std::size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}

// Standard input and output are /dev/null, so the session has to run over the connection that the
// options name.
pid_t start_quilmar(const testing_host::TempBoard& board, std::vector<std::string> options) {
  std::vector<std::string> args{QUILMAR_BIN, "--board", board.dir().string()};
  args.insert(args.end(), options.begin(), options.end());
  return testing_host::start_program(args, ::open("/dev/null", O_RDONLY | O_CLOEXEC),
                                     ::open("/dev/null", O_WRONLY | O_CLOEXEC), board.dir());
}

// Runs one caller's whole session: search, tag two of three files, download them with rz, and
// quit. Telnet commands are mixed in at each stage, and afterwards the received bytes, the tags
// and the log are compared with what was sent.
TEST(TelnetEndToEnd, CommandsAreNoKeysAndTwoFilesOfFfBytesArriveWhole) {
  testing_host::TempBoard board;
  // Telnet doubles each 0xff data byte, so this file is the extreme case: 40,000 bytes become
  // 80,000 on the wire.
  std::string ones(40'000, '\xff');
  std::string mixed = testing_host::random_bytes(30'000, 11);
  for (std::size_t i = 0; i < mixed.size(); i += 2) mixed[i] = '\xff';
  // Plants the sequences telnet treats specially: CR NUL, CR LF, a pair of 0xff, and 0xff 0xf0,
  // which ends a subnegotiation. Eight bytes replace eight, so the size stays 30,000 as the log
  // check expects.
  mixed.replace(100, 8, "\r\0\r\n\xff\xff\xff\xf0"s);
  board.write("c/files/uploads/ONES.BIN", ones);
  board.write("c/files/uploads/MIXED.BIN", mixed);
  board.write("c/files/uploads/LAST.TXT", "not tagged\r\n");
  // Every description contains "Ones", so the search lists all three files, and LAST.TXT shows
  // that an untagged one is not sent.
  board.write("c/files/uploads/FILES.BBS",
              "ONES.BIN     [03] Ones throughout\r\nMIXED.BIN    [01] Ones between others\r\n"
              "LAST.TXT     [01] Ones by name only\r\n");
  fs::create_directories(board.path("received"));

  testing_host::LoopbackListener bbs;
  int client_fd = bbs.connect_client();
  int door_fd = bbs.accept_one();
  ASSERT_GE(door_fd, 0);
  // The second line is the descriptor's number, which means something to quilmar only because the
  // child inherits door_fd under that number. The parent may close its copy only after the start.
  board.write("door32.sys", "2\r\n" + std::to_string(door_fd) + "\r\n38400\r\nTest BBS\r\n1\r\nJo\r\nJo\r\n10\r\n60\r\n1\r\n1\r\n");
  pid_t quilmar = start_quilmar(board, {"--dropfile", board.path("door32.sys").string(), "S"});
  ::close(door_fd);
  ASSERT_GT(quilmar, 0);
  testing_host::TelnetClient caller(client_fd);

  ASSERT_TRUE(caller.wait_for("Suchbegriff:")) << caller.screen();
  for (auto offer : {std::pair{TELNET_WILL, TELNET_TELOPT_BINARY}, {TELNET_DO, TELNET_TELOPT_BINARY},
                     {TELNET_WILL, TELNET_TELOPT_ECHO}, {TELNET_WILL, TELNET_TELOPT_SGA}, {TELNET_DO, TELNET_TELOPT_SGA}}) {
    // Looks for each offer anywhere in what was negotiated; their order is not checked.
    EXPECT_NE(std::find(caller.negotiation().begin(), caller.negotiation().end(), offer), caller.negotiation().end())
        << offer.first << " " << offer.second;
  }
  // The window changes while the keyword is typed; Enter comes as CR NUL.
  caller.type("on");
  caller.send_raw(kNaws100x30 + kNop + kNaws113x30);
  // The s suffix keeps the NUL after CR; a plain literal would end before it.
  caller.type("es\r\0"s);
  // The heading repeats the keyword in capitals. Had the size bytes counted as typing, it would
  // read something like ONDQES and this wait would fail.
  ASSERT_TRUE(caller.wait_for("Begriff \x1b[1;36mONES \x1b[37m")) << caller.screen();
  ASSERT_TRUE(caller.wait_for("Ones by name only")) << caller.screen();
  // Lets the browser finish drawing, so that whatever appears after the clear below was caused by
  // the commands alone.
  caller.read_for(300);

  caller.screen().clear();
  // In the browser a leaked 0x64 would start a download and a leaked 0x71 would quit. AYT is
  // included because hosts commonly answer it with visible text, which would spoil the screen.
  caller.send_raw(kNaws100x30 + kNop + kNaws113x30 + kOtherCommands);
  caller.read_for(500);
  EXPECT_EQ(caller.screen(), "");
  EXPECT_EQ(board.read("quilmar.log").find("Download"), std::string::npos);

  caller.type(" ");  // tag the first two entries, commands between the keys
  caller.send_raw(kNop + kNaws113x30);
  caller.type(" ");
  caller.send_raw(kNop);
  // This "d" is a real key and must start the download, unlike the same byte inside the size
  // reports.
  caller.type("d");
  EXPECT_EQ(caller.receive({"rz", "-b", "-y"}, board.path("received")), 0);
  for (int i = 0; i < 3; ++i) {  // a receiver that missed the sender's "OO" repeats its ZFIN
    // The frame is mostly printable characters, which must not count as keys: any key would end
    // the summary awaited below.
    caller.type(kReceiverZfin);
    caller.read_for(100);
  }
  ASSERT_TRUE(caller.wait_for("Alle 2 Dateien sind angekommen.")) << caller.screen();
  caller.screen().clear();
  // Allows time for a second transfer to announce itself with "rz" and CR.
  caller.read_for(1500);
  EXPECT_EQ(caller.screen().find("rz\r"), std::string::npos) << "a second download started";
  caller.type("xq");  // the first key ends the download's summary
  // The files, tags and log are read only after quilmar has exited, when it can write nothing
  // more.
  EXPECT_EQ(testing_host::wait_program(quilmar, 20), 0);

  // Compared inside EXPECT_TRUE because EXPECT_EQ would print both binary buffers on a mismatch.
  EXPECT_TRUE(board.read("received/ONES.BIN") == ones);
  EXPECT_TRUE(board.read("received/MIXED.BIN") == mixed);
  EXPECT_FALSE(fs::exists(board.path("received/LAST.TXT")));
  EXPECT_EQ(board.read("users/JO.tag"), "");
  std::string log = board.read("quilmar.log");
  // The total of two rules out a third transfer; the next two checks rule out one file being sent
  // twice.
  EXPECT_EQ(count_of(log, "Sent "), 2u) << log;
  EXPECT_EQ(count_of(log, "Sent ONES.BIN (area 1), 40000 bytes"), 1u) << log;
  EXPECT_EQ(count_of(log, "Sent MIXED.BIN (area 1), 30000 bytes"), 1u) << log;
}

TEST(ConnectEndToEnd, QuilmarConnectsToItsHostAndTheBytesFlowAsTheyAre) {
  // Covers both forms of the argument, a bare port such as "5000" and "localhost:5000". Each round
  // has a new board, so tags from the first cannot satisfy the second.
  for (std::string host : {"", "localhost:"}) {
    testing_host::TempBoard board;
    board.write("c/files/uploads/A.ZIP", "zip");
    board.write("c/files/uploads/FILES.BBS", "A.ZIP        [03] A zip file\r\nB.TXT        [01] A text file\r\n");
    testing_host::LoopbackListener listener;
    pid_t quilmar = start_quilmar(board, {"--user", "Jo", "--connect", host + std::to_string(listener.port()), "1"});
    ASSERT_GT(quilmar, 0);
    int line = listener.accept_one();
    ASSERT_GE(line, 0) << host;
    std::string seen;
    ASSERT_TRUE(testing_host::read_until(line, seen, "A text file")) << seen;
    EXPECT_EQ(seen.find('\xff'), std::string::npos) << "no telnet on a clean line";
    // Space tags the first entry and q leaves; the tag must then be in the caller's tag file.
    ASSERT_EQ(::write(line, " q", 2), 2);
    EXPECT_EQ(testing_host::wait_program(quilmar, 20), 0);
    ::close(line);
    // The stored name is compared with its terminating NUL, six bytes in all, so a longer name
    // starting with A.ZIP would fail.
    EXPECT_EQ(board.read("users/JO.tag").substr(0, 6), "A.ZIP"s + '\0');
  }
}

TEST(ConnectEndToEnd, AHostThatDoesNotAnswerStopsQuilmarWithAMessage) {
  testing_host::TempBoard board;
  int port;
  {
    // The listener lives only long enough to obtain a port number; the inner scope closes it
    // before quilmar tries to connect.
    testing_host::LoopbackListener gone;
    port = gone.port();
  }
  auto run = testing_host::run_program({QUILMAR_BIN, "--board", board.dir().string(), "--connect", "127.0.0.1:" + std::to_string(port)},
                                       board.dir());
  EXPECT_EQ(run.status, 1);
  EXPECT_NE(run.err.find("cannot connect to 127.0.0.1:" + std::to_string(port)), std::string::npos) << run.err;
  EXPECT_NE(board.read("quilmar.log").find("cannot connect"), std::string::npos);
}

TEST(ConnectEndToEnd, BadLineOptionsAreRefused) {
  testing_host::TempBoard board;
  // The cases are port 0, a missing port, an IPv6 address without brackets, a port above 65535,
  // and options that cannot be combined. Each needs at least two entries, because the failure
  // message prints the first two.
  const std::vector<std::vector<std::string>> cases{
      {"--connect", "0"}, {"--connect", "localhost:"}, {"--connect", "::1:23"}, {"--connect", "70000"},
      {"--telnet", "--raw"}, {"--connect", "23", "--local"}, {"--connect", "23", "--keys", "q"}};
  for (const auto& options : cases) {
    std::vector<std::string> args{QUILMAR_BIN, "--board", board.dir().string()};
    args.insert(args.end(), options.begin(), options.end());
    // Status 2 marks refused options, apart from the 1 of a connection that failed.
    EXPECT_EQ(testing_host::run_program(args, board.dir()).status, 2) << options[0] << " " << options[1];
  }
}

}  // namespace

namespace {

// Debian's telnet on a terminal, as the caller's own: the host asks for the window size (as
// a BBS does before it runs a door), and the caller resizes the window in a line input and in
// the browser.
TEST(TelnetEndToEnd, DebiansTelnetResizingTheWindowChangesNothing) {
  testing_host::TempBoard board;
  board.write("c/files/uploads/FILES.BBS", "ONES.BIN     [03] Ones throughout\r\nLAST.TXT     [01] Ones by name only\r\n");
  testing_host::LoopbackListener bbs;
  testing_host::PtyProgram caller({"telnet", "-8", "-E", "-c", "127.0.0.1", std::to_string(bbs.port())},
                                  {{"TERM", "ansi"}});
  caller.resize(80, 24);
  int door_fd = bbs.accept_one();
  ASSERT_GE(door_fd, 0);
  // Sent before quilmar starts, so the client already reports every resize when the door takes
  // over the line.
  ASSERT_EQ(::write(door_fd, "\xff\xfd\x1f", 3), 3);  // DO NAWS
  board.write("door32.sys", "2\r\n" + std::to_string(door_fd) + "\r\n38400\r\nTest BBS\r\n1\r\nJo\r\nJo\r\n10\r\n60\r\n1\r\n1\r\n");
  pid_t quilmar = start_quilmar(board, {"--dropfile", board.path("door32.sys").string(), "S"});
  ::close(door_fd);
  ASSERT_GT(quilmar, 0);

  ASSERT_TRUE(caller.wait_for("Suchbegriff:")) << caller.seen();
  caller.type("on");
  // Widths 100 and 113 put the bytes of "d" and "q" into the client's own size reports, in the
  // middle of the keyword.
  caller.resize(100, 30);
  caller.resize(113, 30);
  caller.type("es\r");
  ASSERT_TRUE(caller.wait_for("Begriff \x1b[1;36mONES \x1b[37m")) << caller.seen();
  ASSERT_TRUE(caller.wait_for("Ones by name only")) << caller.seen();
  caller.resize(100, 30);
  caller.resize(113, 30);
  // The wait is meant to run out: 700 ms without the start of a transfer is the pass.
  EXPECT_FALSE(caller.wait_for("rz\r", 700)) << "a download started";
  caller.type("q");
  EXPECT_EQ(testing_host::wait_program(quilmar, 20), 0);
  std::string log = board.read("quilmar.log");
  EXPECT_EQ(log.find("Download"), std::string::npos) << log;
  EXPECT_EQ(board.read("users/JO.tag"), "");
}

}  // namespace

// inetd and a systemd socket unit hand the accepted connection over as standard input and
// output; with no BBS in between, --telnet makes quilmar speak telnet there.
TEST(TelnetEndToEnd, StandAloneOnStandardInputAndOutputWithTelnet) {
  testing_host::TempBoard board;
  board.write("c/files/uploads/A.ZIP", "zip");
  board.write("c/files/uploads/FILES.BBS", "A.ZIP        [03] A zip file\r\nB.TXT        [01] A text file\r\n");
  testing_host::LoopbackListener inetd;
  int client_fd = inetd.connect_client();
  int accepted = inetd.accept_one();
  ASSERT_GE(accepted, 0);
  // The accepted socket serves as both standard input and output, and no drop file is given, so
  // the caller's name comes from --user.
  pid_t quilmar = testing_host::start_program(
      {QUILMAR_BIN, "--board", board.dir().string(), "--telnet", "--user", "Guest", "1"}, accepted, accepted, board.dir());
  ::close(accepted);
  ASSERT_GT(quilmar, 0);
  testing_host::TelnetClient caller(client_fd);
  ASSERT_TRUE(caller.wait_for("A text file")) << caller.screen();
  EXPECT_NE(std::find(caller.negotiation().begin(), caller.negotiation().end(),
                      std::pair{TELNET_WILL, TELNET_TELOPT_ECHO}),
            caller.negotiation().end());
  caller.read_for(200);
  caller.screen().clear();
  caller.send_raw(kNaws100x30 + kNop + kNaws113x30);
  caller.read_for(300);
  // As in the browser test above, size reports must draw nothing and act as no key.
  EXPECT_EQ(caller.screen(), "");
  caller.type(" q");
  EXPECT_EQ(testing_host::wait_program(quilmar, 20), 0);
  EXPECT_EQ(board.read("users/GUEST.tag").substr(0, 6), "A.ZIP"s + '\0');
}
