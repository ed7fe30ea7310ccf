// quilmar's options.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace tools {

/// --connect's host and port.
struct Endpoint {
  std::string host = "127.0.0.1";
  std::string port;
};

struct CommandLine {
  std::string board;                    ///< --board, else $QUILMAR_BOARD, else ./board
  std::optional<int> node;
  std::optional<std::string> user;
  std::optional<std::string> dropfile;
  bool local = false;
  std::optional<Endpoint> connect;      ///< --connect: the line is a connection to the host
  std::optional<bool> telnet;           ///< --telnet / --raw
  std::optional<std::string> keys;      ///< headless: what the caller types
  bool screen = false;
  std::optional<std::string> module;
  std::optional<bool> utf8;             ///< --utf8 / --cp437
  bool demo = false;                    ///< generate the demo board if needed, run it locally
  bool help = false;
  bool version = false;
  std::vector<std::string> args;        ///< the menu argument
};

inline constexpr const char* kQuilmarUsage =
    "usage: quilmar [options] [ARG]\n"
    "  --board DIR      the board directory (default $QUILMAR_BOARD, else ./board)\n"
    "  --node N         the node (default: the drop file's, else 1)\n"
    "  --user NAME      the caller (default: the drop file's, else Sysop)\n"
    "  --dropfile FILE  DOOR32.SYS or DOOR.SYS: node, caller, level, time left, line\n"
    "  --connect [HOST:]PORT\n"
    "                   the line is a TCP connection to the host (default 127.0.0.1)\n"
    "  --telnet, --raw  the line speaks telnet (default on a DOOR32.SYS TCP socket)\n"
    "                   or carries the caller's bytes as they are\n"
    "  --local          the sysop's console: keys from this terminal\n"
    "  --keys TEXT      headless: TEXT is typed, one key every half second\n"
    "                   (escapes \\r \\n \\e \\xHH \\\\)\n"
    "  --screen         with --keys: print the final 80x24 screen as text\n"
    "  --module NAME    run that module instead of the file menu\n"
    "  --utf8, --cp437  what the caller's terminal speaks\n"
    "  --demo           run the demo board (made on first use) at this console\n"
    "  --version        print the version\n"
    "ARG is the menu argument: N, S, F or an area number.\n";

/// Parses argv; nullopt with `error` when an option is unknown or lacks its value.
std::optional<CommandLine> parse_command_line(int argc, char** argv, std::string& error);

}  // namespace tools
