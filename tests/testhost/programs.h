// Running the real programs from a test: quilmar, quilmar-board, rz.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace testing_host {

struct ProgramRun {
  int status;       ///< exit status, -1 when it did not exit normally
  std::string out;  ///< standard output
  std::string err;  ///< standard error
};

/// Runs a program to its end with standard input from /dev/null; its output goes through
/// files in `scratch`.
ProgramRun run_program(std::vector<std::string> args, const std::filesystem::path& scratch);

/// Starts a program (found on PATH) in `folder` on the given descriptors, its errors thrown
/// away; -1 when it cannot start.
pid_t start_program(std::vector<std::string> args, int in_fd, int out_fd, const std::filesystem::path& folder);

/// Waits for a started program; its exit status, -1 when it did not exit normally.
int wait_program(pid_t pid);
/// Waits `seconds` at most, then kills the program: a test that went wrong fails, not hangs.
int wait_program(pid_t pid, int seconds);

/// Reads a running program's output from `fd` into `seen` until `text` has shown, the output
/// ends or `timeout_ms` pass; whether it showed.
bool read_until(int fd, std::string& seen, std::string_view text, int timeout_ms = 5000);

/// A whole file's bytes, empty when it cannot be read.
std::string read_file(const std::filesystem::path& path);

}  // namespace testing_host
