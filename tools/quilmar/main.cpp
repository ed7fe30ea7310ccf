// quilmar: the file menu (or another module) for one caller on one node.
#include <fcntl.h>
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <cstring>
#include <string_view>
#include <optional>
#include <memory>

#include "runtime/board/board.h"
#include "runtime/board/board_usable.h"
#include "runtime/board/drop_file.h"
#include "runtime/board/log_file.h"
#include "runtime/board/user_store.h"
#include "runtime/io/fd_io.h"
#include "runtime/io/tcp_connect.h"
#include "runtime/io/telnet_line.h"
#include "runtime/io/terminal_mode.h"
#include "runtime/screen/vterm_screen.h"
#include "runtime/session/host_texts.h"
#include "runtime/session/session.h"
#include "tools/board/demo_board.h"
#include "tools/quilmar/command_line.h"
#include "tools/quilmar/modules.h"

namespace {

// Standard output and error by stdio: the C++ streams' setup would cost every start more than
// anything the program writes there.
void put(std::FILE* to, std::string_view text) { std::fwrite(text.data(), 1, text.size(), to); }

// What stops the program, on standard error.
void complain(std::string_view what) {
  put(stderr, "quilmar: ");
  put(stderr, what);
  put(stderr, "\n");
}

// The demo board lives in the user's cache folder and is made on first use.
bool prepare_demo(tools::CommandLine& line, std::string& error) {
  const char* cache = std::getenv("XDG_CACHE_HOME");
  const char* home = std::getenv("HOME");
  std::filesystem::path dir = cache && *cache ? std::filesystem::path(cache) : std::filesystem::path(home ? home : ".") / ".cache";
  dir /= "quilmar/demo";
  std::error_code ec;
  if (!std::filesystem::exists(dir / runtime::kBoardIni, ec)) {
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
  if (screen) put(stdout, screen->text());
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

// A caller whose terminal has no ANSI is told so in one plain line; the session never starts,
// so the user record stays as it was.
void refuse_without_ansi(const runtime::LogFile& log, host::Language language, std::int64_t now_ms, int out_fd) {
  runtime::OutputLine(out_fd).write(runtime::host_texts(language).no_ansi);
  log.write(now_ms, "No ANSI on the caller's terminal: told so, not started");
}

// Quilmar itself: any exit status but 0 is told on standard error.
int run_quilmar(int argc, char** argv) {
  std::string error;
  auto line = tools::parse_command_line(argc, argv, error);
  if (!line) {
    complain(error);
    put(stderr, tools::kQuilmarUsage);
    return 2;
  }
  if (line->help) {
    put(stdout, tools::kQuilmarUsage);
    return 0;
  }
  if (line->version) {
    put(stdout, "quilmar " QUILMAR_VERSION "\n");
    return 0;
  }
  if (line->demo && !prepare_demo(*line, error)) {
    complain("demo board: " + error);
    return 1;
  }
  auto board = runtime::load_board(line->board, error);
  if (!board) {
    complain(error);
    return 1;
  }
  if (auto problems = runtime::board_use_problems(*board); !problems.empty()) {
    for (const std::string& problem : problems) complain(problem);
    return 1;
  }
  runtime::RealClock clock;
  std::optional<runtime::DropFile> drop;
  if (line->dropfile) {
    drop = runtime::load_drop_file(*line->dropfile, error);
    if (!drop) {
      complain("drop file " + error);
      runtime::LogFile(board->log_path, line->node.value_or(1), line->user.value_or("-")).write(clock.now_ms(), "Drop file " + error + ": not started");
      return 1;
    }
  }
  runtime::ModuleTable modules = tools::builtin_modules(*board);
  std::string module = line->module.value_or("QUILMAR");
  if (!modules.find(module)) {
    complain("no module named " + module);
    return 1;
  }
  runtime::install_hangup_handlers();
  runtime::SessionSetup setup;
  setup.board = &*board;
  setup.modules = &modules;
  setup.clock = &clock;
  setup.user_name = line->user.value_or(drop ? runtime::UserStore(board->users_path).kept_name(drop->names) : "Sysop");
  setup.node = line->node.value_or(drop ? drop->node : 1);
  bool on_socket = drop && drop->line == runtime::DropFile::Line::kSocket;
  if (drop && !line->local) {
    runtime::LogFile log(board->log_path, setup.node, setup.user_name);
    if (!line->keys) log.write(clock.now_ms(), "Line: " + drop->line_reason);
    if (!drop->ansi) {
      refuse_without_ansi(log, board->language, clock.now_ms(), on_socket && !line->keys ? drop->handle : STDOUT_FILENO);
      return 0;
    }
  }
  if (drop) {
    setup.security_level = drop->security_level;
    setup.line_speed = drop->baud;
    setup.ends_at_ms = clock.now_ms() + drop->minutes_left * 60'000LL;  // none left: ends at once
  }
  DoorLine door;
  if (line->connect) {
    // A host that listens for its doors hands over the caller's bytes as they are.
    door.in_fd = door.out_fd = runtime::connect_tcp(line->connect->host, line->connect->port, error);
    if (door.in_fd < 0) {
      complain(error);
      runtime::LogFile(board->log_path, setup.node, setup.user_name).write(clock.now_ms(), error);
      return 1;
    }
  } else if (on_socket) {
    door.in_fd = door.out_fd = drop->handle;
    // The caller's telnet connection itself; a local socket pair from a host carries clean bytes.
    door.telnet = drop->comm_type == 2 && runtime::is_tcp_socket(drop->handle);
  }
  door.telnet = line->telnet.value_or(door.telnet);
  if (line->keys) run_headless(*line, std::move(setup), module);
  else if (line->local) run_console(*line, std::move(setup), module);
  else run_door(*line, std::move(setup), module, door);
  return 0;
}

}  // namespace

// Whatever escapes is told and ends the process normally, so that the terminal is put back
// and the caller's record saved on the way out; never an abort.
int main(int argc, char** argv) {
  try {
    return run_quilmar(argc, argv);
  } catch (const std::exception& e) {
    complain(e.what());
    return 1;
  }
}
