/*
 * Looks for what would stop a session on a board that has already loaded, and collects every
 * problem as a line of text instead of stopping at the first. Each check returns an empty string
 * when there is nothing to report, and the collectors drop those.
 */
#include "runtime/board/board_usable.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace runtime {

namespace fs = std::filesystem;

namespace {

std::string error_text(int error) { return std::strerror(error); }

std::string log_problem(const fs::path& log) {
  std::error_code ec;
  fs::path folder = log.parent_path();
  if (!fs::is_directory(folder, ec)) return "log = " + log.string() + ": its folder " + folder.string() + " does not exist";
  if (std::string problem = not_a_file_problem(log); !problem.empty()) return "log = " + log.string() + ": " + problem;
  // symlink_status does not follow links, so a link to a missing target counts as present and is
  // left to the open below, which reports it.
  if (!fs::exists(fs::symlink_status(log, ec))) {
    return ::access(folder.c_str(), W_OK | X_OK) == 0 ? "" : "log = " + log.string() + ": cannot be made: " + error_text(errno);
  }
  // Without O_CREAT the probe makes no file and writes nothing; O_NONBLOCK keeps the open from
  // waiting should a FIFO stand there.
  int fd = ::open(log.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return "log = " + log.string() + ": cannot be written: " + error_text(errno);
  ::close(fd);
  return {};
}

std::string folder_write_problem(const std::string& what, const fs::path& folder, const std::string& why) {
  if (::access(folder.c_str(), W_OK | X_OK) == 0) return {};
  return what + " " + folder.string() + ": cannot be written (" + error_text(errno) + "): " + why;
}

}  // namespace

std::string not_a_file_problem(const fs::path& path) {
  struct stat st {};
  // A failed stat counts as no problem, so a missing file passes.
  if (::stat(path.c_str(), &st) != 0 || S_ISREG(st.st_mode)) return {};
  if (S_ISDIR(st.st_mode)) return "a folder, not a file";
  return "not a regular file (a device, a FIFO or a socket)";
}

std::vector<std::string> board_write_problems(const Board& board) {
  std::vector<std::string> problems;
  auto add = [&](std::string problem) {
    if (!problem.empty()) problems.push_back(std::move(problem));
  };
  add(log_problem(board.log_path));
  add(folder_write_problem("users_dir", board.users_path, "callers' records and tags are kept there"));
  add(folder_write_problem("drive C", board.drives.drives['C' - 'A'], "the searches write their result listings there"));
  return problems;
}

std::vector<std::string> board_use_problems(const Board& board) {
  std::vector<std::string> problems = board_write_problems(board);
  for (const auto& [folder, name] : {std::pair{board.system_path, "FILECFG.PRO"}, {board.addon_path, "QUILMAR.INI"}}) {
    fs::path path = find_in_folder(folder, name);
    if (std::string problem = not_a_file_problem(path); !problem.empty()) problems.push_back(path.string() + ": " + problem);
  }
  return problems;
}

}  // namespace runtime
