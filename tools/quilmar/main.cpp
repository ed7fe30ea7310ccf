// quilmar: the file menu (or another module) for one caller on one node.
#include <langinfo.h>
#include <unistd.h>

#include <clocale>
#include <cstring>
#include <iostream>
#include <memory>

#include "runtime/board/board.h"
#include "runtime/io/terminal_mode.h"
#include "runtime/screen/vterm_screen.h"
#include "runtime/session/session.h"
#include "tools/quilmar/command_line.h"
#include "tools/quilmar/modules.h"

namespace {

bool locale_speaks_utf8() {
  std::setlocale(LC_CTYPE, "");
  return std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
}

// Runs the module; a session that ends on its own (carrier, time) is a normal end.
void run_session(runtime::SessionSetup setup, const std::string& module,
                 const std::vector<std::string>& args) {
  runtime::Session session(std::move(setup));
  try {
    session.run_module(module, args);
  } catch (const runtime::SessionEnded&) {
  }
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
  auto board = runtime::load_board(line->board, error);
  if (!board) {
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
  runtime::SessionSetup setup;
  setup.board = &*board;
  setup.modules = &modules;
  setup.user_name = line->user.value_or("Sysop");
  setup.node = line->node.value_or(1);

  if (line->keys) {
    runtime::RealClock wall;
    runtime::ScriptedClock clock(wall.now_ms());
    auto keys = runtime::schedule_keys(runtime::parse_key_script(*line->keys), clock.now_ms());
    std::int64_t drop = (keys.empty() ? clock.now_ms() : keys.back().at_ms) + 500;
    runtime::ScriptedLine scripted(clock, std::move(keys), drop, line->screen ? -1 : STDOUT_FILENO);
    setup.clock = &clock;
    setup.line = &scripted;
    setup.utf8 = line->utf8.value_or(false);
    run_session(std::move(setup), module, line->args);
    if (line->screen) {
      runtime::VtermScreen screen;
      screen.feed(scripted.output());
      std::cout << screen.text();
    }
    return 0;
  }
  runtime::RealClock clock;
  setup.clock = &clock;
  if (line->local) {
    runtime::RawTerminal raw(STDIN_FILENO);
    runtime::OutputLine console(STDOUT_FILENO);
    runtime::ConsoleKeyboard keyboard(STDIN_FILENO);
    setup.line = &console;
    setup.keyboard = &keyboard;
    setup.remote = false;
    setup.utf8 = line->utf8.value_or(locale_speaks_utf8());
    run_session(std::move(setup), module, line->args);
    return 0;
  }
  runtime::RawTerminal raw(STDIN_FILENO);
  runtime::FdLine door(STDIN_FILENO, STDOUT_FILENO);
  setup.line = &door;
  setup.utf8 = line->utf8.value_or(false);
  run_session(std::move(setup), module, line->args);
  return 0;
}
