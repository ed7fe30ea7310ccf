/*
 * Lays out the order board's contents: a main listing full of hard cases, files dated on both
 * sides of 1 March 2024, and an index in an order of its own. An area's place in the area list
 * gives the number that the index records use, and the file table names the folders, so these must
 * agree. The golden listings depend on the texts, dates and order here, so a change to one of them
 * can call for new golden files.
 */
#include "tests/search/order_board.h"

#include <fstream>

#include "tests/search/search_host.h"

namespace search_test {

namespace {

// Makes the text exactly size characters long, by padding or by cutting: the D49 description has
// 52 characters as written and is cut to end in "-after-t".
std::string sized(std::string text, std::size_t size, char fill = '.') {
  text.resize(size, fill);
  return text;
}

// Every line says what it shows, so that a misplaced line in a result listing stands out.
std::string main_listing() {
  // The fixed width of 197 puts KEY in columns 197 to 199, so the first 199 characters end in KE
  // and the Y falls outside them. With the 49 characters after KEY, the last part starts at column
  // 249.
  const std::string long_line = sized("LONGLINE.ZIP [LL] " + repeat("long ", 35) + "line", 197) + "KEY" +
                                sized(" and more words after the three letters", 49) +
                                " + the second piece of the long line";
  // The first part is exactly 199 characters long. What follows starts with a blank and a plus, so
  // a reader that cuts there sees something shaped like a continuation line.
  const std::string second = sized("SECOND.TXT   [2P] " + repeat("text ", 36) + "x", 199) +
                             " + key in the second piece of a line over 199";
  // Order matters here, as a continuation belongs to whatever stands above it. The NUL is added as
  // a separate character because a string made from a literal would end at it.
  return lines({
             "; Main files: a comment above the first entry, holding the keyword (belongs to no entry)",
             " + a continuation-shaped line before any entry, key: never copied",
             "ALPHA.ZIP    [05] Alpha one: a bracket field and a short text",
             " + Alpha one, continuation with its plus in column 1",
             "      + Alpha one, continuation with its plus in column 6, and key",
             "+Alpha one, continuation with its plus in column 0",
             "       + Alpha one: a plus in column 7 is no continuation, key",
             " + after that other line: never copied",
             "ALPHA.ZIP    [06] Alpha two: the same name once more, key",
             " + Alpha two, continuation",
             "ALPHANUM.ZIP [07] Alphanum: a longer name that begins with ALPHA",
             "BETA.ARJ     Beta: no bracket field at all, KEY in capitals",
             "------------------ a separator line with key ------------------",
             "D46.TXT      [46] " + sized("Description of 46 characters, one line ", 46),
             "D47.TXT      [47] " + sized("Description of 47 characters, split here ", 47),
             "D48.TXT      [48] " + sized("Description of 48 characters, split here ", 48),
             "D49.TXT      [49] " + sized("Description of 49-characters-and-no-space-after-that", 49),
             "LONGWORD.TXT [LW] Supercalifragilisticexpialidocious-and-then-some-more-letters",
             "EARLYSP.TXT  [ES] Early spaces " + std::string(40, 'x'),
             long_line,
             second,
             "RAWNAME.TXT",
             "-DASH.ZIP    [--] Dash: a name that begins with - is no entry, key",
             " + Dash continuation: copied after the header all the same",
             "GHOST.ZIP    [GH] Ghost: listed, but not in the folder, key",
             "README       [RM] Readme without an extension, key",
             "README.TXT   [RT] Readme with an extension",
             "READMEXX.DOC [RX] Readme's name is a prefix of this one",
             "SHORTBR.ZIP  A bracket right at the end [5",
             std::string("UMLAUT.ZIP   [\x81\x84] M\x81ller's file") + '\0' + "with a NUL, caf\x82 na\x8bve \xe1 \xdb\xdb",
             "delta.txt    [dl] Delta: named in lower case in the listing",
             "EPSILON.ZIP  [ep] Epsilon: named in lower case on disk",
             "VERYLONGNAME1234.ZIP [VL] A name longer than 15, key",
             "ALPHA.ZIP    [08] Alpha three, far below the others, key",
         }) +
         "\x1a" "GARBAGE.ZIP  [GB] after the Ctrl-Z, key\r\n";
}

// The name is spelled as on disk, which can differ in case from the listing: delta.txt is listed
// and DELTA.TXT created, EPSILON.ZIP is listed and epsilon.zip created.
struct DatedFile {
  const char* folder;
  const char* name;
  Day day;
};

// New since 1 March 2024 unless noted.
constexpr DatedFile kFiles[] = {
    {"main", "-DASH.ZIP", {2024, 6, 1}},     {"main", "ALPHA.ZIP", {2024, 3, 1}},
    {"main", "ALPHANUM.ZIP", {2024, 2, 29}},  // the day before
    {"main", "BETA.ARJ", {2023, 12, 31}},     // new only if 24 meant 1924
    {"main", "D46.TXT", {2024, 5, 5}},        {"main", "D47.TXT", {2024, 5, 5}},
    {"main", "D48.TXT", {2024, 5, 5}},        {"main", "D49.TXT", {2024, 5, 5}},
    {"main", "DELTA.TXT", {2025, 1, 1}},      {"main", "EARLYSP.TXT", {2024, 5, 5}},
    {"main", "epsilon.zip", {2030, 1, 1}},    {"main", "LONGLINE.ZIP", {2024, 4, 4}},
    {"main", "LONGWORD.TXT", {2024, 5, 5}},   {"main", "RAWNAME.TXT", {2024, 5, 5}},
    {"main", "README", {2024, 4, 1}},         {"main", "README.TXT", {1999, 12, 31}},
    {"main", "READMEXX.DOC", {2024, 2, 1}},   {"main", "SECOND.TXT", {2024, 4, 4}},
    {"main", "SHORTBR.ZIP", {2024, 5, 5}},    {"main", "UMLAUT.ZIP", {2024, 5, 5}},
    {"main", "UNLISTED.ZIP", {2024, 5, 5}},   {"main", "VERYLONGNAME1234.ZIP", {2024, 5, 5}},
    {"sysop", "SECRET.ZIP", {2024, 5, 5}},    {"cdrom", "CDFILE.ZIP", {2024, 5, 5}},
    {"lost", "LOST1.ZIP", {2024, 5, 5}},      {"lost", "LOST2.ZIP", {2024, 5, 5}},
    {"unix", "zeta.zip", {2024, 8, 8}},       {"unix", "eta.zip", {2024, 8, 8}},
};

// Binary mode keeps CR LF, bare LF and Ctrl-Z as given. Without app in mode an existing file is
// emptied first.
void write_bytes(const std::filesystem::path& path, const std::string& bytes, std::ios::openmode mode = {}) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary | mode);
  out << bytes;
}

}  // namespace

// The first area here is number 2 and the last is 7; inserting one in the middle would shift the
// numbers the index below relies on. Nothing here creates the NOWHERE.BBS that Lost listing points
// to.
const std::vector<OrderArea>& order_areas() {
  static const std::vector<OrderArea> areas = {
      {"Main files", "C:\\FILES\\MAIN", "", 0, false},
      {"Sysop only", "C:\\FILES\\SYSOP", "", 100, false},
      {"CD-ROM", "C:\\FILES\\CDROM", "", 0, true},
      {"Short folder", "X", "C:\\FILES\\MAIN\\FILES.BBS", 0, false},
      {"Lost listing", "C:\\FILES\\LOST", "C:\\FILES\\LOST\\NOWHERE.BBS", 0, false},
      {"Unix side", "C:\\files\\unix", "", 0, false},
  };
  return areas;
}

void write_order_files(const std::filesystem::path& board) {
  const std::filesystem::path files = board / "c" / "files";
  write_bytes(files / "main" / "FILES.BBS", main_listing());
  write_bytes(files / "sysop" / "FILES.BBS", lines({"SECRET.ZIP   [S1] Secret: the caller may not see it, key"}));
  write_bytes(files / "cdrom" / "FILES.BBS", lines({"CDFILE.ZIP   [C1] On the CD: no new-files scan here, key"}));
  write_bytes(files / "unix" / "files.bbs",
              "zeta.zip     [z1] Zeta: lower case in the listing and on disk, key\n"
              " + Zeta continuation, LF line ends\n"
              "eta.zip      [e1] Eta: the last line, without a line end, key");
  for (const DatedFile& f : kFiles) {
    write_bytes(files / f.folder / f.name, f.name);
    // Set after the write, which would otherwise leave the present time on the file.
    set_file_date(files / f.folder / f.name, f.day);
  }
  set_file_date(files / "main" / "FILES.BBS", {1999, 1, 1});
  // Appended, so that the area records already in the file stay and the 100 bytes follow them.
  write_bytes(board / "c" / "system" / "FILECFG.PRO", std::string(100, 'Z'), std::ios::app);
  // Areas alternate: ALPHA.ZIP is in area 2, ZETA.ZIP in 7, BETA.ARJ in 2 again. Some records
  // match nothing, such as the one for area 99, or UNLISTED.ZIP in area 7 while its file lies in
  // main. The explicit length 7 keeps the two NULs after SHORT.
  write_bytes(board / "c" / "system" / "FILESIDX.PB",
              index_records({{"ALPHA.ZIP", 2},    {"ZETA.ZIP", 7},     {"BETA.ARJ", 2},     {"GHOST.ZIP", 2},
                             {"D46.TXT", 2},      {"D47.TXT", 2},      {"D48.TXT", 2},      {"D49.TXT", 2},
                             {"LONGWORD.TXT", 2}, {"EARLYSP.TXT", 2},  {"LONGLINE.ZIP", 2}, {"SECOND.TXT", 2},
                             {"RAWNAME.TXT", 2},  {"-DASH.ZIP", 2},    {"SHORTBR.ZIP", 2},  {"UMLAUT.ZIP", 2},
                             {"DELTA.TXT", 2},    {"EPSILON.ZIP", 2},  {"ALPHA.ZI", 2},     {"UNKNOWN.ZIP", 99},
                             {"SECRET.ZIP", 3},   {"UNLISTED.ZIP", 7}, {"README", 2},       {"CDFILE.ZIP", 4},
                             {"SHORT.ZIP", 5},    {"LOST1.ZIP", 6},    {"ETA.ZIP", 7}}) +
                  std::string("SHORT\0\0", 7));
}

}  // namespace search_test
