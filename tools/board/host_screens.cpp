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

// What one screen says; the prompt ends left of what the module draws on its row.
struct ScreenTexts {
  const char* title;
  const char* prompt;
  const char* help[2];  // at column 5: at most 75 characters each
};

struct HostScreenTexts {
  ScreenTexts new_files, keyword, mask;
};

constexpr HostScreenTexts kGermanScreens{
    {"Suche nach neuen Dateien", "Die Dateien zeigen, die neu sind seit",
     {"Datum in der gezeigten Form eingeben, dann Enter; der Tag selbst z\x84hlt mit.",
      "\x1b[1;33mESC\x1b[0;36m oder \x1b[1;33m-\x1b[0;36m bricht ab.  Eine beliebige Taste h\x84lt die Suche an."}},
    {"Suche in den Dateibeschreibungen", "Suchbegriff:",
     {"Mindestens 3 Zeichen; durchsucht wird jeder Bereich, den Sie nutzen d\x81rfen.",
      "Enter auf leerer Zeile bricht ab.  Eine beliebige Taste h\x84lt die Suche an."}},
    {"Suche nach Dateinamen", "Dateimaske:",
     {"Mindestens 3 Zeichen: * steht f\x81r den Rest eines Namens oder einer Endung,",
      "? f\x81r ein Zeichen.  Beispiel: *.ZIP oder DOOM?.*"}},
};

constexpr HostScreenTexts kEnglishScreens{
    {"Search for new files", "Show the files that are new since",
     {"Type the date in the style shown, then Enter; a file of that day counts.",
      "\x1b[1;33mESC\x1b[0;36m or \x1b[1;33m-\x1b[0;36m cancels.  Any key stops the search."}},
    {"Search the file descriptions", "Keyword:",
     {"At least 3 characters; every area you may use is searched.",
      "Enter on an empty line cancels.  Any key stops the search."}},
    {"Search for file names", "File name mask:",
     {"At least 3 characters: * stands for the rest of a name or extension,",
      "? for one character.  Example: *.ZIP or DOOM?.*"}},
};

struct Layout {
  int row, column, width;  // the module's input field
  int prompt_end;
  int help_row;
};

std::string draw(const Layout& l, const ScreenTexts& texts) {
  std::string text = "\x1b[0m\x1b[2J" + title_box(texts.title);
  std::string prompt = texts.prompt;
  text += at(l.prompt_end + 1 - static_cast<int>(prompt.size()), l.row) + "\x1b[0;1;36;40m" + prompt;
  text += at(l.column, l.row) + "\x1b[0;1;37;44m" + std::string(static_cast<std::size_t>(l.width), ' ');
  int row = l.help_row;
  for (const char* line : texts.help) text += at(5, row++) + "\x1b[0;36;40m" + line;
  return text + "\x1b[0m";
}

}  // namespace

std::string host_screen(const std::string& name, host::Language language) {
  const HostScreenTexts& texts = host::in_language(language, kGermanScreens, kEnglishScreens);
  // The new-files search writes the date style (as "DD.MM.YY" or "MM-DD-YY") at column 45
  // and the date at 57 of row 8; the others take a line at column 34 of rows 21 and 20.
  static constexpr Layout kNewFiles{8, 57, 8, 43, 11}, kKeyword{21, 34, 26, 32, 16}, kMask{20, 34, 12, 32, 15};
  if (name == "_QMAR_N1") return draw(kNewFiles, texts.new_files) + at(54, 8) + "\x1b[0;1;36;40m:\x1b[0m";
  if (name == "_QMAR_S1") return draw(kKeyword, texts.keyword);
  return draw(kMask, texts.mask);
}

}  // namespace tools
