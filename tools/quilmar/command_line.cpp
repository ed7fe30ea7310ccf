/*
 * Turns quilmar's arguments into a CommandLine in one pass from left to right, then refuses
 * options that do not go together. Apart from --telnet with --raw, these are checked after the
 * loop, so the order in which they were typed makes no difference. A failure fills error and gives
 * nullopt, so a half-read line does not reach the caller.
 */
#include "tools/quilmar/command_line.h"

#include <cstdlib>
#include <string_view>

namespace tools {

namespace {

// HOST:PORT, [ADDRESS]:PORT or PORT.
std::optional<Endpoint> parse_endpoint(const std::string& text) {
  Endpoint endpoint;
  // Split at the last colon: "[::1]:2323" gives the host "[::1]" and the port "2323", "2323" alone
  // keeps the default host, and ":2323" is refused for its empty host.
  std::size_t colon = text.rfind(':');
  endpoint.port = colon == std::string::npos ? text : text.substr(colon + 1);
  if (colon != std::string::npos) {
    std::string host = text.substr(0, colon);
    if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
    else if (host.find(':') != std::string::npos) return std::nullopt;  // an IPv6 address needs brackets
    if (host.empty()) return std::nullopt;
    endpoint.host = host;
  }
  char* end = nullptr;
  long port = std::strtol(endpoint.port.c_str(), &end, 10);
  // The port stays text, but has to be a whole number in range: "23x" leaves end at the 'x' and
  // fails.
  if (endpoint.port.empty() || *end != '\0' || port < 1 || port > 65535) return std::nullopt;
  return endpoint;
}

}  // namespace

std::optional<CommandLine> parse_command_line(int argc, char** argv, std::string& error) {
  CommandLine line;
  const char* env_board = std::getenv("QUILMAR_BOARD");
  // An empty QUILMAR_BOARD counts as unset.
  line.board = env_board && *env_board ? env_board : "board";
  for (int i = 1; i < argc; ++i) {
    std::string_view arg = argv[i];
    // Advances i past the value, so the loop does not read it again as an option.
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
    else if (arg == "--version") line.version = true;
    else if (arg == "--demo") line.demo = true;
    else if (arg == "--telnet" || arg == "--raw") {
      // Repeating the same one is fine; the optional remembers the first, so the opposite one is
      // refused in either order.
      if (line.telnet && *line.telnet != (arg == "--telnet")) {
        error = "--telnet and --raw exclude each other";
        return std::nullopt;
      }
      line.telnet = arg == "--telnet";
    } else if (arg == "--board" || arg == "--user" || arg == "--keys" || arg == "--module" || arg == "--node" ||
               arg == "--dropfile" || arg == "--connect") {
      auto v = value();
      if (!v) return std::nullopt;
      if (arg == "--board") line.board = *v;
      else if (arg == "--user") line.user = *v;
      else if (arg == "--keys") line.keys = *v;
      else if (arg == "--module") line.module = *v;
      else if (arg == "--dropfile") line.dropfile = *v;
      else if (arg == "--connect") {
        if (!(line.connect = parse_endpoint(*v))) {
          error = "--connect needs [HOST:]PORT with a port from 1 to 65535";
          return std::nullopt;
        }
      } else {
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
      // What is left, a lone "-x" included, is kept in the order typed.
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
  // --demo is named here itself because prepare_demo sets line.local only after parsing.
  if (line.connect && (line.local || line.keys || line.demo)) {
    error = "--connect is a caller's line: not with --local, --keys or --demo";
    return std::nullopt;
  }
  return line;
}

}  // namespace tools
