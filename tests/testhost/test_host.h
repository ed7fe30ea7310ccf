// The host runtime as the modules' tests drive it: a board in a temporary folder, keys typed
// on a schedule from the caller and from the local keyboard, a carrier that drops on cue, a
// clock that moves only while the program waits, and the screen rendered by libvterm.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "runtime/board/board.h"
#include "runtime/io/clock.h"
#include "runtime/io/keyboard.h"
#include "runtime/io/line.h"
#include "runtime/screen/vterm_screen.h"
#include "runtime/session/module_table.h"
#include "runtime/session/session.h"

namespace testing_host {

/// A fresh board made by quilmar-board init, removed afterwards; German (the modules' own
/// texts) unless asked for English.
class TempBoard {
 public:
  explicit TempBoard(host::Language language = host::Language::kGerman);
  ~TempBoard();
  const std::filesystem::path& dir() const { return dir_; }
  /// The board as the runtime loads it. REQUIRES: board.ini is sound.
  runtime::Board load() const;
  /// A file of the board, by its path relative to the board directory.
  std::filesystem::path path(const std::string& relative) const { return dir_ / relative; }
  void write(const std::string& relative, const std::string& bytes) const;
  std::string read(const std::string& relative) const;

 private:
  std::filesystem::path dir_;
};

/// Bytes no listing or protocol would hold by accident, the same for the same seed.
std::string random_bytes(std::size_t size, unsigned seed);

class TestHost {
 public:
  static constexpr std::int64_t kStartMs = 1'766'400'000'000;  // 2025-12-22 10:40 UTC

  explicit TestHost(host::Language language = host::Language::kGerman);

  TempBoard board;
  runtime::ModuleTable modules;
  runtime::ScriptedClock clock{kStartMs};
  std::string user_name = "Tester";
  int node = 1;
  bool remote = true;
  /// The caller's time left from the start, as a drop file gives it (default: none).
  std::optional<std::int64_t> time_left_ms;
  /// The line speed a drop file gives, in bits per second (default: none).
  int line_speed = 0;
  /// Whether output() keeps every byte sent; a long run can do without.
  bool keep_output = true;
  /// Whether screen() renders the output as it comes; a benchmark can do without.
  bool render = true;
  /// When set: called as each key of the caller's arrives, before the program reads it, with
  /// the screen as it then stands and the number of bytes sent so far.
  std::function<void(const runtime::VtermScreen&, std::size_t bytes_sent)> on_key;

  /// The caller types these keys (parsed as --keys parses), the first at `at_ms` after the
  /// start, then one every `every_ms`.
  void type(const std::string& keys, std::int64_t at_ms = 500, std::int64_t every_ms = 500);
  /// A key on the local keyboard: a character or a scan code times 256.
  void press_local(std::uint16_t code, std::int64_t at_ms);
  /// The carrier drops that long after the start (default: never).
  void drop_carrier_at(std::int64_t at_ms) { drop_at_ms_ = kStartMs + at_ms; }

  /// Runs a module in a new session; returns whether it was found. The output of that run is
  /// rendered as it is sent, and kept for the checks below.
  bool run(const std::string& module, const std::vector<std::string>& args = {});
  /// Everything the modules sent to the caller (empty unless keep_output).
  const std::string& output() const { return output_; }
  /// The caller's screen after the run.
  const runtime::VtermScreen& screen() const { return *screen_; }
  /// The host's log so far.
  std::string log() const;
  /// Time the program waited, in milliseconds.
  std::int64_t waited_ms() const { return clock.elapsed_ms(); }

 private:
  std::vector<runtime::ScriptedLine::Key> keys_;
  std::vector<runtime::ScriptedKeyboard::Key> local_keys_;
  std::int64_t drop_at_ms_ = INT64_MAX;
  std::string output_;
  std::size_t bytes_sent_ = 0;
  std::optional<runtime::VtermScreen> screen_;
};

}  // namespace testing_host
