// The modules running now, one frame each, the host's own at the bottom: each frame's key
// hooks, open files and directory searches go when its module ends, however it ends.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "host/files.h"
#include "host/terminal.h"
#include "runtime/dos/dos_file.h"
#include "runtime/session/board_files.h"
#include "runtime/session/caller_state.h"
#include "runtime/session/directory_searches.h"
#include "runtime/session/session_limits.h"
#include "runtime/session/session_setup.h"

namespace host {
struct HostFile {
  std::unique_ptr<runtime::DosFile> file;
};
}  // namespace host

namespace runtime {

/// Thrown by leave_module; the host catches it where it started the module.
struct ModuleLeave {};

class ModuleStack {
 public:
  struct Hook {
    int kind;
    host::KeyHook handler;
    void* data;
  };

  ModuleStack(const SessionSetup& setup, BoardFiles& files, SessionLimits& limits, CallerState& caller);

  /// Runs a module by name and returns when it ends; false when no module has the name.
  /// Throws SessionEnded when the session ends meanwhile.
  bool run(std::string_view name, const std::vector<std::string>& args);
  /// Ends every frame, the host's too: the session is over.
  void drop_all();

  /// The running module's hooks.
  const std::vector<Hook>& hooks() const { return frames_.back().hooks; }
  void install_hook(int kind, host::KeyHook handler, void* data);
  void remove_hook(int kind, host::KeyHook handler);

  host::HostFile* open_file(const char* path, const char* mode);
  /// 0, or -1 when the file is none of the session's or its last write failed.
  int close_file(host::HostFile* file);
  int find_first(const char* pattern, host::FindData* found, int attributes);
  int find_next(host::FindData* found);

 private:
  struct Frame {
    std::string name;
    std::vector<Hook> hooks;
    std::vector<std::unique_ptr<host::HostFile>> files;
    std::vector<std::uint32_t> searches;
  };

  void drop_frame(Frame& frame);
  std::int64_t now_ms() const { return setup_.clock->now_ms(); }

  const SessionSetup& setup_;
  BoardFiles& files_;
  SessionLimits& limits_;
  CallerState& caller_;
  DirectorySearches searches_;
  std::vector<Frame> frames_;
};

}  // namespace runtime
