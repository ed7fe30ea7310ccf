/*
 * Runs whole downloads, from the tagging of files in a module to the row that tells the caller
 * what arrived. For a remote caller the session holds one end of a socket pair and a real rz the
 * other, so sz and rz must be installed. At the console the files are copied into the board's
 * downloads folder instead, which the test of the time question uses to see what was sent. Files
 * that were sent leave the tag list; failed and refused ones stay on it.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>
#include <thread>

#include "host/data.h"
#include "runtime/download/download.h"
#include "tests/testhost/programs.h"
#include "tests/testhost/test_host.h"
#include "tools/board/board_setup.h"

namespace {

namespace fs = std::filesystem;

// A module is a plain function that returns an int, so it leaves its tag list here for the test to
// read after the run.
std::vector<host::TaggedFile> left_tagged;

host::TaggedFile tag(const char* name, int area) {
  host::TaggedFile t{};
  // An 8.3 name has up to 12 characters, and strncpy adds no terminator after the twelfth; the
  // zeroed record provides it.
  std::strncpy(t.name, name, 12);
  host::set_tagged_area(t, static_cast<std::uint16_t>(area));
  return t;
}

// A remote caller's session on `line`.
runtime::SessionSetup caller_setup(const runtime::Board& board, const runtime::ModuleTable& modules,
                                   runtime::Clock& clock, runtime::Line& line) {
  // The setup keeps only addresses, so board, modules, clock and line must outlive the session
  // built from it.
  runtime::SessionSetup setup;
  setup.board = &board;
  setup.modules = &modules;
  setup.clock = &clock;
  setup.line = &line;
  setup.user_name = "Caller";
  return setup;
}

// The names differ in case from the files on disk, a.bin and B.TXT, so the download has to find
// them whatever their case. SECRET.ZIP lies in area 2, which the remote and console tests set up
// as closed to the caller.
int tag_and_download(int, char**) {
  host::tag_list_add(tag("A.BIN", 1));
  host::tag_list_add(tag("b.txt", 1));
  host::tag_list_add(tag("SECRET.ZIP", 2));
  host::run_menu_function(host::kMenuDownload, "*");
  // Makes room for the largest possible list first, then cuts it to the count that tag_list_get
  // returns.
  left_tagged.resize(host::kMaxTaggedFiles);
  left_tagged.resize(static_cast<std::size_t>(host::tag_list_get(left_tagged.data(), host::kMaxTaggedFiles)));
  return 0;
}

// The receiver already holds B.TXT and, without -y, refuses it: that send fails.
TEST(Download, TaggedFilesGoThroughSzToRzAndOnlyTheSentAreUntagged) {
  ::signal(SIGPIPE, SIG_IGN);  // as the door does: the row after the transfer meets a closed line
  testing_host::TempBoard board;
  // Random bytes check that binary data crosses the line unchanged. The log line below must name
  // the same 70000 bytes.
  std::string random = testing_host::random_bytes(70'000, 7);
  board.write("c/files/uploads/a.bin", random);
  board.write("c/files/uploads/B.TXT", "hello\r\n");
  board.write("c/files/secret/SECRET.ZIP", "x");
  std::string error;
  // add_area returns the number of the new area. It has to be 2, as that is the number in the
  // module's tag for SECRET.ZIP.
  ASSERT_EQ(tools::add_area(board.dir(), {"Sysop only", "C:\\FILES\\SECRET\\", {}, 1, 100, false}, error), 2);
  fs::create_directories(board.path("received"));
  board.write("received/B.TXT", "kept");

  int sockets[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
  // rz has the far end as both input and output. Our own copy is closed right after, so that the
  // line closes when rz exits; kept open, it would hide that from the session.
  pid_t receiver = testing_host::start_program({"rz", "-b"}, sockets[1], sockets[1], board.path("received"));
  ::close(sockets[1]);
  ASSERT_GT(receiver, 0);
  {
    runtime::Board loaded = board.load();
    runtime::ModuleTable modules;
    modules.add("DL", tag_and_download);
    runtime::RealClock clock;
    runtime::FdLine line(sockets[0], sockets[0]);
    runtime::Session session(caller_setup(loaded, modules, clock, line));
    try {
      session.run_module("DL", {});
    } catch (const runtime::SessionEnded&) {
      // rz has gone: the row after the transfer found the line closed
    }
  }
  ::close(sockets[0]);
  // Only when rz has exited are the received files complete enough to compare.
  testing_host::wait_program(receiver);

  EXPECT_EQ(board.read("received/a.bin"), random);
  EXPECT_EQ(board.read("received/B.TXT"), "kept");
  EXPECT_FALSE(fs::exists(board.path("received/SECRET.ZIP")));
  // Three were tagged and A.BIN was sent, so the failed b.txt and the refused SECRET.ZIP remain,
  // in the order they were tagged.
  ASSERT_EQ(left_tagged.size(), 2u);
  EXPECT_STREQ(left_tagged[0].name, "b.txt");
  EXPECT_STREQ(left_tagged[1].name, "SECRET.ZIP");
  std::string log = board.read("quilmar.log");
  // The log has the name as tagged, while the received file has the name on disk, a.bin.
  EXPECT_NE(log.find("Sent A.BIN (area 1), 70000 bytes"), std::string::npos) << log;
  EXPECT_NE(log.find("Download failed: b.txt (area 1)"), std::string::npos) << log;
  EXPECT_NE(log.find("Download refused: SECRET.ZIP (area 2): no access to the area"), std::string::npos);
}

// rz refuses a file it has already (it runs without -y): sz reports it skipped.
TEST(Download, ARowTellsWhichOfTheTaggedFilesArrived) {
  ::signal(SIGPIPE, SIG_IGN);
  testing_host::TempBoard board;
  board.write("c/files/uploads/a.bin", "first");
  board.write("c/files/uploads/B.TXT", "second");
  board.write("c/files/uploads/C.ZIP", "third");
  fs::create_directories(board.path("received"));
  board.write("received/B.TXT", "kept");

  int sockets[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
  // Unlike in the test above, sockets[1] stays open here: after rz exits, the test itself plays
  // the caller on it.
  pid_t receiver = testing_host::start_program({"rz", "-b"}, sockets[1], sockets[1], board.path("received"));
  ASSERT_GT(receiver, 0);
  runtime::Board loaded = board.load();
  runtime::ModuleTable modules;
  modules.add("DL", [](int, char**) {
    for (const char* name : {"A.BIN", "B.TXT", "C.ZIP"}) host::tag_list_add(tag(name, 1));
    host::run_menu_function(host::kMenuDownload, "*");
    return 0;
  });
  runtime::RealClock clock;
  runtime::FdLine line(sockets[0], sockets[0]);
  // The session needs its own thread, because it waits for a key that this thread sends only after
  // it has read the row.
  std::thread caller([&] {
    runtime::Session session(caller_setup(loaded, modules, clock, line));
    session.run_module("DL", {});
  });
  // rz must be gone before the test reads from the socket, or the two would take bytes from each
  // other.
  EXPECT_EQ(testing_host::wait_program(receiver), 0);
  std::string seen;
  bool shown = testing_host::read_until(sockets[1], seen, "B.TXT ");  // what the door sent after the transfer
  ASSERT_EQ(::write(sockets[1], "x", 1), 1);  // the key that ends the row's wait
  caller.join();
  ::close(sockets[0]);
  ::close(sockets[1]);

  // Checked only now, after the join: a failed ASSERT returns from the test, and destroying a
  // thread that is still joinable ends the whole program.
  ASSERT_TRUE(shown) << seen;
  // A.BIN and C.ZIP make the two. C.ZIP comes after the skipped file, so one skip does not end the
  // batch.
  EXPECT_NE(seen.find("\x1b[24;1H\x1b[K\x1b[0;1;37;44m 2 von 3 Dateien angekommen. Nicht: B.TXT \x1b[0m"),
            std::string::npos);
  EXPECT_EQ(board.read("received/B.TXT"), "kept");
  EXPECT_EQ(board.read("received/C.ZIP"), "third");
}

TEST(Download, SzMessagesTellWhichFilesArrived) {
  // The sizes matter: the closing "Bytes Sent" count of a file that arrived equals its size, 100,
  // 6 or 0. A line such as "10/    100" is only progress and proves nothing.
  std::vector<runtime::DownloadFile> files{{{}, "/f/a.bin", 100}, {{}, "/f/b.txt", 6}, {{}, "/f/c", 0}};
  struct Case {
    const char* messages;
    std::vector<bool> sent;
  };
  const Case cases[] = {
      {"Sending: a.bin\n\rBytes Sent:     10/    100   BPS:1 ETA 00:00  \rBytes Sent:    100   BPS:9   \n"
       "Sending: b.txt\nsz: skipped: /f/b.txt\n"
       "Sending: c\n\rBytes Sent:      0   BPS:0   \n\r\nTransfer complete\n",
       {true, false, true}},
      {"Sending: a.bin\n\rBytes Sent:     10/    100   BPS:1 ETA 00:00  \r\nTransfer incomplete\n", {false, false, false}},
      {"sz: cannot open /f/a.bin: No such file\nSending: b.txt\n\rBytes Sent:      6   BPS:1  \n", {false, true, false}},
  };
  // In the third case a.bin never gets a "Sending" line, yet b.txt is credited correctly, so
  // results go by name and not by position. The empty file c counts as sent with 0 bytes in the
  // first case, but not in the others, where no message mentions it.
  for (const Case& c : cases) EXPECT_EQ(runtime::parse_sz_messages(c.messages, files), c.sent) << c.messages;
}

}  // namespace

namespace {

TEST(Download, AtTheConsoleTheFilesAreCopiedIntoTheDownloadFolder) {
  testing_host::TestHost t;
  // Without a remote caller no sz or rz takes part, and the files end up in the downloads folder.
  t.remote = false;
  t.board.write("c/files/uploads/a.bin", "local copy");
  t.board.write("c/files/uploads/B.TXT", "second");
  t.board.write("c/files/secret/SECRET.ZIP", "x");
  std::string error;
  ASSERT_EQ(tools::add_area(t.board.dir(), {"Sysop only", "C:\\FILES\\SECRET\\", {}, 1, 100, false}, error), 2);
  t.modules.add("DL", tag_and_download);
  t.run("DL");
  EXPECT_EQ(t.board.read("downloads/a.bin"), "local copy");
  EXPECT_EQ(t.board.read("downloads/B.TXT"), "second");
  EXPECT_FALSE(std::filesystem::exists(t.board.path("downloads/SECRET.ZIP")));
  // No copy of B.TXT is in the way here, so it arrives as well and only the refused file stays
  // tagged.
  ASSERT_EQ(left_tagged.size(), 1u);
  EXPECT_STREQ(left_tagged[0].name, "SECRET.ZIP");
}

TEST(Download, FilesThatOutlastTheCallersTimeAreSentOnlyWhenTheCallerSaysSo) {
  struct Case {
    const char* answer;
    bool english;
    const char* question;
    bool sent;
  };
  // Three files of 20,000 bytes are 60,000 bytes. At 2400 bps, with ten bits on the line for a
  // byte, they take 250 seconds, a little over 4 minutes, shown as 5. The 150,000 ms left are 2.5
  // minutes, shown as 2. The German text is split after \x81 because the b of the next word would
  // be read as another hex digit.
  const Case cases[] = {
      {"n", true, " 3 files need about 5 min at 2400 bps, 2 min are left. Send? (y/n) ", false},
      {"y", true, " 3 files need about 5 min at 2400 bps, 2 min are left. Send? (y/n) ", true},
      {"j", false, " 3 Dateien: etwa 5 Min. bei 2400 bps, 2 Min. \x81" "brig. Senden? (j/n) ", true},
      {"\\r", false, " 3 Dateien: etwa 5 Min. bei 2400 bps, 2 Min. \x81" "brig. Senden? (j/n) ", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.answer);
    testing_host::TestHost t;
    if (c.english) {
      std::string ini = t.board.read("board.ini");
      // 13 is the length of "language = de". The board must come with that setting: if find fails,
      // replace throws.
      t.board.write("board.ini", ini.replace(ini.find("language = de"), 13, "language = en"));
    }
    t.remote = false;  // the console copies, so that what is sent shows
    t.line_speed = 2400;
    t.time_left_ms = 150'000;
    for (const char* name : {"a.bin", "B.TXT", "c.zip"}) t.board.write(std::string("c/files/uploads/") + name, std::string(20'000, 'x'));
    t.modules.add("DL", [](int, char**) {
      for (const char* name : {"A.BIN", "B.TXT", "C.ZIP"}) host::tag_list_add(tag(name, 1));
      host::run_menu_function(host::kMenuDownload, "*");
      return 0;
    });
    // The table spells Enter as a backslash and an r, so that the trace stays readable; here it
    // becomes the real key. Enter counts as no.
    std::uint16_t key = static_cast<std::uint16_t>(c.answer[0] == '\\' ? '\r' : c.answer[0]);
    // Set before the run, because t.run comes back only when the module has finished.
    t.press_local(key, 500);
    t.run("DL");
    EXPECT_NE(t.output().find(std::string("\x1b[24;1H\x1b[K\x1b[0;1;37;44m") + c.question), std::string::npos) << t.output();
    EXPECT_EQ(fs::exists(t.board.path("downloads/a.bin")), c.sent);
    // Sent, the files' row follows the question; declined, the question stays.
    std::string last_row = t.screen().row_text(24);
    // The row begins with a blank, so its text is found at position 1. When the caller declines,
    // it must not be there at all.
    EXPECT_EQ(last_row.find(c.english ? "All 3 files arrived." : "Alle 3 Dateien sind angekommen."), c.sent ? 1u : std::string::npos);
  }
}

TEST(Download, HeadlessRunsLogAndSendNothing) {
  testing_host::TestHost t;
  t.board.write("c/files/uploads/a.bin", "x");
  t.modules.add("DL", tag_and_download);
  t.run("DL");
  EXPECT_NE(t.log().find("no caller on the line, nothing sent"), std::string::npos) << t.log();
  // Nothing was sent, so nothing is untagged: even a.bin, which exists, is still on the list.
  EXPECT_EQ(left_tagged.size(), 3u);
}

}  // namespace
