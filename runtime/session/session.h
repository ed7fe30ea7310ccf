// One caller on one node: the state behind every host service while modules run.
#pragma once

#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "host/files.h"
#include "host/terminal.h"
#include "runtime/board/area_records.h"
#include "runtime/board/board.h"
#include "runtime/board/log_file.h"
#include "runtime/board/tag_list.h"
#include "runtime/board/user_store.h"
#include "runtime/dos/dir_search.h"
#include "runtime/dos/dos_file.h"
#include "runtime/download/download.h"
#include "runtime/io/clock.h"
#include "runtime/io/keyboard.h"
#include "runtime/io/line.h"
#include "runtime/screen/cp437.h"
#include "runtime/session/module_table.h"
#include "runtime/session/output_filter.h"

namespace host {
struct HostFile {
  std::unique_ptr<runtime::DosFile> file;
};
}  // namespace host

namespace runtime {

/// Thrown by leave_module; the host catches it where it started the module.
struct ModuleLeave {};
/// Thrown when the whole session must end (carrier lost or no key while the host waited,
/// time used up); every running module ends on its way out.
struct SessionEnded {};

struct SessionSetup {
  const Board* board = nullptr;
  const ModuleTable* modules = nullptr;
  Clock* clock = nullptr;
  Line* line = nullptr;           ///< output always goes here; input too when remote
  bool remote = true;             ///< false at the sysop's console (remote_line null)
  Keyboard* keyboard = nullptr;   ///< the local keyboard, if any
  std::string user_name = "Sysop";
  int node = 1;
  bool utf8 = false;              ///< the caller's terminal speaks UTF-8
  std::optional<std::int64_t> ends_at_ms;  ///< the caller's time runs out then
  std::optional<int> security_level;       ///< the BBS's word on the caller's level
  int line_speed = 0;                      ///< bits per second from the drop file; 0 when not given
};

class Session {
 public:
  explicit Session(SessionSetup setup);
  ~Session();
  Session(const Session&) = delete;
  Session& operator=(const Session&) = delete;

  /// The session the host services act on. REQUIRES: one exists.
  static Session& current();

  /// Runs a module by name and returns when it ends; false when no module has the name.
  /// Throws SessionEnded when the session ends meanwhile.
  bool run_module(std::string_view name, const std::vector<std::string>& args);
  /// Writes the user record back, with what other nodes of the caller changed meanwhile taken
  /// into host::user, and the tag changes an earlier write could not keep; false when either
  /// could not be written (logged, and kept for the next try).
  bool save_user();

  // Terminal and keys.
  void write(std::string_view bytes);
  /// Sends what write has gathered; done whenever the host waits.
  void flush_output();
  int key_poll();
  bool last_key_remote() const { return last_key_remote_; }
  int next_remote_byte();
  bool carrier();
  /// Blocks until a key comes; ends the session on carrier loss or 300 s without a key.
  int wait_key();
  /// Held while a file transfer runs: nothing of the host's own reaches the line, a limit that
  /// comes due applies after it, and the idle count starts again then.
  class TransferHold {
   public:
    explicit TransferHold(Session& session) : session_(session) { session_.transfer_running_ = true; }
    ~TransferHold() {
      session_.transfer_running_ = false;
      session_.key_seen();
    }
    TransferHold(const TransferHold&) = delete;
    TransferHold& operator=(const TransferHold&) = delete;

   private:
    Session& session_;
  };
  void sleep(std::uint32_t ms);
  /// Gives the processor away until a key or a byte of the line comes, the line drops or the
  /// caller's time runs out, for at most three quarters of a second; returns at once while a key
  /// the module has not polled for waits, or once the calls since its last poll gave a minute.
  void release_time_slice();
  /// Called at each file a module opens, searches or reads: long work that never waits for a
  /// key still notices a hang-up, a signal or the end of the caller's time, and the session
  /// ends there, between two reads, so that nothing half written is left behind.
  void during_work();

  // Hooks of the running module.
  void install_hook(int kind, host::KeyHook handler, void* data);
  void remove_hook(int kind, host::KeyHook handler);

  // Files of the running module.
  host::HostFile* open_file(const char* path, const char* mode);
  int close_file(host::HostFile* file);
  int find_first(const char* pattern, host::FindData* found, int attributes);
  int find_next(host::FindData* found);
  std::optional<std::filesystem::path> native_path(std::string_view path) const;
  /// Logs, once a session, a folder or a device found where a board file should be.
  void report_not_a_file(const std::filesystem::path& path);

  // Data.
  void log(std::string_view text);
  void show_screen(std::string_view name);
  void download_tagged();
  /// The caller's tagged files; each change is kept on disk at once.
  TagList& tags() { return tags_; }
  int security_level() const;
  std::uint32_t user_flags() const;
  std::int64_t now_ms() const { return setup_.clock->now_ms(); }
  const Board& board() const { return *setup_.board; }
  /// The record of a 1-based area number in system_dir's FILECFG.PRO.
  std::optional<host::FileAreaRecord> area_record(int area);

 private:
  struct Hook {
    int kind;
    host::KeyHook handler;
    void* data;
  };
  struct Frame {
    std::string name;
    std::vector<Hook> hooks;
    std::vector<std::unique_ptr<host::HostFile>> files;
    std::vector<std::uint32_t> searches;
  };
  struct Search {
    std::vector<DirEntry> entries;
    std::size_t next = 0;
  };

  void repair_current_area();
  /// Whether the files may go: when they would take longer at the line speed than the caller
  /// has left, the caller is asked.
  bool caller_accepts_transfer_time(const std::vector<DownloadFile>& files);
  /// A row that says how many of the tagged files arrived and which did not, until a key or
  /// five seconds.
  void show_download_summary(const DownloadPlan& plan, const std::vector<bool>& sent);
  void pump_local_keys();
  std::optional<std::uint8_t> read_remote();
  void check_limits();
  void end_local_module_if_ending();
  void warn(std::string_view text);
  /// From now on carrier() is false and nothing more reaches the line; `message` goes first.
  void begin_end(std::string_view reason, std::string_view message = {});
  bool ending() const { return !end_reason_.empty(); }
  void key_seen();
  void drop_frame(Frame& frame);
  void wait_on(std::int64_t ms, bool include_line);
  bool fill_find(host::FindData* found, std::uint32_t id);

  SessionSetup setup_;
  LogFile log_;
  AreaRecords areas_;
  UserStore users_;
  OutputFilter output_;
  Utf8ToCp437 utf8_input_;
  std::vector<Frame> frames_;
  std::deque<std::uint8_t> local_chars_;
  UserRecord user_base_{};  ///< the record as last read or written: host::user's changes are the bytes that differ
  TagList tags_;
  std::map<std::uint32_t, Search> searches_;
  std::uint32_t next_search_ = 1;
  std::string pending_;  ///< output not yet sent
  std::int64_t pending_since_ms_ = 0;
  bool last_key_remote_ = false;
  std::int64_t last_key_ms_;
  bool time_warned_ = false;
  bool idle_warned_ = false;
  bool transfer_running_ = false;
  std::uint32_t work_steps_ = 0;
  std::set<std::string> reported_paths_;
  std::string end_reason_;  ///< empty while the session runs
  bool hook_took_key_ = false;  ///< a local-key hook took a key since the module last polled
  std::int64_t released_since_poll_ms_ = 0;  ///< time given away by release calls since then
  Session* previous_ = nullptr;
};

}  // namespace runtime
