#include "tools/board/host_screens.h"

#include <string>

namespace tools {

namespace {

std::string at(int column, int row) {
  return "\x1b[" + std::to_string(row) + ";" + std::to_string(column) + "H";
}

// A double-lined box across the top with the title in it.
std::string title_box(const std::string& title) {
  const std::string rule(74, '\xcd');
  std::string inner = "  Quilmar 1.6 \xfa " + title;
  inner.resize(74, ' ');
  return at(3, 2) + "\x1b[0;1;34;40m\xc9" + rule + "\xbb" + at(3, 3) + "\xba\x1b[0;1;37;44m" +
         inner + "\x1b[0;1;34;40m\xba" + at(3, 4) + "\xc8" + rule + "\xbc";
}

struct Layout {
  const char* title;
  int row, column, width;  // the module's input field
  const char* prompt;      // ends at prompt_end, left of what the module draws on the row
  int prompt_end;
  int help_row;
  const char* help[2];
};

std::string draw(const Layout& l) {
  std::string text = "\x1b[0m\x1b[2J" + title_box(l.title);
  std::string prompt = l.prompt;
  text += at(l.prompt_end + 1 - static_cast<int>(prompt.size()), l.row) + "\x1b[0;1;36;40m" + prompt;
  text += at(l.column, l.row) + "\x1b[0;1;37;44m" + std::string(static_cast<std::size_t>(l.width), ' ');
  int row = l.help_row;
  for (const char* line : l.help) text += at(5, row++) + "\x1b[0;36;40m" + line;
  return text + "\x1b[0m";
}

}  // namespace

std::string host_screen(const std::string& name) {
  // The new-files search writes the date style ("TT.MM.JJ" or "MM-DD-YY") at column 45 and
  // the date at 57 of row 8; the others take a line at column 34 of rows 21 and 20.
  static const Layout kNewFiles{
      "Search for new files", 8, 57, 8, "Show the files that are new since", 43, 11,
      {"Type the date in the style shown and press Enter; a file of that day counts.",
       "\x1b[1;33mESC\x1b[0;36m or \x1b[1;33m-\x1b[0;36m cancels.  Any key stops the search."}};
  static const Layout kKeyword{
      "Search the file descriptions", 21, 34, 26, "Keyword:", 32, 16,
      {"At least 3 characters; every area you may use is searched.",
       "Enter on an empty line cancels.  Any key stops the search."}};
  static const Layout kMask{
      "Search for file names", 20, 34, 12, "File name mask:", 32, 15,
      {"At least 3 characters: * stands for the rest of a name or extension,",
       "? for one character.  Example: *.ZIP or DOOM?.*"}};
  if (name == "_QMAR_N1") return draw(kNewFiles) + at(54, 8) + "\x1b[0;1;36;40m:\x1b[0m";
  if (name == "_QMAR_S1") return draw(kKeyword);
  return draw(kMask);
}

}  // namespace tools
