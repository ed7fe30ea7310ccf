/*
 * Finds a screen by reading through the screens folder and comparing upper-cased names, so that
 * "welcome" finds Welcome.ans even where file names are case-sensitive. A folder that can't be
 * read ends the loop at once and is logged as a screen not found.
 */
#include "runtime/session/show_screen.h"

#include <filesystem>
#include <string>

#include "runtime/board/board_usable.h"
#include "runtime/board/durable_file.h"
#include "support/ascii_case.h"
#include "support/file_name.h"

namespace runtime {

void show_screen(std::string_view name, BoardFiles& files, LineOutput& output) {
  std::string wanted = support::ascii_upper(name) + ".ANS";
  bool plain = support::file_name_is_plain(std::string(name).c_str()) == 1;
  std::error_code ec;
  if (plain) {
    for (std::filesystem::directory_iterator it(files.board().screens_path, ec), end; !ec && it != end; it.increment(ec)) {
      const std::filesystem::directory_entry& entry = *it;
      if (support::ascii_upper(entry.path().filename().string()) != wanted) continue;
      if (std::string problem = not_a_file_problem(entry.path()); !problem.empty()) {
        files.log("Screen " + entry.path().string() + ": " + problem);
        return;
      }
      WholeFile screen = read_whole_file(entry.path());
      // The search goes on, as another spelling of the same name may still be readable.
      if (screen.state != WholeFile::State::kRead) continue;  // a link to nothing
      // Without a 0x1A byte, find gives npos and substr keeps the whole screen.
      output.write(std::string_view(screen.bytes).substr(0, screen.bytes.find('\x1a')));  // no SAUCE record
      return;
    }
  }
  files.log("Screen " + std::string(name) + " not found");
}

}  // namespace runtime
