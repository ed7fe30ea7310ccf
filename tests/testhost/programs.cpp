/*
 * Starts child programs with posix_spawn, waits for them and collects their output. Both starters
 * set up the child's descriptors and pass them to spawn(); the pid it returns goes to a
 * wait_program(), which takes -1 as well, so a failed start ends as status -1.
 */
#include "tests/testhost/programs.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <fstream>
#include <iterator>

namespace testing_host {

namespace {

// `args` is a reference because argv points into its strings. The actions are destroyed here,
// whether or not the start succeeds, so callers must not use them again.
pid_t spawn(std::vector<std::string>& args, posix_spawn_file_actions_t& actions) {
  std::vector<char*> argv;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  pid_t pid = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) != 0) pid = -1;
  posix_spawn_file_actions_destroy(&actions);
  return pid;
}

}  // namespace

std::string read_file(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

bool read_until(int fd, std::string& seen, std::string_view text, int timeout_ms) {
  auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeout_ms);
  // The whole of `seen` is searched, so text split over two reads is found, and text left from an
  // earlier call counts at once.
  while (seen.find(text) == std::string::npos && std::chrono::steady_clock::now() < until) {
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 25) <= 0) continue;
    char buffer[4096];
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n <= 0) break;
    seen.append(buffer, static_cast<std::size_t>(n));
  }
  return seen.find(text) != std::string::npos;
}

int wait_program(pid_t pid) {
  int status = 0;
  if (pid < 0 || ::waitpid(pid, &status, 0) < 0) return -1;
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

int wait_program(pid_t pid, int seconds) {
  // One look every 100 ms: 3 seconds make 30 turns.
  for (int tenths = 0; pid > 0 && tenths < seconds * 10; ++tenths) {
    int status = 0;
    if (::waitpid(pid, &status, WNOHANG) == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    ::usleep(100'000);
  }
  if (pid > 0) ::kill(pid, SIGKILL);
  // Reaps the killed child; a pid of -1 returns at once.
  wait_program(pid);
  return -1;
}

ProgramRun run_program(std::vector<std::string> args, const std::filesystem::path& scratch) {
  // Files cannot fill up and block the child as unread pipes would. A second run in the same
  // folder overwrites them.
  std::filesystem::path out = scratch / "stdout", err = scratch / "stderr";
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  posix_spawn_file_actions_addopen(&actions, 1, out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  posix_spawn_file_actions_addopen(&actions, 2, err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  int status = wait_program(spawn(args, actions));
  return {status, read_file(out), read_file(err)};
}

pid_t start_program(std::vector<std::string> args, int in_fd, int out_fd, const std::filesystem::path& folder) {
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The actions run in this order, so out_fd must not be 0: this step would replace it.
  posix_spawn_file_actions_adddup2(&actions, in_fd, 0);
  posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
  posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
  return spawn(args, actions);
}

}  // namespace testing_host
