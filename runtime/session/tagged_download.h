// The download of the caller's tagged files: planned from the areas' records and the caller's
// access, the caller asked when they would outlast the time left, sent (copied at the
// console), the sent ones untagged, and a row on what arrived.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/download/download.h"
#include "runtime/session/board_files.h"
#include "runtime/session/caller_input.h"
#include "runtime/session/caller_state.h"
#include "runtime/session/line_output.h"
#include "runtime/session/session_limits.h"
#include "runtime/session/session_setup.h"

namespace runtime {

class TaggedDownload {
 public:
  TaggedDownload(const SessionSetup& setup, BoardFiles& files, LineOutput& output, CallerState& caller,
                 SessionLimits& limits, CallerInput& input);

  /// Sends the caller's tagged files. REQUIRES: a SessionLimits::TransferHold is held.
  void run();

 private:
  std::optional<AreaInfo> area_info(int area);
  /// Whether the files may go: when they would take longer at the line speed than the caller
  /// has left, the caller is asked.
  bool caller_accepts_transfer_time(const std::vector<DownloadFile>& files);
  /// For each file whether it was sent; nullopt when the line has no caller.
  std::optional<std::vector<bool>> send(const std::vector<DownloadFile>& files);
  void untag_sent(const std::vector<DownloadFile>& files, const std::vector<bool>& sent);
  /// A row that says how many of the tagged files arrived and which did not, until a key or
  /// five seconds.
  void show_download_summary(const DownloadPlan& plan, const std::vector<bool>& sent);
  std::int64_t now_ms() const { return setup_.clock->now_ms(); }

  const SessionSetup& setup_;
  BoardFiles& files_;
  LineOutput& output_;
  CallerState& caller_;
  SessionLimits& limits_;
  CallerInput& input_;
};

}  // namespace runtime
