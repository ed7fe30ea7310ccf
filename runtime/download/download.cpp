/*
 * Works out which of a caller's tagged files may be sent, sends them by running an external
 * command over the line, and reads that command's messages to tell which got through.
 * plan_download sorts the tags into files to send and refusals with a reason, noting each file's
 * size, device and inode. recheck_download compares those identities with the disk again, and
 * parse_sz_messages compares the sizes with what the command reported. Results of a transfer or
 * copy are flags by position in the file list, so the list must keep its order until they are
 * read.
 */
#include "runtime/download/download.h"

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <map>
#include <regex>

#include "support/file_name.h"

extern char** environ;

namespace runtime {

namespace fs = std::filesystem;

namespace {

// Reads to the end of input; an error other than EINTR also ends it, and the text so far is
// returned.
std::string read_all(int fd) {
  std::string text;
  char buffer[4096];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return text;
    text.append(buffer, static_cast<std::size_t>(n));
  }
}

// Why the entry at `path` may not be sent, null when it is a regular file (lstat: a link is
// never followed, so nothing outside the folder is reached through it).
const char* refusal_of(const fs::path& path, struct stat& found) {
  if (::lstat(path.c_str(), &found) != 0) return errno == ENOENT ? "file not found" : "cannot be read";
  if (S_ISLNK(found.st_mode)) return "a link, not a file";
  if (!S_ISREG(found.st_mode)) return "not a regular file";
  return nullptr;
}

}  // namespace

DownloadPlan plan_download(const std::vector<host::TaggedFile>& tags, const AreaInfoLookup& areas,
                           const DriveMap& drives) {
  DownloadPlan plan;
  std::map<int, std::optional<fs::path>> folders;  // each area's folder, resolved once
  for (const host::TaggedFile& tag : tags) {
    // A name that fills the whole field has no closing NUL, so the field's size bounds the length.
    std::string name(tag.name, strnlen(tag.name, sizeof tag.name));
    int number = host::tagged_area(tag);
    auto area = areas(number);
    const char* reason = nullptr;
    fs::path path;
    struct stat found {};
    // The first failing test gives the reason; the null test must stay first because the later
    // ones read through area.
    if (!area) reason = "no such area";
    else if (!area->caller_may_use) reason = "no access to the area";
    else if (!support::folder_is_usable(area->file_dir.c_str())) reason = "the area has no folder";
    else if (!support::file_name_is_plain(name.c_str())) reason = "not a file name";
    if (!reason) {
      auto known = folders.find(number);
      if (known == folders.end()) known = folders.emplace(number, resolve_dos_path(area->file_dir, drives)).first;
      const std::optional<fs::path>& folder = known->second;
      if (!folder) reason = "the area has no folder";
      else reason = refusal_of(path = find_in_folder(*folder, name), found);
    }
    if (reason) {
      plan.refused.push_back({tag, reason});
      continue;
    }
    // A null reason means that refusal_of ran and its lstat filled found.
    plan.files.push_back({tag, path, static_cast<std::uintmax_t>(found.st_size), found.st_dev, found.st_ino});
  }
  return plan;
}

void recheck_download(DownloadPlan& plan) {
  std::erase_if(plan.files, [&](const DownloadFile& file) {
    struct stat now {};
    const char* reason = refusal_of(file.path, now);
    if (!reason && (now.st_dev != file.device || now.st_ino != file.inode)) reason = "replaced since it was found";
    // The file moves to the refusals, so its tag is still accounted for.
    if (reason) plan.refused.push_back({file.tag, reason});
    return reason != nullptr;
  });
}

// With a.zip of 100 bytes and b.zip of 200, the messages "Sending: b.zip" and then "Bytes Sent:
// 200 BPS" pass over a.zip, which stays false, and set b.zip to true.
std::vector<bool> parse_sz_messages(std::string_view messages, const std::vector<DownloadFile>& files) {
  std::vector<bool> sent(files.size(), false);
  static const std::regex kDone(R"(Bytes Sent:\s*(\d+)\s+BPS)");
  std::size_t next = 0;  // sz goes through the files in order, and names a file it sends
  for (std::size_t at = messages.find("Sending: "); at != std::string_view::npos;) {
    std::size_t end = messages.find("Sending: ", at + 1);
    std::string section(messages.substr(at, end == std::string_view::npos ? end : end - at));
    std::string name = section.substr(9, section.find('\n') - 9);
    while (next < files.size() && files[next].path.filename() != name) ++next;
    // A name that matches no remaining file uses up the list, so nothing after it can be marked as
    // sent.
    if (next >= files.size()) break;
    bool done = false;
    for (std::sregex_iterator m(section.begin(), section.end(), kDone), last; m != last; ++m) {
      // The last matching total in the section decides.
      done = std::stoull((*m)[1]) == files[next].size;
    }
    sent[next++] = done && section.find("skipped") == std::string::npos;
    at = end;
  }
  return sent;
}

std::optional<std::vector<bool>> send_files(const std::vector<std::string>& command,
                                            const std::vector<DownloadFile>& files, Line& line) {
  std::vector<std::string> args = command;
  for (const DownloadFile& file : files) args.push_back(file.path.string());
  // The pointers reach into the strings of args, so args must not grow or change from here on.
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  // Replaces any inherited LC_ALL, so that the messages keep the untranslated wording the parser
  // searches for.
  std::vector<std::string> env_strings{"LC_ALL=C"};
  for (char** e = environ; *e; ++e) {
    if (std::strncmp(*e, "LC_ALL=", 7) != 0) env_strings.emplace_back(*e);
  }
  std::vector<char*> envp;
  for (std::string& e : env_strings) envp.push_back(e.data());
  envp.push_back(nullptr);

  bool ran = false;
  std::string text;
  auto run = [&](int in_fd, int out_fd) {
    int messages[2];
    if (args.empty() || ::pipe2(messages, O_CLOEXEC) != 0) return;
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, in_fd, 0);
    posix_spawn_file_actions_adddup2(&actions, out_fd, 1);
    posix_spawn_file_actions_adddup2(&actions, messages[1], 2);
    pid_t pid;
    int spawned = ::posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    ::close(messages[1]);
    // Reading comes before waitpid, since a command blocked on a full pipe would never exit; the
    // parent's write end is closed first, or the end of input would never come.
    if (spawned == 0) text = read_all(messages[0]);
    ::close(messages[0]);
    if (spawned != 0) return;
    int status;
    while (::waitpid(pid, &status, 0) < 0 && errno == EINTR) {
    }
    // Means that the command was started and has ended; its exit status is not looked at, the
    // messages decide.
    ran = true;
  };
  if (!line.run_transfer(run)) return std::nullopt;
  if (!ran) return std::vector<bool>(files.size(), false);
  return parse_sz_messages(text, files);
}

void drop_receiver_leftovers(Line& line, Clock& clock, std::int64_t quiet_ms, std::int64_t limit_ms) {
  const std::int64_t start = clock.now_ms();
  std::int64_t quiet_since = start;
  auto in_time = [&] { return clock.now_ms() - start < limit_ms; };
  for (;;) {
    while (in_time() && line.read_byte()) quiet_since = clock.now_ms();
    std::int64_t now = clock.now_ms();
    if (!line.carrier() || now - quiet_since >= quiet_ms || !in_time()) break;
    WaitSource* source = &line;
    // Waits until the nearer deadline: with quiet_ms 500, limit_ms 3000 and the last byte at 2800,
    // that is min(3300, 3000) - 2800 = 200 ms.
    clock.wait(std::min(quiet_since + quiet_ms, start + limit_ms) - now, std::span(&source, 1));
  }
  while (line.has_input()) line.read_byte();  // held already: still the receiver's
}

std::vector<bool> copy_files(const std::vector<DownloadFile>& files, const fs::path& folder) {
  std::vector<bool> copied;
  std::error_code ec;
  fs::create_directories(folder, ec);
  for (const DownloadFile& file : files) {
    fs::path target = folder / file.path.filename();
    // A failed copy gives false for that file and the loop goes on; a folder that could not be
    // made shows up here too.
    copied.push_back(fs::copy_file(file.path, target, fs::copy_options::overwrite_existing, ec) && !ec);
  }
  return copied;
}

}  // namespace runtime
