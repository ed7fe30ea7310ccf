/*
 * Checks that a download command can be started by imitating the search a program launch makes: a
 * name with a slash is tested as a path, any other is tried in each PATH folder. Failures travel
 * as errno values until the end, where they become the message; an empty string means success.
 */
#include "runtime/download/download_program.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace runtime {

namespace {

std::string system_error(int error) {
  return std::string(std::strerror(error)) + " (errno " + std::to_string(error) + ")";
}

// 0 when `path` is a regular file this process may run, else the errno that says why not.
int run_error(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return errno;
  // Folders usually carry the execute bit too, so access() alone would accept one.
  if (!S_ISREG(st.st_mode)) return EACCES;
  return ::access(path.c_str(), X_OK) == 0 ? 0 : errno;
}

}  // namespace

std::string download_program_problem(const std::vector<std::string>& command) {
  if (command.empty() || command.front().empty()) return "download_command names no program";
  const std::string& program = command.front();
  if (program.find('/') != std::string::npos) {
    int error = run_error(program);
    return error ? program + ": " + system_error(error) : "";
  }
  const char* env = std::getenv("PATH");
  std::string_view folders = env ? env : "/usr/local/bin:/usr/bin:/bin";
  int first_error = ENOENT;
  for (;;) {
    // The last folder has no colon after it; min() turns npos into the remaining length, which
    // also ends the loop below.
    std::size_t end = std::min(folders.find(':'), folders.size());
    std::string folder(folders.substr(0, end));
    // An empty entry means the current folder: "/a::/b" tries /a, then ".", then /b.
    int error = run_error((folder.empty() ? "." : folder) + "/" + program);
    if (error == 0) return "";
    // A file that is there but unusable says more than its absence elsewhere: EACCES in the first
    // folder and ENOENT in the second reports "cannot be run".
    if (error != ENOENT && first_error == ENOENT) first_error = error;
    if (end == folders.size()) break;
    folders.remove_prefix(end + 1);
  }
  return program + ": " + (first_error == ENOENT ? "not found on PATH: " : "cannot be run: ") + system_error(first_error);
}

}  // namespace runtime
