// Sending the caller's tagged files: each found through its area's folder, the caller's access
// checked again, then sent with the board's download command or copied at the console.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "host/records.h"
#include "runtime/dos/dos_path.h"
#include "runtime/io/clock.h"
#include "runtime/io/line.h"

namespace runtime {

struct DownloadFile {
  host::TaggedFile tag;
  std::filesystem::path path;  ///< absolute: the area's folder, then the name as on disk
  std::uintmax_t size;
  dev_t device = 0;            ///< the file as planned, checked again before it is sent
  ino_t inode = 0;
};

struct DownloadRefusal {
  host::TaggedFile tag;
  std::string reason;
};

struct DownloadPlan {
  std::vector<DownloadFile> files;
  std::vector<DownloadRefusal> refused;
};

/// What the download needs of an area; nullopt when the area cannot be read.
struct AreaInfo {
  std::string file_dir;  ///< as the area record holds it
  bool caller_may_use;
};
using AreaInfoLookup = std::function<std::optional<AreaInfo>(int area)>;

/// Sorts the tags into files to send and refusals (unknown area, no access, an area without a
/// folder, a name that is no plain file name, no such file, a link or anything but a regular
/// file). Each area's folder is resolved once; a name is looked up in it and never followed
/// out of it.
DownloadPlan plan_download(const std::vector<host::TaggedFile>& tags, const AreaInfoLookup& areas,
                           const DriveMap& drives);

/// Moves every planned file that is no longer the regular file planned (gone, swapped for a
/// link or another file) to the refusals. Called just before the transfer starts.
void recheck_download(DownloadPlan& plan);

/// Runs the download command (no shell, LC_ALL=C) with the files' paths as a transfer on the
/// line and reads its messages; returns for each file whether it was sent, nullopt when the
/// line has no caller.
std::optional<std::vector<bool>> send_files(const std::vector<std::string>& command,
                                            const std::vector<DownloadFile>& files, Line& line);

/// After a transfer the receiver may still be sending (its last frames, retries): reads and
/// drops it until the line has been quiet for `quiet_ms`, for `limit_ms` at most.
void drop_receiver_leftovers(Line& line, Clock& clock, std::int64_t quiet_ms = 300, std::int64_t limit_ms = 1000);

/// Which files lrzsz's sz reports as sent: a "Sending:" section that ends with all the file's
/// bytes and was not skipped. Its exit status alone does not tell.
std::vector<bool> parse_sz_messages(std::string_view messages, const std::vector<DownloadFile>& files);

/// The console's download: copies the files into a folder; returns which were copied.
std::vector<bool> copy_files(const std::vector<DownloadFile>& files, const std::filesystem::path& folder);

}  // namespace runtime
