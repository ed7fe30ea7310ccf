#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "host/data.h"
#include "runtime/download/download.h"
#include "tests/testhost/programs.h"
#include "tests/testhost/test_host.h"
#include "tools/board/board_setup.h"

namespace {

namespace fs = std::filesystem;

std::vector<host::TaggedFile> left_tagged;

host::TaggedFile tag(const char* name, int area) {
  host::TaggedFile t{};
  std::strncpy(t.name, name, 12);
  host::set_tagged_area(t, static_cast<std::uint16_t>(area));
  return t;
}

int tag_and_download(int, char**) {
  host::tag_list_add(tag("A.BIN", 1));
  host::tag_list_add(tag("b.txt", 1));
  host::tag_list_add(tag("SECRET.ZIP", 2));
  host::run_menu_function(host::kMenuDownload, "*");
  left_tagged.resize(host::kMaxTaggedFiles);
  left_tagged.resize(static_cast<std::size_t>(host::tag_list_get(left_tagged.data(), host::kMaxTaggedFiles)));
  return 0;
}

// The receiver already holds B.TXT and, without -y, refuses it: that send fails.
TEST(Download, TaggedFilesGoThroughSzToRzAndOnlyTheSentAreUntagged) {
  testing_host::TempBoard board;
  std::string random = testing_host::random_bytes(70'000, 7);
  board.write("c/files/uploads/a.bin", random);
  board.write("c/files/uploads/B.TXT", "hello\r\n");
  board.write("c/files/secret/SECRET.ZIP", "x");
  std::string error;
  ASSERT_EQ(tools::add_area(board.dir(), {"Sysop only", "C:\\FILES\\SECRET\\", {}, 1, 100, false}, error), 2);
  fs::create_directories(board.path("received"));
  board.write("received/B.TXT", "kept");

  int sockets[2];
  ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM, 0, sockets), 0);
  pid_t receiver = testing_host::start_program({"rz", "-b"}, sockets[1], sockets[1], board.path("received"));
  ::close(sockets[1]);
  ASSERT_GT(receiver, 0);
  {
    runtime::Board loaded = board.load();
    runtime::ModuleTable modules;
    modules.add("DL", tag_and_download);
    runtime::RealClock clock;
    runtime::FdLine line(sockets[0], sockets[0]);
    runtime::SessionSetup setup;
    setup.board = &loaded;
    setup.modules = &modules;
    setup.clock = &clock;
    setup.line = &line;
    setup.user_name = "Caller";
    runtime::Session session(std::move(setup));
    session.run_module("DL", {});
  }
  ::close(sockets[0]);
  testing_host::wait_program(receiver);

  EXPECT_EQ(board.read("received/a.bin"), random);
  EXPECT_EQ(board.read("received/B.TXT"), "kept");
  EXPECT_FALSE(fs::exists(board.path("received/SECRET.ZIP")));
  ASSERT_EQ(left_tagged.size(), 2u);
  EXPECT_STREQ(left_tagged[0].name, "b.txt");
  EXPECT_STREQ(left_tagged[1].name, "SECRET.ZIP");
  std::string log = board.read("quilmar.log");
  EXPECT_NE(log.find("Sent A.BIN (area 1), 70000 bytes"), std::string::npos) << log;
  EXPECT_NE(log.find("Download failed: b.txt (area 1)"), std::string::npos) << log;
  EXPECT_NE(log.find("Download refused: SECRET.ZIP (area 2): no access to the area"), std::string::npos);
}

TEST(Download, SzMessagesTellWhichFilesArrived) {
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
  for (const Case& c : cases) EXPECT_EQ(runtime::parse_sz_messages(c.messages, files), c.sent) << c.messages;
}

}  // namespace

namespace {

TEST(Download, AtTheConsoleTheFilesAreCopiedIntoTheDownloadFolder) {
  testing_host::TestHost t;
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
  ASSERT_EQ(left_tagged.size(), 1u);
  EXPECT_STREQ(left_tagged[0].name, "SECRET.ZIP");
}

TEST(Download, HeadlessRunsLogAndSendNothing) {
  testing_host::TestHost t;
  t.board.write("c/files/uploads/a.bin", "x");
  t.modules.add("DL", tag_and_download);
  t.run("DL");
  EXPECT_NE(t.log().find("no caller on the line, nothing sent"), std::string::npos) << t.log();
  EXPECT_EQ(left_tagged.size(), 3u);
}

}  // namespace
