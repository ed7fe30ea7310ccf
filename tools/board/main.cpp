// quilmar-board: the sysop's tool for a board's files.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <optional>
#include <string>
#include <vector>

#include "runtime/board/board.h"
#include "tools/board/area_commands.h"
#include "tools/board/board_check.h"
#include "tools/board/board_index.h"
#include "tools/board/board_setup.h"
#include "tools/board/caller_commands.h"
#include "tools/board/demo_board.h"
#include "tools/board/group_names.h"
#include "tools/board/listing_describe.h"
#include "tools/board/listing_import.h"

namespace {

// Goes to standard output when help is asked for or no argument is given, and to standard error
// after the message of a usage_error.
constexpr const char* kUsage =
    "usage: quilmar-board init DIR [--language en|de]\n"
    "       quilmar-board add-area DIR --name NAME --dir PATH [--listing PATH] [--group N]\n"
    "                                  [--level N] [--no-new-scan]\n"
    "       quilmar-board areas DIR\n"
    "       quilmar-board edit-area DIR N [--name NAME] [--dir PATH] [--listing PATH] [--level N]\n"
    "                                  [--group N] [--no-new-scan | --new-scan]\n"
    "       quilmar-board remove-area DIR N [--renumber]\n"
    "       quilmar-board user DIR NAME [--level N] [--date-format dmy|mdy]\n"
    "                                  [--new-files-date DD.MM.YY] [--area N] [--group N]\n"
    "       quilmar-board users DIR\n"
    "       quilmar-board groups DIR [N NAME]\n"
    "       quilmar-board import DIR AREA [--from FILE] [--keep-columns] [--dry-run] [--rename]\n"
    "       quilmar-board describe DIR AREA\n"
    "       quilmar-board index DIR\n"
    "       quilmar-board check DIR\n"
    "       quilmar-board show DIR\n"
    "       quilmar-board demo DIR\n"
    "       quilmar-board --version\n";

// Ends the process with status 2, which tells a wrong command line apart from the 1 that fail
// returns.
[[noreturn]] void usage_error(const std::string& message) {
  std::cerr << "quilmar-board: " << message << "\n" << kUsage;
  std::exit(2);
}

// Accepts text only when strtol consumed it whole: "12a" leaves end at the 'a' and is refused.
// Empty text needs its own test because end then already points at the terminating zero. A number
// too large for long is clamped by strtol and so still falls outside the range.
int to_number(const std::string& what, const std::string& text) {
  char* end = nullptr;
  long n = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end != '\0' || n < 0 || n > 65535) usage_error(what + " needs a number from 0 to 65535");
  return static_cast<int>(n);
}

// Options after the positional arguments: --key value, or a flag.
class Options {
 public:
  // Each reading method takes what it recognises out of args_, so what is left over at the end is
  // what nobody asked for. Positional arguments are read first, while they stand at the front,
  // then the options in any order, and expect_done comes last.
  Options(std::vector<std::string> args) : args_(std::move(args)) {}
  // With --name Games --level 5, value("--name") returns "Games" and leaves --level 5. The
  // argument after the key is taken as it is, even one that starts with "--". Only the first
  // occurrence goes, so a repeated option stays behind and expect_done refuses it.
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
  // An absent option gives nullopt rather than 0, since 0 is itself a valid number here.
  std::optional<int> number(const std::string& key) {
    auto v = value(key);
    if (!v) return std::nullopt;
    return to_number(key, *v);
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
  /// The next argument that is no option, taken out.
  std::optional<std::string> positional() {
    // Looks at the front alone: in "import DIR --dry-run 3" the 3 is not found, and area_number
    // reports it missing.
    if (args_.empty() || args_.front().rfind("--", 0) == 0) return std::nullopt;
    std::string v = args_.front();
    args_.erase(args_.begin());
    return v;
  }
  // Called before the board is opened or written, so a mistyped option stops the command before it
  // has any effect.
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

// Status 0 sends the text to standard output, another status to standard error with the program's
// name in front. No line end is added, so the text has to bring its own.
int report(const tools::CommandResult& result) {
  (result.status ? std::cerr : std::cout) << (result.status ? "quilmar-board: " : "") << result.text;
  return result.status;
}

// Ends the program with status 1 when the board cannot be loaded, so callers need no check of
// their own.
runtime::Board open_board(const std::string& dir) {
  std::string error;
  auto board = runtime::load_board(dir, error);
  if (!board) std::exit(fail(error));
  return *board;
}

int area_number(Options& options, const char* command) {
  auto n = options.positional();
  if (!n) usage_error(std::string(command) + " needs an area number");
  return to_number("the area", *n);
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
  return report(tools::add_area_command(open_board(dir), area));
}

// Fields are filled from optionals without defaults, so an option that was not given is passed on
// as empty instead of as a value to set.
int run_edit_area(const std::string& dir, Options& options) {
  int number = area_number(options, "edit-area");
  tools::AreaChanges changes;
  changes.name = options.value("--name");
  changes.file_dir = options.value("--dir");
  changes.listing = options.value("--listing");
  changes.level = options.number("--level");
  changes.group = options.number("--group");
  bool exempt = options.flag("--no-new-scan"), scanned = options.flag("--new-scan");
  if (exempt && scanned) usage_error("--no-new-scan and --new-scan contradict each other");
  // Set only when one of the two flags was given: --no-new-scan stores true, --new-scan false, and
  // neither leaves the field as AreaChanges made it.
  if (exempt || scanned) changes.new_scan_exempt = exempt;
  options.expect_done();
  return report(tools::edit_area(open_board(dir), number, changes));
}

int run_remove_area(const std::string& dir, Options& options) {
  int number = area_number(options, "remove-area");
  bool renumber = options.flag("--renumber");
  options.expect_done();
  return report(tools::remove_area(open_board(dir), number, renumber));
}

int run_user(const std::string& dir, const std::string& name, Options& options) {
  tools::UserSettings user;
  user.name = name;
  user.level = options.number("--level");
  if (auto format = options.value("--date-format")) {
    if (*format != "dmy" && *format != "mdy") usage_error("--date-format is dmy or mdy");
    // dmy is passed on as 2 and mdy as 1; the test above has already ruled out other spellings.
    user.date_format = *format == "dmy" ? 2 : 1;
  }
  user.new_files_date = options.value("--new-files-date");
  user.area = options.number("--area");
  user.group = options.number("--group");
  options.expect_done();
  return report(tools::user_command(open_board(dir), user));
}

// Without a number it lists the groups, with a number and a name it names one. The name is a
// single argument, so one with blanks needs quoting: in "groups DIR 2 Old Games" the word Games is
// left over and refused.
int run_groups(const std::string& dir, Options& options) {
  auto number = options.positional();
  if (!number) {
    options.expect_done();
    return report(tools::list_groups(open_board(dir)));
  }
  auto name = options.positional();
  if (!name) usage_error("groups DIR N NAME needs the group's name");
  options.expect_done();
  return report(tools::name_group(open_board(dir), to_number("the group", *number), *name));
}

int run_import(const std::string& dir, Options& options) {
  int number = area_number(options, "import");
  tools::ImportOptions import;
  import.from = options.value("--from");
  import.keep_columns = options.flag("--keep-columns");
  import.dry_run = options.flag("--dry-run");
  import.rename = options.flag("--rename");
  options.expect_done();
  return report(tools::import_listing(open_board(dir), number, import));
}

// Skipped files are listed and counted, yet the status stays 0; only a build_index that fails
// gives 1.
int run_index(const std::string& dir) {
  tools::IndexResult result;
  std::string error;
  if (!tools::build_index(dir, result, error)) return fail(error);
  for (const std::string& skip : result.skips) std::cout << "skipped " << skip << "\n";
  std::cout << result.files << (result.files == 1 ? " file" : " files") << " indexed";
  if (result.skipped) std::cout << ", " << result.skipped << " skipped (no 8.3 name)";
  std::cout << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // Tested before the count of arguments, as --version and --help need no board directory.
  if (!args.empty() && args[0] == "--version") {
    std::cout << "quilmar-board " QUILMAR_VERSION "\n";
    return 0;
  }
  if (args.empty() || args[0] == "--help" || args[0] == "-h") {
    std::cout << kUsage;
    // A bare call counts as a usage error in its status, a request for help does not.
    return args.empty() ? 2 : 0;
  }
  if (args.size() < 2) usage_error(args[0] + " needs a board directory");
  const std::string command = args[0], dir = args[1];
  Options options(std::vector<std::string>(args.begin() + 2, args.end()));
  std::string error;
  if (command == "init") {
    std::string language = options.value("--language").value_or("en");
    if (language != "en" && language != "de") usage_error("--language is en or de");
    options.expect_done();
    if (!tools::init_board(dir, language == "de" ? host::Language::kGerman : host::Language::kEnglish, error)) {
      return fail(error);
    }
    std::cout << "board written to " << dir << "\n";
    return 0;
  }
  if (command == "add-area") return run_add_area(dir, options);
  if (command == "edit-area") return run_edit_area(dir, options);
  if (command == "remove-area") return run_remove_area(dir, options);
  if (command == "user") {
    auto name = options.positional();
    if (!name) usage_error("user needs a caller's name");
    return run_user(dir, *name, options);
  }
  if (command == "groups") return run_groups(dir, options);
  if (command == "import") return run_import(dir, options);
  if (command == "describe") {
    int number = area_number(options, "describe");
    options.expect_done();
    return report(tools::describe_area(open_board(dir), number));
  }
  if (command == "areas" || command == "users") {
    options.expect_done();
    runtime::Board board = open_board(dir);
    return report(command == "areas" ? tools::list_areas(board) : tools::list_users(board));
  }
  if (command == "index") {
    options.expect_done();
    return run_index(dir);
  }
  if (command == "check") {
    options.expect_done();
    std::vector<std::string> notes;
    // Given the directory rather than a Board from open_board, which would end the program if the
    // board did not load. Problems decide the status, notes do not: with notes alone it still
    // prints "no problems found" and returns 0.
    std::vector<std::string> problems = tools::check_board(dir, &notes);
    for (const std::string& problem : problems) std::cout << problem << "\n";
    for (const std::string& note : notes) std::cout << "note: " << note << "\n";
    if (problems.empty()) std::cout << "no problems found\n";
    return problems.empty() ? 0 : 1;
  }
  if (command == "demo") {
    options.expect_done();
    if (!tools::write_demo_board(dir, error)) return fail(error);
    std::cout << "demo board written to " << dir << " (caller \"" << tools::kDemoCaller << "\")\n";
    return 0;
  }
  if (command == "show") {
    options.expect_done();
    auto text = tools::show_board(dir, error);
    if (!text) return fail(error);
    std::cout << *text;
    return 0;
  }
  // main needs no return after this, as usage_error does not come back.
  usage_error("unknown subcommand " + command);
}
