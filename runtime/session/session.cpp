#include "runtime/session/session.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <fstream>
#include <iterator>

#include "host/data.h"
#include "runtime/board/board_usable.h"
#include "runtime/board/ini_file.h"
#include "runtime/download/download.h"
#include "runtime/download/download_program.h"
#include "runtime/download/refusal_summary.h"
#include "runtime/io/terminal_mode.h"
#include "runtime/session/host_texts.h"
#include "support/ascii_case.h"

namespace runtime {

namespace {

Session* g_current = nullptr;

// Idle time counts in whole seconds of the host's clock, as the modules' key readers count
// it, so that the host always sees the limit no later than a module does.
constexpr std::int64_t kIdleLimitSeconds = 300;
constexpr std::int64_t kWarningAheadMs = 60 * 1000;
// File operations between two looks at the line: a look costs a system call, and a thousand
// reads of local files take well under a second.
constexpr std::uint32_t kWorkStepsPerLineCheck = 1024;
constexpr int kWarningRow = 1;  // the title row: nothing there a caller needs meanwhile
constexpr int kGoodbyeRow = 24;
// The longest a release call gives away: a reader with nothing to read turns about once a
// second, any input ends the wait at once, and 300 seconds are a whole number of turns of
// either key reader.
constexpr std::int64_t kIdleSliceMs = 750;
// A reader's turn may make thousands of release calls (STRENGTH 327 asks DESQview's pause 9,840
// times): once the calls since the module last polled for keys have given a minute away, the
// rest return at once, so that the reader still keeps its 300-second limit.
constexpr std::int64_t kReleasedWithoutPollMs = 60'000;
constexpr std::size_t kOutputBufferBytes = 4096;
constexpr std::int64_t kOutputDelayMs = 50;  // the longest a search's progress waits unseen
constexpr std::uint8_t kSearchMagic[4] = {'Q', 'F', 'N', 'D'};

void set_call_date(std::int64_t now_ms) {
  std::time_t seconds = static_cast<std::time_t>(now_ms / 1000);
  std::tm local{};
  localtime_r(&seconds, &local);
  host::call_date[0] = static_cast<std::uint8_t>(local.tm_mday);
  host::call_date[1] = static_cast<std::uint8_t>(local.tm_mon + 1);
  host::call_date[2] = static_cast<std::uint8_t>(local.tm_year % 100);
}

void copy_bounded(char* out, std::size_t size, std::string_view text) {
  std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(out, text.data(), n);
  out[n] = '\0';
}

}  // namespace

Session::Session(SessionSetup setup)
    : setup_(std::move(setup)),
      log_(setup_.board->log_path, setup_.node, setup_.user_name),
      users_(setup_.board->users_path, setup_.node, [this](const std::string& text) { log(text); }),
      output_(setup_.utf8),
      last_key_ms_(setup_.clock->now_ms()) {
  previous_ = g_current;
  g_current = this;
  frames_.push_back({"HOST", {}, {}, {}});
  std::string minutes_left;
  if (setup_.ends_at_ms) minutes_left = ", " + std::to_string((*setup_.ends_at_ms - now_ms()) / 60'000) + " minutes left";
  log("Session start" + minutes_left);
  set_call_date(now_ms());
  UserRecord record;
  if (users_.load(setup_.user_name, record)) {
    user_base_ = record;
  } else {
    record = user_base_ = new_user_record(setup_.user_name, host::call_date);
    users_.save(setup_.user_name, record, user_base_);
  }
  if (setup_.security_level) {
    host::user_set16(record.data(), host::kUserSecurityLevel, static_cast<std::uint16_t>(*setup_.security_level));
  }
  std::memcpy(host::user, record.data(), record.size());
  tags_ = users_.tag_list(setup_.user_name);
  tags_.load();
  host::node_number = static_cast<std::uint16_t>(setup_.node);
  copy_bounded(host::system_dir, sizeof host::system_dir, setup_.board->system_dir);
  copy_bounded(reinterpret_cast<char*>(host::host_config + host::kAddonDirOffset),
               sizeof host::host_config - host::kAddonDirOffset, setup_.board->addon_dir);
  host::remote_line = setup_.remote ? static_cast<void*>(setup_.line) : nullptr;
  host::language = setup_.board->language;
  repair_current_area();
}

// A module that loses the carrier ends without putting the caller's area back, and the file
// menu's browser leaves the area of the last line it classified there (0 for a line that names
// none); the next call would then find no area and end at once. Start such a caller in area 1.
void Session::repair_current_area() {
  std::uint16_t area = host::user_get16(host::user, host::kUserCurrentArea);
  if (area_record(area) || !area_record(1)) return;
  log("Current area " + std::to_string(area) + " of " + setup_.user_name + " is no area: set to 1");
  host::user_set16(host::user, host::kUserCurrentArea, 1);
}

Session::~Session() {
  flush_output();
  while (!frames_.empty()) {
    drop_frame(frames_.back());
    frames_.pop_back();
  }
  save_user();
  log("Session end: " + (ending() ? end_reason_ : std::string(kEndQuit)));
  g_current = previous_;
}

Session& Session::current() { return *g_current; }

bool Session::save_user() {
  UserRecord record;
  std::memcpy(record.data(), host::user, record.size());
  bool saved = users_.save(setup_.user_name, record, user_base_);
  if (saved) std::memcpy(host::user, record.data(), record.size());
  return tags_.flush() && saved;
}

bool Session::run_module(std::string_view name, const std::vector<std::string>& args) {
  ModuleMain main = setup_.modules->find(name);
  if (!main) {
    log("Module " + std::string(name) + " not found");
    return false;
  }
  // A caller with no time left starts nothing more.
  if (setup_.ends_at_ms && now_ms() >= *setup_.ends_at_ms) begin_end(kEndTimeLimit, host_texts(setup_.board->language).time_up);
  if (ending()) throw SessionEnded{};
  std::vector<std::string> strings{std::string(name)};
  strings.insert(strings.end(), args.begin(), args.end());
  std::vector<char*> argv;
  for (std::string& s : strings) argv.push_back(s.data());
  argv.push_back(nullptr);
  frames_.push_back({support::ascii_upper(name), {}, {}, {}});
  auto end_frame = [this] {
    drop_frame(frames_.back());
    frames_.pop_back();
    save_user();
  };
  try {
    main(static_cast<int>(strings.size()), argv.data());
  } catch (const ModuleLeave&) {
  } catch (...) {
    end_frame();
    throw;
  }
  end_frame();
  // A module that ended because the session ends leaves none behind it to go on.
  if (ending()) throw SessionEnded{};
  return true;
}

void Session::drop_frame(Frame& frame) {
  frame.hooks.clear();
  frame.files.clear();
  for (std::uint32_t id : frame.searches) searches_.erase(id);
  frame.searches.clear();
}

void Session::begin_end(std::string_view reason, std::string_view message) {
  if (ending()) return;
  if (!message.empty()) write("\x1b[0m\x1b[" + std::to_string(kGoodbyeRow) + ";1H\x1b[K" + std::string(message));
  end_reason_ = reason;
  save_user();
}

// Saves the cursor and its colour around the warning, so the module's screen goes on as it was.
void Session::warn(std::string_view text) {
  write("\x1b" "7\x1b[" + std::to_string(kWarningRow) + ";1H\x1b[0m\x1b[2K\x1b[0;1;37;41m" + std::string(text) +
        "\x1b" "8");
}

// Runs after every wait and at every carrier test: whatever ends the session, and the warnings.
void Session::check_limits() {
  if (ending()) return;
  if (hangup_received()) return begin_end(hangup_signal_name());
  if (setup_.remote && !setup_.line->carrier()) return begin_end(kEndCarrierLost);
  if (!setup_.remote && setup_.keyboard && setup_.keyboard->console_gone()) return begin_end(kEndConsoleClosed);
  if (transfer_running_) return;  // the limits write to the line: they wait for its end
  std::int64_t now = now_ms();
  const HostTexts& texts = host_texts(setup_.board->language);
  if (setup_.ends_at_ms) {
    if (now >= *setup_.ends_at_ms) return begin_end(kEndTimeLimit, texts.time_up);
    if (!time_warned_ && now >= *setup_.ends_at_ms - kWarningAheadMs) {
      time_warned_ = true;
      warn(texts.time_warning);
    }
  }
  std::int64_t idle_seconds = now / 1000 - last_key_ms_ / 1000;
  if (idle_seconds >= kIdleLimitSeconds) return begin_end(kEndIdle, texts.idle_end);
  if (!idle_warned_ && idle_seconds >= kIdleLimitSeconds - kWarningAheadMs / 1000) {
    idle_warned_ = true;
    warn(texts.idle_warning);
  }
}

void Session::key_seen() {
  last_key_ms_ = now_ms();
  idle_warned_ = false;
}

// Output waits in a buffer until the host waits, a few kilobytes have gathered or a moment has
// passed: a search that shows its progress at every file would otherwise cost a write to the
// line for every piece of text.
void Session::write(std::string_view bytes) {
  if (ending()) return;
  if (pending_.empty()) pending_since_ms_ = now_ms();
  output_.apply(bytes, pending_);
  if (pending_.size() >= kOutputBufferBytes || now_ms() - pending_since_ms_ >= kOutputDelayMs) flush_output();
}

void Session::flush_output() {
  if (pending_.empty()) return;
  setup_.line->write(pending_);
  pending_.clear();
}

void Session::pump_local_keys() {
  if (!setup_.keyboard) return;
  while (auto key = setup_.keyboard->read_key()) {
    key_seen();
    bool taken = false;
    std::vector<Hook> hooks = frames_.back().hooks;  // a handler may swap hooks
    for (const Hook& hook : hooks) {
      if (hook.kind == host::kHookLocalKey && hook.handler(hook.data, *key) == 1) {
        taken = true;
        hook_took_key_ = true;
        break;
      }
    }
    if (!taken && *key < 0x100) local_chars_.push_back(static_cast<std::uint8_t>(*key));
  }
}

std::optional<std::uint8_t> Session::read_remote() {
  if (!setup_.remote) return std::nullopt;
  while (auto byte = setup_.line->read_byte()) {
    if (!setup_.utf8) return byte;
    if (auto converted = utf8_input_.feed(*byte)) return converted;
  }
  return std::nullopt;
}

int Session::key_poll() {
  hook_took_key_ = false;  // the module looks at what its hook took once it has polled
  released_since_poll_ms_ = 0;
  if (!pending_.empty() && now_ms() - pending_since_ms_ >= kOutputDelayMs) flush_output();
  pump_local_keys();
  if (!local_chars_.empty()) {
    int key = local_chars_.front();
    local_chars_.pop_front();
    last_key_remote_ = false;
    return key;
  }
  while (auto byte = read_remote()) {
    if (*byte == 0) continue;  // telnet's CR NUL, and no key has code 0
    last_key_remote_ = true;
    key_seen();
    return *byte;
  }
  return 0;
}

int Session::next_remote_byte() {
  auto byte = read_remote();
  return byte ? *byte : host::kNoByteWaiting;
}

bool Session::carrier() {
  check_limits();
  return !ending();
}

int Session::wait_key() {
  for (;;) {
    if (int key = key_poll()) return key;
    if (!setup_.remote && (!setup_.keyboard || setup_.keyboard->closed())) begin_end(kEndConsoleClosed);
    if (!carrier()) throw SessionEnded{};
    wait_on(1000, true);
  }
}

void Session::wait_on(std::int64_t ms, bool include_line) {
  flush_output();
  static HangupWaitSource hangup;
  std::array<WaitSource*, 3> sources;
  std::size_t count = 0;
  if (include_line && setup_.remote) sources[count++] = setup_.line;
  if (setup_.keyboard) sources[count++] = setup_.keyboard;
  if (hangup.wait_fd() >= 0) sources[count++] = &hangup;
  setup_.clock->wait(ms, std::span(sources.data(), count));
  check_limits();
}

void Session::sleep(std::uint32_t ms) {
  std::int64_t until = now_ms() + ms;
  for (std::int64_t left = ms; left > 0 && !ending(); left = until - now_ms()) {
    wait_on(left, false);
    pump_local_keys();
  }
  end_local_module_if_ending();
}

void Session::release_time_slice() {
  if (!carrier()) return end_local_module_if_ending();
  if (!local_chars_.empty() || hook_took_key_) return;  // the module has work now
  if (released_since_poll_ms_ >= kReleasedWithoutPollMs) return;
  const std::int64_t start = now_ms();
  std::int64_t ms = kIdleSliceMs;
  if (setup_.ends_at_ms) ms = std::clamp<std::int64_t>(*setup_.ends_at_ms - start, 0, ms);
  wait_on(ms, true);
  released_since_poll_ms_ += now_ms() - start;
  pump_local_keys();
  end_local_module_if_ending();
}

// A module at the console (remote_line null) never looks at the carrier: when the console
// closes or a signal comes, the host ends it.
void Session::end_local_module_if_ending() {
  if (!setup_.remote && ending()) throw SessionEnded{};
}

void Session::during_work() {
  if (!ending() && (hangup_received() || ++work_steps_ % kWorkStepsPerLineCheck == 0)) check_limits();
  if (ending()) throw SessionEnded{};
}

void Session::install_hook(int kind, host::KeyHook handler, void* data) {
  for (Hook& hook : frames_.back().hooks) {
    if (hook.kind == kind && hook.handler == handler) {
      hook.data = data;
      return;
    }
  }
  frames_.back().hooks.push_back({kind, handler, data});
}

void Session::remove_hook(int kind, host::KeyHook handler) {
  std::erase_if(frames_.back().hooks,
                [&](const Hook& h) { return h.kind == kind && h.handler == handler; });
}

std::optional<std::filesystem::path> Session::native_path(std::string_view path) const {
  return resolve_dos_path(path, setup_.board->drives);
}

host::HostFile* Session::open_file(const char* path, const char* mode) {
  during_work();
  auto native = native_path(path);
  if (!native) return nullptr;
  auto file = DosFile::open(*native, mode);
  if (!file) {
    report_not_a_file(*native);
    return nullptr;
  }
  auto& files = frames_.back().files;
  files.push_back(std::make_unique<host::HostFile>(host::HostFile{std::move(file)}));
  return files.back().get();
}

// A folder or a device where a board file should be is the sysop's to mend: said once a session.
void Session::report_not_a_file(const std::filesystem::path& path) {
  std::string problem = not_a_file_problem(path);
  if (!problem.empty() && reported_paths_.insert(path.string()).second) log("File " + path.string() + ": " + problem);
}

int Session::close_file(host::HostFile* file) {
  for (Frame& frame : frames_) {
    auto found = std::find_if(frame.files.begin(), frame.files.end(),
                              [&](const auto& f) { return f.get() == file; });
    if (found != frame.files.end()) {
      int flushed = (*found)->file->flush();
      frame.files.erase(found);
      return flushed == 0 ? 0 : -1;
    }
  }
  return -1;
}

int Session::find_first(const char* pattern, host::FindData* found, int attributes) {
  during_work();
  std::memset(found->reserved, 0, sizeof found->reserved);
  std::vector<DirEntry> entries = dir_search(pattern, attributes, setup_.board->drives);
  if (entries.empty()) return -1;
  std::uint32_t id = next_search_++;
  searches_[id] = Search{std::move(entries), 0};
  frames_.back().searches.push_back(id);
  std::memcpy(found->reserved, kSearchMagic, 4);
  std::memcpy(found->reserved + 4, &id, sizeof id);
  return fill_find(found, id) ? 0 : -1;
}

int Session::find_next(host::FindData* found) {
  if (std::memcmp(found->reserved, kSearchMagic, 4) != 0) return -1;
  std::uint32_t id;
  std::memcpy(&id, found->reserved + 4, sizeof id);
  return fill_find(found, id) ? 0 : -1;
}

bool Session::fill_find(host::FindData* found, std::uint32_t id) {
  auto search = searches_.find(id);
  if (search == searches_.end()) return false;
  if (search->second.next >= search->second.entries.size()) {
    searches_.erase(search);
    return false;
  }
  const DirEntry& entry = search->second.entries[search->second.next++];
  found->attrib = entry.attrib;
  found->time = entry.time;
  found->date = entry.date;
  found->size = entry.size;
  copy_bounded(found->name, sizeof found->name, entry.name);
  // A search handed out whole is dropped now, not when the module ends: a classifier's
  // look-ups would otherwise pile up one record per found file.
  if (search->second.next >= search->second.entries.size()) searches_.erase(search);
  return true;
}

std::optional<host::FileAreaRecord> Session::area_record(int area) {
  char dos_path[sizeof host::system_dir + 16];
  std::snprintf(dos_path, sizeof dos_path, "%sFILECFG.PRO", host::system_dir);
  auto record = areas_.read(dos_path, [this](std::string_view path) { return native_path(path); }, area);
  if (!record) {
    if (auto native = native_path(dos_path)) report_not_a_file(*native);
  }
  return record;
}

void Session::log(std::string_view text) { log_.write(now_ms(), text); }

void Session::show_screen(std::string_view name) {
  std::string wanted = support::ascii_upper(name) + ".ANS";
  bool plain = !name.empty() && name.find_first_of("/\\:*?") == std::string_view::npos &&
               name != "." && name != "..";
  std::error_code ec;
  if (plain) {
    for (std::filesystem::directory_iterator it(setup_.board->screens_path, ec), end; !ec && it != end; it.increment(ec)) {
      const std::filesystem::directory_entry& entry = *it;
      if (support::ascii_upper(entry.path().filename().string()) != wanted) continue;
      if (std::string problem = not_a_file_problem(entry.path()); !problem.empty()) {
        log("Screen " + entry.path().string() + ": " + problem);
        return;
      }
      std::ifstream in(entry.path(), std::ios::binary);
      if (!in) continue;  // a link to nothing
      std::string bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
      write(std::string_view(bytes).substr(0, bytes.find('\x1a')));  // no SAUCE record
      return;
    }
  }
  log("Screen " + std::string(name) + " not found");
}

void Session::download_tagged() {
  flush_output();  // the transfer program takes the line over
  auto area_info = [](int area) -> std::optional<AreaInfo> {
    host::FileAreaRecord record;
    if (host::file_area_read(area, record) == -1) return std::nullopt;
    return AreaInfo{record.file_dir, host::user_has_access(record.access) == 1};
  };
  if (tags_.entries().empty()) {
    log("Download: no files tagged");
    return;
  }
  DownloadPlan plan = plan_download(tags_.entries(), area_info, setup_.board->drives);
  std::string program_problem =
      setup_.remote ? download_program_problem(setup_.board->download_command) : std::string();
  recheck_download(plan);  // the last look at the files before they go out
  if (!plan.refused.empty()) log(refusal_summary(plan.refused));
  if (plan.files.empty()) return show_download_summary(plan, {});
  if (!program_problem.empty()) {
    log("Download of " + std::to_string(plan.files.size()) + " file(s) not started: " + program_problem);
    return show_download_summary(plan, std::vector<bool>(plan.files.size(), false));
  }
  if (!caller_accepts_transfer_time(plan.files)) return;
  std::optional<std::vector<bool>> sent;
  if (!setup_.remote) {
    sent = copy_files(plan.files, setup_.board->local_download_path);
  } else if ((sent = send_files(setup_.board->download_command, plan.files, *setup_.line))) {
    drop_receiver_leftovers(*setup_.line, *setup_.clock);  // none of it is a key
  } else {
    log("Download of " + std::to_string(plan.files.size()) + " file(s): no caller on the line, nothing sent");
    return;
  }
  std::vector<host::TaggedFile> untag;
  for (std::size_t i = 0; i < plan.files.size(); ++i) {
    const DownloadFile& file = plan.files[i];
    std::string what = std::string(file.tag.name) + " (area " + std::to_string(host::tagged_area(file.tag)) + ")";
    if (!(*sent)[i]) {
      log("Download failed: " + what);
      continue;
    }
    log("Sent " + what + ", " + std::to_string(file.size) + " bytes");
    untag.push_back(file.tag);
  }
  tags_.remove_each(untag);
  show_download_summary(plan, *sent);
}

int Session::security_level() const { return host::user_get16(host::user, host::kUserSecurityLevel); }

std::uint32_t Session::user_flags() const { return host::user_get32(host::user, host::kUserFlags); }

}  // namespace runtime
