// The log: each line one write, whole even when eight nodes append long lines at once; an
// entry longer than the cap is cut (so that it, too, goes out in one write).
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <sstream>

#include "runtime/board/log_file.h"
#include "tests/testhost/test_host.h"

namespace {

TEST(LogFile, ALongEntryIsCutToTheCap) {
  testing_host::TempBoard board;
  runtime::LogFile log(board.path("q.log"), 3, "Jo");
  ASSERT_TRUE(log.write(0, std::string(10'000, 'x')));
  std::string text = board.read("q.log");
  EXPECT_EQ(text.size(), runtime::kLogLineMax);
  EXPECT_EQ(text.back(), '\n');
  EXPECT_EQ(text.find('\n'), text.size() - 1);
}

TEST(LogFile, EightNodesAppendingLinesOverTheCapAtOnceTearNone) {
  testing_host::TempBoard board;
  constexpr int kNodes = 8, kLines = 200;
  const std::string body(6'000, '.');  // more than a stdio buffer: two writes before
  std::vector<pid_t> writers;
  for (int node = 1; node <= kNodes; ++node) {
    pid_t pid = ::fork();
    if (pid == 0) {
      runtime::LogFile log(board.path("q.log"), node, "Caller" + std::to_string(node));
      for (int i = 0; i < kLines; ++i) log.write(0, std::string(1, static_cast<char>('A' + node)) + body);
      ::_exit(0);
    }
    writers.push_back(pid);
  }
  for (pid_t pid : writers) ::waitpid(pid, nullptr, 0);
  std::istringstream in(board.read("q.log"));
  int lines = 0;
  for (std::string line; std::getline(in, line); ++lines) {
    std::size_t colon = line.find(": ");
    ASSERT_NE(colon, std::string::npos) << "line " << lines;
    int node = line[colon + 2] - 'A';
    EXPECT_NE(line.find(" node " + std::to_string(node) + " Caller" + std::to_string(node) + ": "), std::string::npos)
        << "line " << lines;
    EXPECT_EQ(line.size(), runtime::kLogLineMax - 1) << "line " << lines;
    EXPECT_EQ(line.find_first_not_of('.', colon + 3), std::string::npos) << "line " << lines;
  }
  EXPECT_EQ(lines, kNodes * kLines);
}

}  // namespace
