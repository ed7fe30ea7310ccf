#include "runtime/session/caller_state.h"

#include <cstring>
#include <string>

#include "host/data.h"
#include "runtime/board/access.h"

namespace runtime {

CallerState::CallerState(const SessionSetup& setup, BoardFiles& files)
    : setup_(setup),
      files_(files),
      users_(setup.board->users_path, setup.node, [&files](const std::string& text) { files.log(text); }) {}

void CallerState::load() {
  UserRecord record;
  if (users_.load(setup_.user_name, record)) {
    base_ = record;
  } else {
    record = base_ = new_user_record(setup_.user_name, host::call_date);
    users_.save(setup_.user_name, record, base_);
  }
  if (setup_.security_level) {
    host::user_set16(record.data(), host::kUserSecurityLevel, static_cast<std::uint16_t>(*setup_.security_level));
  }
  std::memcpy(host::user, record.data(), record.size());
  tags_ = users_.tag_list(setup_.user_name);
  tags_.load();
}

// A module that loses the carrier ends without putting the caller's area back, and the file
// menu's browser leaves the area of the last line it classified there (0 for a line that names
// none); the next call would then find no area and end at once. Start such a caller in area 1.
void CallerState::repair_current_area() {
  std::uint16_t area = host::user_get16(host::user, host::kUserCurrentArea);
  if (files_.area_record(area) || !files_.area_record(1)) return;
  files_.log("Current area " + std::to_string(area) + " of " + setup_.user_name + " is no area: set to 1");
  host::user_set16(host::user, host::kUserCurrentArea, 1);
}

bool CallerState::save() {
  UserRecord record;
  std::memcpy(record.data(), host::user, record.size());
  bool saved = users_.save(setup_.user_name, record, base_);
  if (saved) std::memcpy(host::user, record.data(), record.size());
  return tags_.flush() && saved;
}

int CallerState::security_level() const { return host::user_get16(host::user, host::kUserSecurityLevel); }

std::uint32_t CallerState::flags() const { return host::user_get32(host::user, host::kUserFlags); }

bool CallerState::may_use(const std::uint8_t (&access)[6]) const {
  return may_use_area(access, security_level(), flags());
}

}  // namespace runtime
