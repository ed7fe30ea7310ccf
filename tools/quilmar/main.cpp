// quilmar: the file menu (or another module) for one caller on one node.
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <iostream>
#include <optional>

#include "runtime/board/board.h"
#include "runtime/board/drop_file.h"
#include "runtime/io/terminal_mode.h"
#include "runtime/screen/vterm_screen.h"
#include "runtime/session/session.h"
#include "tools/board/demo_board.h"
#include "tools/quilmar/command_line.h"
#include "tools/quilmar/modules.h"

namespace {

// The demo board lives in the user's cache folder and is made on first use.
bool prepare_demo(tools::CommandLine& line, std::string& error) {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  std::filesystem::path dir = cache && *cache ? std::filesystem::path(cache) : std::filesystem::path(home ? home : ".") / ".cache";
  dir /= "quilmar/demo";
  if (!std::filesystem::exists(dir / runtime::kBoardIni)) {
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    if (!tools::write_demo_board(dir, error)) return false;
  }
  line.board = dir.string();
  line.local = true;
  if (!line.user) line.user = tools::kDemoCaller;
  return true;
}

bool locale_speaks_utf8() {
  std::setlocale(LC_CTYPE, "");
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

// Runs the module; a session that ends on its own (carrier, time) is a normal end.
void run_session(runtime::SessionSetup setup, const std::string& module, const std::vector<std::string>& args) {
  runtime::Session session(std::move(setup));
  try {
    session.run_module(module, args);
  } catch (const runtime::SessionEnded&) {
  }
}

void run_headless(const tools::CommandLine& line, runtime::SessionSetup setup, const std::string& module) {
  runtime::RealClock wall;
  runtime::ScriptedClock clock(wall.now_ms());
  auto keys = runtime::schedule_keys(runtime::parse_key_script(*line.keys), clock.now_ms());
  std::int64_t drop = (keys.empty() ? clock.now_ms() : keys.back().at_ms) + 500;
  // Only the terminal's state is kept, never the bytes: a run may send any amount.
  std::optional<runtime::VtermScreen> screen;
  runtime::OutputLine out(STDOUT_FILENO);
  runtime::ScriptedLine::Sink sink = [&out](std::string_view bytes) { out.write(bytes); };
  if (line.screen) {
    screen.emplace();
    sink = [&screen](std::string_view bytes) { screen->feed(bytes); };
  }
  runtime::ScriptedLine scripted(clock, std::move(keys), drop, std::move(sink));
  setup.clock = &clock;
  setup.line = &scripted;
  setup.utf8 = line.utf8.value_or(false);
  run_session(std::move(setup), module, line.args);
  if (screen) std::cout << screen->text();
}

void run_console(const tools::CommandLine& line, runtime::SessionSetup setup, const std::string& module) {
  runtime::RawTerminal raw(STDIN_FILENO);
  runtime::OutputLine console(STDOUT_FILENO);
  setup.utf8 = line.utf8.value_or(locale_speaks_utf8());
  runtime::ConsoleKeyboard keyboard(STDIN_FILENO, setup.utf8);
  setup.line = &console;
  setup.keyboard = &keyboard;
  setup.remote = false;
  run_session(std::move(setup), module, line.args);
}

void run_door(const tools::CommandLine& line, runtime::SessionSetup setup, const std::string& module, int in_fd,
              int out_fd) {
  runtime::RawTerminal raw(in_fd);
  runtime::FdLine door(in_fd, out_fd);
  setup.line = &door;
  setup.utf8 = line.utf8.value_or(false);
  run_session(std::move(setup), module, line.args);
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  auto line = tools::parse_command_line(argc, argv, error);
  if (!line) {
    std::cerr << "quilmar: " << error << "\n" << tools::kQuilmarUsage;
    return 2;
  }
  if (line->help) {
    std::cout << tools::kQuilmarUsage;
    return 0;
  }
  if (line->demo && !prepare_demo(*line, error)) {
    std::cerr << "quilmar: demo board: " << error << "\n";
    return 1;
  }
  auto board = runtime::load_board(line->board, error);
  std::optional<runtime::DropFile> drop;
  if (board && line->dropfile) drop = runtime::load_drop_file(*line->dropfile, error);
  if (!board || (line->dropfile && !drop)) {
    std::cerr << "quilmar: " << error << "\n";
    return 1;
  }
  runtime::ModuleTable modules = tools::builtin_modules(*board);
  std::string module = line->module.value_or("QUILMAR");
  if (!modules.find(module)) {
    std::cerr << "quilmar: no module named " << module << "\n";
    return 1;
  }
  runtime::install_hangup_handlers();
  runtime::RealClock clock;
  runtime::SessionSetup setup;
  setup.board = &*board;
  setup.modules = &modules;
  setup.clock = &clock;
  setup.user_name = line->user.value_or(drop ? drop->user : "Sysop");
  setup.node = line->node.value_or(drop ? drop->node : 1);
  if (drop) {
    setup.security_level = drop->security_level;
    if (drop->minutes_left > 0) setup.ends_at_ms = clock.now_ms() + drop->minutes_left * 60'000LL;
  }
  using DropLine = runtime::DropFile::Line;
  if (line->keys) run_headless(*line, std::move(setup), module);
  else if (line->local || (drop && drop->line == DropLine::kLocal)) run_console(*line, std::move(setup), module);
  else if (drop && drop->line == DropLine::kHandle) run_door(*line, std::move(setup), module, drop->handle, drop->handle);
  else run_door(*line, std::move(setup), module, STDIN_FILENO, STDOUT_FILENO);
  return 0;
}
