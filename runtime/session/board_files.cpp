#include "runtime/session/board_files.h"

#include <cstdio>

#include "host/data.h"
#include "runtime/board/board_usable.h"

namespace runtime {

BoardFiles::BoardFiles(const SessionSetup& setup)
    : setup_(setup), log_(setup.board->log_path, setup.node, setup.user_name) {}

void BoardFiles::log(std::string_view text) { log_.write(setup_.clock->now_ms(), text); }

std::optional<std::filesystem::path> BoardFiles::native_path(std::string_view path) const {
  return resolve_dos_path(path, setup_.board->drives);
}

std::unique_ptr<DosFile> BoardFiles::open(std::string_view path, std::string_view mode) {
  std::optional<DosPathLookup> lookup = DosPathLookup::start(path, setup_.board->drives);
  if (!lookup) return nullptr;
  if (DosFile::opens_existing(mode) && lookup->on_trust()) {
    // Opening a file that must be there checks the guess at no cost of its own.
    if (auto file = DosFile::open(lookup->guess().c_str(), mode)) return file;
    std::string native = lookup->looked_up();
    return native == lookup->guess() ? not_opened(native) : open_native(native, mode);
  }
  // A file that may be made must not be made beside an entry of another case.
  return open_native(lookup->resolved(), mode);
}

std::unique_ptr<DosFile> BoardFiles::open_native(const std::string& native, std::string_view mode) {
  auto file = DosFile::open(native.c_str(), mode);
  return file ? std::move(file) : not_opened(native);
}

std::unique_ptr<DosFile> BoardFiles::not_opened(const std::string& native) {
  report_not_a_file(native);
  return nullptr;
}

// A folder or a device where a board file should be is the sysop's to mend: said once a session.
void BoardFiles::report_not_a_file(const std::filesystem::path& path) {
  std::string problem = not_a_file_problem(path);
  if (!problem.empty() && reported_paths_.insert(path.string()).second) log("File " + path.string() + ": " + problem);
}

std::optional<host::FileAreaRecord> BoardFiles::area_record(int area) {
  char dos_path[sizeof host::system_dir + 16];
  std::snprintf(dos_path, sizeof dos_path, "%sFILECFG.PRO", host::system_dir);
  auto record = areas_.read(dos_path, [this](std::string_view path) { return native_path(path); }, area);
  if (!record) {
    if (auto native = native_path(dos_path)) report_not_a_file(*native);
  }
  return record;
}

}  // namespace runtime
