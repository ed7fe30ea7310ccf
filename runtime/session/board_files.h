// The board's files as a session reaches them: DOS paths made native, the areas' records, the
// host's log, and one log line for each board file that turns out a folder or a device.
#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>

#include "host/records.h"
#include "runtime/board/area_records.h"
#include "runtime/board/log_file.h"
#include "runtime/dos/dos_file.h"
#include "runtime/session/session_setup.h"

namespace runtime {

class BoardFiles {
 public:
  explicit BoardFiles(const SessionSetup& setup);

  const Board& board() const { return *setup_.board; }
  /// Appends an entry to the host's log.
  void log(std::string_view text);
  /// The native path of a DOS path on the board's drives; nullopt when it names none.
  std::optional<std::filesystem::path> native_path(std::string_view path) const;
  /// Opens a DOS path with a C mode (see DosFile::open); null, logged when the path names a
  /// folder or a device, when it cannot.
  std::unique_ptr<DosFile> open(std::string_view path, std::string_view mode);
  /// Logs, once a session, a folder or a device found where a board file should be.
  void report_not_a_file(const std::filesystem::path& path);
  /// The record of a 1-based area number in system_dir's FILECFG.PRO.
  std::optional<host::FileAreaRecord> area_record(int area);

 private:
  std::unique_ptr<DosFile> open_native(const std::string& native, std::string_view mode);
  std::unique_ptr<DosFile> not_opened(const std::string& native);

  const SessionSetup& setup_;
  LogFile log_;
  AreaRecords areas_;
  std::set<std::string> reported_paths_;
};

}  // namespace runtime
