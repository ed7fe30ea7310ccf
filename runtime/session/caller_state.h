// The caller as the session keeps them: the user record in host::user with the base its
// changes are told from, the tagged-file list, and the level and flags the record gives.
#pragma once

#include <cstdint>

#include "runtime/board/tag_list.h"
#include "runtime/board/user_store.h"
#include "runtime/session/board_files.h"
#include "runtime/session/session_setup.h"

namespace runtime {

class CallerState {
 public:
  CallerState(const SessionSetup& setup, BoardFiles& files);

  /// Puts the caller's record in host::user (a new caller's when there is none, with the BBS's
  /// level when it gave one) and loads the tags. REQUIRES: host::call_date holds today.
  void load();
  /// Starts a caller whose current area is no area in area 1, when there is one.
  /// REQUIRES: host::system_dir is set.
  void repair_current_area();
  /// Writes the user record back, with what other nodes of the caller changed meanwhile taken
  /// into host::user, and the tag changes an earlier write could not keep; false when either
  /// could not be written (logged, and kept for the next try).
  bool save();
  /// The caller's tagged files; each change is kept on disk at once.
  TagList& tags() { return tags_; }
  int security_level() const;
  std::uint32_t flags() const;
  /// Whether the caller may use an area with this access field.
  bool may_use(const std::uint8_t (&access)[6]) const;

 private:
  const SessionSetup& setup_;
  BoardFiles& files_;
  UserStore users_;
  UserRecord base_{};  ///< the record as last read or written: host::user's changes are the bytes that differ
  TagList tags_;
};

}  // namespace runtime
