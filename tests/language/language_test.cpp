// Every screen a caller meets, on a German and on an English board, rendered by libvterm (and
// by a terminal that wraps at once): none of it scrolls, none reaches column 80 of the last row,
// the English board shows no German, and the German board none of our English texts that have
// a German form. The modules' own texts are the German board's byte for byte.
#include <gtest/gtest.h>

#include <cctype>
#include <optional>
#include <string>
#include <vector>

#include "host/data.h"
#include "tests/filemenu/early_wrap_screen.h"
#include "tests/search/search_host.h"
#include "tests/testhost/test_host.h"
#include "tools/board/board_index.h"
#include "tools/board/board_setup.h"
#include "tools/quilmar/modules.h"

namespace {

using host::Language;
using testing_host::TestHost;

// Words of the German texts; none may show on an English board.
const char* const kGermanWords[] = {
    "Datei", "Dateien", "Suche", "Keine", "weiteren", "gefunden", "Abbruch", "Abbrechen", "Taste", "Bereich",
    "Bereiche", "Gruppe", "TT.MM.JJ", "w\x84hlen", "Zeit", "Wiedersehen", "Markieren", "Markiert", "Bewegen",
    "Begriff", "seit", "Sende", "Nummer", ("Zur\x81" "ck"), "Minute", "Minuten", "Ihnen", "Dateimaske", "Suchbegriff",
    "Zeichen", "oder", "entsprachen", "passenden", "neuen", "diesem"};
// Words of our English texts that have a German form; none may show on a German board. The
// modules' own English texts ("Cursorkeys", "Quit", "Kilobytes: ", "Download ") stay.
const char* const kEnglishWords[] = {
    "file", "files", "Search", "Searching", "Choose", "Move", "Tag/Untag", "Tagged", "Group", "Area", "area",
    "areas", "Keyword", "keyword", "Goodbye", "minute", "minutes", "Sending", "Press", "abort", "DD.MM.YY",
    "matching", "more", "Back", "Number", "cancels", "characters", "mask", "since", "time", "found", "key"};

// Bytes from 0x80 up count as part of a word because the umlauts of code page 437 are there, such
// as 0x84 and 0x81 in the German texts. Without the cast a negative char would reach isalnum,
// which is undefined.
bool is_word_byte(char c) { return std::isalnum(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80; }

// Whether `word` stands in `text` as a word of its own (a text with marks in it anywhere).
bool shows_word(const std::string& text, const std::string& word) {
  // An occurrence inside a longer word does not end the search. In "files file" the word "file"
  // fails at 0, as an s follows, and is then found at 6.
  for (std::size_t at = text.find(word); at != std::string::npos; at = text.find(word, at + 1)) {
    bool starts = at == 0 || !is_word_byte(text[at - 1]);
    bool ends = at + word.size() == text.size() || !is_word_byte(text[at + word.size()]);
    if (starts && ends) return true;
  }
  return false;
}

std::string screen_text(const runtime::VtermScreen& screen) {
  std::string text;
  // Rows count from 1. The line break after each one keeps the end of a full row from running into
  // the start of the next, which could make or hide a word.
  for (int row = 1; row <= 24; ++row) text += screen.row_cp437(row) + "\n";
  return text;
}

// One area of two files, "Utils" in group 1, the one new, the other of 1990; a file index; a
// caller whose date style is `date_format` and who was last told of new files in 1980.
void set_up(TestHost& t, int date_format) {
  // The built-in modules take the place of what the host had registered, so these tests run the
  // real ones together, such as the file menu with the listing producer it calls.
  t.modules = tools::builtin_modules(t.board.load());
  t.board.write("c/files/utils/FILES.BBS", "PKZ204G.EXE  [12] Archiver for DOS\r\nARJ241.EXE   [03] Another archiver\r\n");
  t.board.write("c/files/utils/PKZ204G.EXE", "x");
  t.board.write("c/files/utils/ARJ241.EXE", "x");
  // This date tells the two new-files cases apart: a search since 01.01.80 finds both files, while
  // the typed 010195 asks for those since 1 January 1995 and leaves ARJ241.EXE out.
  search_test::set_file_date(t.board.path("c/files/utils/ARJ241.EXE"), {1990, 6, 1});
  t.board.write("c/system/GROUPS.INI", "1 = Utils\n");
  std::string error;
  // The new area must get number 2, because the user record set below and the argument "2" of the
  // browser cases name it by that number.
  ASSERT_EQ(tools::add_area(t.board.dir(), {"Utils", "C:\\FILES\\UTILS\\", {}, 1, 0, false}, error), 2) << error;
  tools::IndexResult indexed;
  // Built only once the files, the 1990 date and the area are in place, so that the index can take
  // in both files as the searches should find them.
  ASSERT_TRUE(tools::build_index(t.board.dir(), indexed, error)) << error;
  ASSERT_TRUE(tools::set_user(t.board.dir(), {t.user_name, {}, date_format, "01.01.80", 2, 1}, error)) << error;
}

// One screen to reach and check: the module, arguments and keys that lead to it, the moment at
// which it is looked at, and the texts that must then be on it.
struct ScreenCase {
  const char* what;
  const char* module;
  std::vector<std::string> args;
  const char* keys;
  bool at_first_key;  // the screen as the first key arrives; else the last one
  int date_format;
  std::optional<std::int64_t> time_left_ms;
  std::vector<std::string> german, english;  // texts each board shows
};

// A case that looks at the first key's screen must type at least one key; those with no keys look
// at the last screen. The German count keeps its plural for a single file, "1 Dateien gefunden",
// where English has "1 file found". The time case starts with 90 seconds, more than the minute its
// warning names, so the warning and the goodbye both come up in one run.
const ScreenCase kScreens[] = {
    {"browser", "QUILMAR", {"2"}, "q", true, 2, {},
     {"Bereich 2, Utils", "Gruppe 001", "Bewegen", "Markieren", "Markiert:", "Kilobytes:", "Download", "Quit",
      "<<< Keine weiteren Dateien in diesem Bereich >>>"},
     {"Area 2, Utils", "Group 001", "Move", "Tag/Untag", "Tagged:", "Kilobytes:", "Download", "Quit",
      "<<< No more files in this area >>>"}},
    {"new-files input, day first", "__QMAR_N", {}, "\\r", true, 2, {},
     {"Suche nach neuen Dateien", "Die Dateien zeigen, die neu sind seit", "TT.MM.JJ", "01.01.80"},
     {"Search for new files", "Show the files that are new since", "DD.MM.YY", "01.01.80"}},
    {"new-files input, month first", "__QMAR_N", {}, "\\r", true, 1, {}, {"MM-DD-YY", "01-01-80"}, {"MM-DD-YY", "01-01-80"}},
    {"new-files progress", "__QMAR_N", {}, "\\r", false, 2, {},
     {"Suche neue Dateien seit dem 01.01.80 ... [ Abbruch mit beliebiger Taste! ]", "Utils", "2 Dateien gefunden."},
     {"Searching for new files since 01.01.80 ... [ Press any key to abort! ]", "Utils", "2 files found."}},
    {"new-files progress, one file", "__QMAR_N", {}, " 010195\\r", false, 2, {},
     {"1 Dateien gefunden."}, {"1 file found."}},
    {"keyword input", "__QMAR_S", {}, "archiver\\r", true, 2, {},
     {"Suche in den Dateibeschreibungen", "Suchbegriff:"}, {"Search the file descriptions", "Keyword:"}},
    {"keyword progress", "__QMAR_S", {}, "archiver\\r", false, 2, {},
     {"Suche nach dem Begriff ARCHIVER ...", "[ Abbrechen mit beliebiger Taste! ]", "2 Dateien gefunden"},
     {"Searching for the keyword ARCHIVER ...", "[ Press any key to abort! ]", "2 files found"}},
    {"keyword progress, one hit", "__QMAR_S", {}, "another\\r", false, 2, {}, {"1 Dateien gefunden"}, {"1 file found"}},
    {"mask input", "__QMAR_F", {}, "*.exe\\r", true, 2, {},
     {"Suche nach Dateinamen", "Dateimaske:"}, {"Search for file names", "File name mask:"}},
    {"mask progress", "__QMAR_F", {}, "*.exe\\r", false, 2, {}, {"*.EXE ...", "Utils"}, {"*.EXE ...", "Utils"}},
    {"area chooser", "KALDOMEX", {}, "\\e", true, 2, {},
     {"Dateibereich w\x84hlen", "Bewegen", "W\x84hlen", "Zur\x81" "ck", "Nummer:"},
     {"Choose a file area", "Move", "Choose", "Back", "Number:"}},
    {"group chooser", "KALDORIN", {}, "\\e", true, 2, {},
     {"Dateigruppe w\x84hlen", "2 Bereiche"}, {"Choose a file group", "2 areas"}},
    {"download", "HX-DL", {}, "", false, 2, {},
     {"Sende 0 Dateien. Starten Sie jetzt den ZMODEM-Download."}, {"Sending 0 files. Start your ZMODEM download now."}},
    {"time warning and goodbye", "QUILMAR", {"2"}, "", false, 2, 90'000,
     {"Ihnen bleibt noch eine Minute.", "Ihre Zeit ist um. Auf Wiedersehen!"},
     {"One minute of your time is left.", "Your time is up. Goodbye!"}},
    {"idle warning and goodbye", "QUILMAR", {"2"}, "", false, 2, {},
     {"Seit vier Minuten keine Taste: in einer Minute wird aufgelegt.", "Seit f\x81nf Minuten keine Taste. Auf Wiedersehen!"},
     {"No key for four minutes: in one more the line drops.", "No key for five minutes. Goodbye!"}},
};

// Each pair of language and case gets a new host and board, so no listing or user record left by
// one run can reach the next. Texts and words are looked for on the one chosen screen, but the
// scroll checks cover the whole run.
TEST(OneLanguage, EveryScreenSpeaksTheBoardsLanguageAndFits) {
  for (Language language : {Language::kGerman, Language::kEnglish}) {
    bool english = language == Language::kEnglish;
    for (const ScreenCase& c : kScreens) {
      SCOPED_TRACE(std::string(c.what) + (english ? ", en" : ", de"));
      TestHost t(language);
      set_up(t, c.date_format);
      t.time_left_ms = c.time_left_ms;
      t.type(c.keys);
      std::string first_key_screen;
      // Keeps only the screen before the first key; later keys leave it alone. An empty string can
      // mark "not taken yet" because screen_text returns at least its 24 line breaks.
      t.on_key = [&](const runtime::VtermScreen& screen, std::size_t) {
        if (first_key_screen.empty()) first_key_screen = screen_text(screen);
      };
      ASSERT_TRUE(t.run(c.module, c.args));
      std::string shown = c.at_first_key ? first_key_screen : screen_text(t.screen());
      // Fails when a first-key case never received a key. Without this stop, the checks for
      // forbidden words would pass on an empty text.
      ASSERT_FALSE(shown.empty());
      for (const std::string& text : english ? c.english : c.german) EXPECT_NE(shown.find(text), std::string::npos) << text << "\n" << shown;
      for (const char* word : kGermanWords) EXPECT_EQ(english && shows_word(shown, word), false) << word << "\n" << shown;
      // Only whole words count, as German words may contain English ones: "Dateimaske" holds
      // "mask", but the letter before it keeps it from matching.
      for (const char* word : kEnglishWords) EXPECT_EQ(!english && shows_word(shown, word), false) << word << "\n" << shown;
      browser_test::EarlyWrapScreen early;
      // Replays everything the run sent, not just the final screen, so a line that wrapped too
      // early on a screen since cleared still shows up as a scroll.
      early.feed(t.output());
      EXPECT_EQ(t.screen().scrolled_lines(), 0);
      EXPECT_EQ(early.screen().scrolled_lines(), 0);
      // Looks at the final screen only, and a space written to this cell would pass; the
      // early-wrapping screen catches that one, because it scrolls for any printable character
      // there.
      EXPECT_EQ(t.screen().cell(80, 24).ch, U' ');
    }
  }
}

TEST(OneLanguage, EachSearchEndsItsListingInTheBoardsLanguage) {
  struct Case {
    const char* module;
    const char* keys;
    const char* german;
    const char* english;
  };
  const Case cases[] = {
      {"__QMAR_N", "\\r", search_test::kEndNewFiles, "\n! <<< No more new files found >>>\n"},
      {"__QMAR_S", "archiver\\r", search_test::kEndKeyword, "\n! <<< No more matching files found >>>\n"},
      {"__QMAR_F", "*.exe\\r", search_test::kEndMask, "\n! <<< No more files matched the file mask >>>\n"},
      {"__QMAR_L", "", "\n! <<< Keine weiteren Dateien in diesem Bereich >>>\n", "\n! <<< No more files in this area >>>\n"},
  };
  for (Language language : {Language::kGerman, Language::kEnglish}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.module) + (language == Language::kEnglish ? ", en" : ", de"));
      TestHost t(language);
      set_up(t, 2);
      t.type(c.keys);
      ASSERT_TRUE(t.run(c.module));
      // All four modules leave their listing in this same file, so a board shared between cases
      // could let an older listing pass for a new one.
      std::string listing = t.board.read("c/quilmar.1");
      std::string end = language == Language::kEnglish ? c.english : c.german;
      // Keeps the subtraction below from wrapping around: with a listing shorter than the end
      // mark, substr would get a huge position and throw.
      ASSERT_GE(listing.size(), end.size());
      EXPECT_EQ(listing.substr(listing.size() - end.size()), end);
      // This entry fits every case: it is new since 1980, its description has "archiver" and its
      // name matches *.exe. The literal is split after \xfc because the hex escape would otherwise
      // take in the digits of the area number 00002.
      EXPECT_NE(listing.find("PKZ204G.EXE  [12] \xfc" "00002 Archiver for DOS\n"), std::string::npos);
    }
  }
}

// The labels are the last five lines of the INI file, so only its tail is compared and the lines
// before them may change freely.
TEST(OneLanguage, ANewBoardsQuilmarIniHasTheLabelsOfItsLanguage) {
  const std::pair<Language, const char*> labels[] = {{Language::kGerman, "Bewegen\nMarkieren\nMarkiert:\nGruppe\nBereich\n"},
                                                     {Language::kEnglish, "Move\nTag/Untag\nTagged:\nGroup\nArea\n"}};
  for (const auto& [language, expected] : labels) {
    testing_host::TempBoard board(language);
    std::string ini = board.read("c/quilmar/QUILMAR.INI");
    ASSERT_GE(ini.size(), std::string(expected).size());
    EXPECT_EQ(ini.substr(ini.size() - std::string(expected).size()), expected);
    // The line breaks on both sides make this match a whole line of board.ini, not part of a
    // longer one.
    EXPECT_NE(board.read("board.ini").find(language == Language::kEnglish ? "\nlanguage = en\n" : "\nlanguage = de\n"),
              std::string::npos);
  }
}

}  // namespace
