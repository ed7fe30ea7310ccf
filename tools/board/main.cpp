// quilmar-board: the sysop's tool for a board's files.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "tools/board/board_check.h"
#include "tools/board/board_index.h"
#include "tools/board/board_setup.h"
#include "tools/board/demo_board.h"

namespace {

constexpr const char* kUsage =
    "usage: quilmar-board init DIR\n"
    "       quilmar-board add-area DIR --name NAME --dir PATH [--listing PATH] [--group N]\n"
    "                                  [--level N] [--no-new-scan]\n"
    "       quilmar-board user DIR NAME [--level N] [--date-format dmy|mdy]\n"
    "                                  [--new-files-date DD.MM.YY] [--area N] [--group N]\n"
    "       quilmar-board index DIR\n"
    "       quilmar-board check DIR\n"
    "       quilmar-board show DIR\n"
    "       quilmar-board demo DIR\n";

[[noreturn]] void usage_error(const std::string& message) {
  std::cerr << "quilmar-board: " << message << "\n" << kUsage;
  std::exit(2);
}

// Options after the positional arguments: --key value, or a flag.
class Options {
 public:
  Options(std::vector<std::string> args) : args_(std::move(args)) {}
  std::optional<std::string> value(const std::string& key) {
    for (std::size_t i = 0; i < args_.size(); ++i) {
      if (args_[i] != key) continue;
      if (i + 1 >= args_.size()) usage_error(key + " needs a value");
      std::string v = args_[i + 1];
      args_.erase(args_.begin() + static_cast<long>(i), args_.begin() + static_cast<long>(i) + 2);
      return v;
    }
    return std::nullopt;
  }
  std::optional<int> number(const std::string& key) {
    auto v = value(key);
    if (!v) return std::nullopt;
    char* end = nullptr;
    long n = std::strtol(v->c_str(), &end, 10);
    if (v->empty() || *end != '\0' || n < 0 || n > 65535) usage_error(key + " needs a number from 0 to 65535");
    return static_cast<int>(n);
  }
  bool flag(const std::string& key) {
    for (std::size_t i = 0; i < args_.size(); ++i) {
      if (args_[i] == key) {
        args_.erase(args_.begin() + static_cast<long>(i));
        return true;
      }
    }
    return false;
  }
  void expect_done() {
    if (!args_.empty()) usage_error("unknown argument " + args_.front());
  }

 private:
  std::vector<std::string> args_;
};

int fail(const std::string& error) {
  std::cerr << "quilmar-board: " << error << "\n";
  return 1;
}

int run_add_area(const std::string& dir, Options& options) {
  tools::AreaSettings area;
  auto name = options.value("--name");
  auto folder = options.value("--dir");
  if (!name || !folder) usage_error("add-area needs --name and --dir");
  area.name = *name;
  area.file_dir = *folder;
  area.listing = options.value("--listing");
  area.group = options.number("--group").value_or(1);
  area.level = options.number("--level").value_or(0);
  area.new_scan_exempt = options.flag("--no-new-scan");
  options.expect_done();
  std::string error;
  int number = tools::add_area(dir, area, error);
  if (!number) return fail(error);
  std::cout << "area " << number << ": " << area.name << "\n";
  return 0;
}

int run_user(const std::string& dir, const std::string& name, Options& options) {
  tools::UserSettings user;
  user.name = name;
  user.level = options.number("--level");
  if (auto format = options.value("--date-format")) {
    if (*format != "dmy" && *format != "mdy") usage_error("--date-format is dmy or mdy");
    user.date_format = *format == "dmy" ? 2 : 1;
  }
  user.new_files_date = options.value("--new-files-date");
  user.area = options.number("--area");
  user.group = options.number("--group");
  options.expect_done();
  std::string error;
  if (!tools::set_user(dir, user, error)) return fail(error);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    std::cout << kUsage;
    return args.empty() ? 2 : 0;
  }
  if (args.size() < 2) usage_error(args[0] + " needs a board directory");
  const std::string command = args[0], dir = args[1];
  std::string error;
  if (command == "init") {
    Options(std::vector<std::string>(args.begin() + 2, args.end())).expect_done();
    if (!tools::init_board(dir, error)) return fail(error);
    std::cout << "board written to " << dir << "\n";
    return 0;
  }
  if (command == "add-area") {
    Options options(std::vector<std::string>(args.begin() + 2, args.end()));
    return run_add_area(dir, options);
  }
  if (command == "user") {
    if (args.size() < 3) usage_error("user needs a caller's name");
    Options options(std::vector<std::string>(args.begin() + 3, args.end()));
    return run_user(dir, args[2], options);
  }
  if (command == "index") {
    tools::IndexResult result;
    if (!tools::build_index(dir, result, error)) return fail(error);
    std::cout << result.files << (result.files == 1 ? " file" : " files") << " indexed";
    if (result.skipped) std::cout << ", " << result.skipped << " skipped (no 8.3 name)";
    std::cout << "\n";
    return 0;
  }
  if (command == "check") {
    std::vector<std::string> problems = tools::check_board(dir);
    for (const std::string& problem : problems) std::cout << problem << "\n";
    if (problems.empty()) std::cout << "no problems found\n";
    return problems.empty() ? 0 : 1;
  }
  if (command == "demo") {
    if (!tools::write_demo_board(dir, error)) return fail(error);
    std::cout << "demo board written to " << dir << " (caller \"" << tools::kDemoCaller << "\")\n";
    return 0;
  }
  if (command == "show") {
    auto text = tools::show_board(dir, error);
    if (!text) return fail(error);
    std::cout << *text;
    return 0;
  }
  usage_error("unknown subcommand " + command);
}
