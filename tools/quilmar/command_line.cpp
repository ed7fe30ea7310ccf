#include "tools/quilmar/command_line.h"

#include <cstdlib>
#include <string_view>

namespace tools {

std::optional<CommandLine> parse_command_line(int argc, char** argv, std::string& error) {
  CommandLine line;
  const char* env_board = std::getenv("QUILMAR_BOARD");
  line.board = env_board && *env_board ? env_board : "board";
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    auto value = [&]() -> std::optional<std::string> {
      if (i + 1 >= argc) {
        error = std::string(arg) + " needs a value";
        return std::nullopt;
      }
      return std::string(argv[++i]);
    };
    if (arg == "--local") line.local = true;
    else if (arg == "--screen") line.screen = true;
    else if (arg == "--utf8") line.utf8 = true;
    else if (arg == "--cp437") line.utf8 = false;
    else if (arg == "--help" || arg == "-h") line.help = true;
    else if (arg == "--demo") line.demo = true;
    else if (arg == "--board" || arg == "--user" || arg == "--keys" || arg == "--module" || arg == "--node" ||
               arg == "--dropfile") {
      auto v = value();
      if (!v) return std::nullopt;
      if (arg == "--board") line.board = *v;
      else if (arg == "--user") line.user = *v;
      else if (arg == "--keys") line.keys = *v;
      else if (arg == "--module") line.module = *v;
      else if (arg == "--dropfile") line.dropfile = *v;
      else {
        char* end = nullptr;
        long node = std::strtol(v->c_str(), &end, 10);
        if (v->empty() || *end != '\0' || node < 1 || node > 999) {
          error = "--node needs a number from 1 to 999";
          return std::nullopt;
        }
        line.node = static_cast<int>(node);
      }
    } else if (arg.starts_with("--")) {
      error = "unknown option " + std::string(arg);
      return std::nullopt;
    } else {
      line.args.emplace_back(arg);
    }
  }
  if (line.screen && !line.keys) {
    error = "--screen needs --keys";
    return std::nullopt;
  }
  if (line.demo && line.keys) {
    error = "--demo runs at the console; for a scripted demo use quilmar-board demo and --keys";
    return std::nullopt;
  }
  if (line.local && line.keys) {
    error = "--local and --keys exclude each other";
    return std::nullopt;
  }
  return line;
}

}  // namespace tools
