// quilmar: the file menu (or another module) for one caller on one node.
#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <iostream>
#include <memory>

#include "runtime/board/board.h"
#include "runtime/board/drop_file.h"
#include "runtime/board/log_file.h"
#include "runtime/io/fd_io.h"
#include "runtime/io/tcp_connect.h"
#include "runtime/io/telnet_line.h"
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
  runtime::ScriptedLine scripted(clock, std::move(keys), drop, line.screen ? -1 : STDOUT_FILENO);
  setup.clock = &clock;
  setup.line = &scripted;
  setup.utf8 = line.utf8.value_or(false);
  run_session(std::move(setup), module, line.args);
  if (line.screen) {
    runtime::VtermScreen screen;
    screen.feed(scripted.output());
    std::cout << screen.text();
  }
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

// The caller's descriptors and whether telnet is spoken on them.
struct DoorLine {
  int in_fd = STDIN_FILENO;
  int out_fd = STDOUT_FILENO;
  bool telnet = false;
};

void run_door(const tools::CommandLine& line, runtime::SessionSetup setup, const std::string& module,
              DoorLine door) {
  runtime::RawTerminal raw(door.in_fd);
  if (runtime::is_tcp_socket(door.out_fd)) runtime::send_without_delay(door.out_fd);
  std::unique_ptr<runtime::Line> caller;
  if (door.telnet) {
    // A transfer program talks to the caller only through the telnet layer.
    if (door.in_fd > STDERR_FILENO) ::fcntl(door.in_fd, F_SETFD, FD_CLOEXEC);
    caller = std::make_unique<runtime::TelnetLine>(door.in_fd, door.out_fd);
  } else {
    caller = std::make_unique<runtime::FdLine>(door.in_fd, door.out_fd);
  }
  setup.line = caller.get();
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
  DoorLine door;
  if (line->connect) {
    // A host that listens for its doors hands over the caller's bytes as they are.
    door.in_fd = door.out_fd = runtime::connect_tcp(line->connect->host, line->connect->port, error);
    if (door.in_fd < 0) {
      std::cerr << "quilmar: " << error << "\n";
      runtime::LogFile(board->log_path, setup.node).write(clock.now_ms(), error);
      return 1;
    }
  } else if (drop && drop->line == DropLine::kHandle) {
    door.in_fd = door.out_fd = drop->handle;
    door.telnet = runtime::is_tcp_socket(drop->handle);  // the caller's telnet connection itself
  }
  door.telnet = line->telnet.value_or(door.telnet);
  if (line->keys) run_headless(*line, std::move(setup), module);
  else if (line->local || (!line->connect && drop && drop->line == DropLine::kLocal)) {
    run_console(*line, std::move(setup), module);
  } else {
    run_door(*line, std::move(setup), module, door);
  }
  return 0;
}
