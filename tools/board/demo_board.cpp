/*
 * Fills a new board with sample areas, files, listings and one caller. init_board lays the ground
 * with area 1; each entry of kAreas then gets a folder of made-up files, a FILES.BBS that
 * describes them and a record in FILECFG.PRO. The index is built after the last area, since it is
 * read from the finished folders. One random generator with a fixed seed passes through all of it,
 * so names and sizes repeat from run to run, and an added or dropped draw changes everything drawn
 * after it.
 */
#include "tools/board/demo_board.h"

#include <cstdio>
#include <ctime>
#include <fstream>
#include <random>

#include "tools/board/board_index.h"
#include "tools/board/board_setup.h"

namespace tools {

namespace fs = std::filesystem;

namespace {

// A list of these ends with an entry whose line is null. Unused continuation lines are null too,
// and listing_lines passes over them.
struct DemoText {
  const char* line;      // the entry's description
  const char* more[2];   // its continuation lines
};

// `files` is how many files are made up for the area, and more than 100 would let names repeat, as
// they carry only two digits. `words` and `texts` must each end in a null entry and hold at least
// one real one, because their counts are used as divisors.
struct DemoArea {
  const char* name;
  const char* folder;  // under C:\FILES\ (also the folder on disk, lower case)
  int group;
  int level;
  int files;
  const char* const* words;  // name stems
  const DemoText* texts;
};

// Only the first five letters of a stem reach the file name, so DEFRAG shows up as DEFRA.
constexpr const char* kUtilStems[] = {"PKZ", "ARJ", "LHA", "RAR", "ZOO", "DSK", "FIX", "CHK", "UNDEL", "DEFRAG",
                                      "SCAN", "TREE", "FIND", "COPY", "MOVE", "SORT", "DIR", "VIEW", nullptr};
constexpr const char* kGameStems[] = {"DOOM", "KEEN", "WOLF", "TETRI", "CHESS", "PONG", "STAR", "QUEST", "ZORK",
                                      "RACE", "BLAST", "MAZE", "SPACE", "DUNGN", "TREK", "LORD", nullptr};
constexpr const char* kTextStems[] = {"ACID", "ICE", "BLOCK", "FUEL", "MIMIC", "NFO", "ZINE", "PHRK", "HACK",
                                      "ASCII", "ANSI", "LIT", "POEM", "FAQ", "GUIDE", nullptr};
constexpr const char* kCommStems[] = {"TELIX", "QMODM", "ZMODM", "FRNTD", "BINK", "TERM", "MODEM", "FOSSL",
                                      "XMODM", "PROCM", nullptr};

// Each line fits its row of the file menu whole (46 characters at most), so no word of the
// demo is broken: a longer description goes on in continuation lines of its own.
constexpr DemoText kUtilTexts[] = {
    {"Fast archiver with multi-volume support", {" + and self-extracting archives,", " + registered version"}},
    {"Disk cache for DOS 3.3 and later", {}},
    {"Undelete files on FAT disks, any cluster size", {" + recovers whole folders too"}},
    {"Shows a tree of your folders", {}},
    {"Defragments your hard disk in the background", {" + while you work, safe on power failure"}},
    {"Virus scanner, signature update of this month", {}},
    {"Sorts text files by any column", {}},
    {nullptr, {}}};
constexpr DemoText kGameTexts[] = {
    {"Shareware episode one: twelve levels of", {" + demons and tech bases to blast through"}},
    {"Falling blocks puzzle, VGA", {}},
    {"Adventure in the great underground empire", {}},
    {"Space trading and combat for up to 4 players", {" + over modem or null-modem cable"}},
    {"Chess with a strong engine and opening book", {}},
    {"Classic arcade clone, needs a 286", {}},
    {"Door game in the style of Legend of the Red", {" + Dragon, for sysops with FOSSIL drivers"}},
    {nullptr, {}}};
constexpr DemoText kTextTexts[] = {
    {"Monthly ANSI art pack from the scene", {" + 40 pieces with logos and a big intro"}},
    {"Electronic magazine for hackers and phreaks", {}},
    {"Frequently asked questions about modems", {}},
    {"Collection of ASCII art logos", {}},
    {"Guide to running your own BBS, 2nd edition", {" + with a new chapter on FidoNet"}},
    {nullptr, {}}};
constexpr DemoText kCommTexts[] = {
    {"Terminal with ZMODEM, scripts and a dialler", {" + directory of 1000 entries"}},
    {"FOSSIL driver for high-speed modems", {}},
    {"FidoNet mailer, front end for your BBS", {}},
    {"Modem init strings for over 300 modems", {}},
    {nullptr, {}}};

// The order sets the area numbers: the first entry becomes area 2 and the last, the eighth, area
// 9. The group numbers are the ones that write_demo_board names in GROUPS.INI.
const DemoArea kAreas[] = {
    {"Archivers & compression", "ARCHIVE", 1, 0, 40, kUtilStems, kUtilTexts},
    {"Disk & file utilities", "DISKUTIL", 1, 0, 60, kUtilStems, kUtilTexts},
    {"Communications", "COMM", 1, 0, 35, kCommStems, kCommTexts},
    {"Shareware games", "GAMES", 2, 0, 70, kGameStems, kGameTexts},
    {"Adventure & text games", "ADVENT", 2, 0, 30, kGameStems, kGameTexts},
    {"ANSI art packs", "ARTPACKS", 3, 0, 40, kTextStems, kTextTexts},
    {"E-texts & magazines", "ETEXTS", 3, 0, 35, kTextStems, kTextTexts},
    {"Sysop only", "SYSOP", 1, 100, 10, kUtilStems, kUtilTexts},
};

int count(const char* const* list) {
  int n = 0;
  while (list[n]) ++n;
  return n;
}

int count(const DemoText* list) {
  int n = 0;
  while (list[n].line) ++n;
  return n;
}

struct DemoFile {
  std::string name;
  std::uintmax_t size;
  std::time_t date;
};

// The order of the draws is part of the result: stem, extension, size, year, month, day.
DemoFile make_file(const DemoArea& area, int i, std::mt19937& random) {
  const char* stem = area.words[random() % count(area.words)];
  static const char* kExtensions[] = {"ZIP", "ARJ", "LZH", "EXE", "ZIP", "RAR"};
  char name[16];
  // Five letters and two digits make seven characters at most, which with the extension stays
  // within 8.3: DEFRAG at i = 7 with the first extension gives DEFRA07.ZIP.
  std::snprintf(name, sizeof name, "%.5s%02d.%s", stem, i % 100, kExtensions[random() % 6]);
  // Mostly small files, some large, one beyond ten megabytes to show the size forms.
  std::uintmax_t size = 1000 + random() % 400'000;
  // Files 0, 9, 18 and so on get 500,000 to 3,499,999 bytes, the others 1,000 to 400,999. 13 is no
  // multiple of 9, so the big file does not take the place of one of these.
  if (i % 9 == 0) size = 500'000 + random() % 3'000'000;
  if (i == 13) size = 14'500'000;
  std::tm when{};
  when.tm_year = 88 + static_cast<int>(random() % 39);  // 1988 to 2026
  when.tm_mon = static_cast<int>(random() % 12);
  // Days stop at 28 so that the date exists in every month and mktime does not carry it into the
  // next. Noon keeps the day the same if mktime shifts the hour for summer time.
  when.tm_mday = 1 + static_cast<int>(random() % 28);
  when.tm_hour = 12;
  return {name, size, std::mktime(&when)};
}

void write_file(const fs::path& path, const DemoFile& file) {
  { std::ofstream(path, std::ios::binary); }
  std::error_code ec;
  fs::resize_file(path, file.size, ec);  // sparse: real sizes without the disk space
  auto since_epoch = std::chrono::system_clock::from_time_t(file.date);
  // The file clock may count from another starting point than the system clock, so the date is
  // carried over as a distance from now: a date one day back becomes the file clock's now minus 24
  // hours.
  fs::last_write_time(path, fs::file_time_type::clock::now() + (since_epoch - std::chrono::system_clock::now()), ec);
}

std::string listing_lines(const DemoFile& file, const DemoText& text, int downloads) {
  char line[256];
  // Names have eleven characters at most, so padding to twelve lines up the counters: "PKZ07.ZIP
  // [05] Disk cache for DOS 3.3 and later".
  std::snprintf(line, sizeof line, "%-12s [%02d] %s\r\n", file.name.c_str(), downloads % 100, text.line);
  std::string lines = line;
  for (const char* more : text.more) {
    if (more) lines += std::string(more) + "\r\n";
  }
  return lines;
}

bool write_area(const fs::path& dir, const DemoArea& area, int number, std::mt19937& random, std::string& error) {
  fs::path folder = dir / "c/files" / area.folder;
  fs::create_directories(folder);
  std::string listing = std::string("; ") + area.name + "\r\n;" + std::string(60, '-') + "\r\n";
  for (int i = 0; i < area.files; ++i) {
    DemoFile file = make_file(area, i, random);
    // Within an area the two digits already keep the names apart, so this skips a file that was in
    // the folder before. The skip also leaves out the two draws below, which changes the files
    // that follow.
    if (fs::exists(folder / file.name)) continue;
    const DemoText& text = area.texts[random() % count(area.texts)];
    listing += listing_lines(file, text, static_cast<int>(random() % 60));
    // Extra lines of two shapes, one indented and one starting at the margin, follow entries 3,
    // 10, 17 and 5, 16, 27 and so on.
    if (i % 7 == 3) listing += "     + Read the enclosed README first.\r\n";
    if (i % 11 == 5) listing += "+ Uploaded by a caller, checked for viruses.\r\n";
    if (number == 2 && i == 4) continue;  // listed, but not on disk: an offline file
    write_file(folder / file.name, file);
  }
  listing += "-------------------------------------------------------------\r\n";
  std::ofstream(folder / "FILES.BBS", std::ios::binary) << listing;
  AreaSettings settings{area.name, std::string("C:\\FILES\\") + area.folder + "\\", {}, area.group, area.level, false};
  // The record must land at the number that the caller counted, or the area counts as failed. With
  // no listing given, add_area points the record at the FILES.BBS just written.
  return add_area(dir, settings, error) == number;
}

}  // namespace

bool write_demo_board(const fs::path& dir, std::string& error) {
  if (!init_board(dir, host::Language::kEnglish, error)) return false;
  std::mt19937 random(1994);
  // Area 1 is the upload area that init_board has already added.
  int number = 2;
  for (const DemoArea& area : kAreas) {
    if (!write_area(dir, area, number++, random, error)) return false;
  }
  std::ofstream(dir / "c/system/GROUPS.INI", std::ios::binary)
      << "; group names for the group chooser\r\n1 = Utilities\r\n2 = Games\r\n3 = Text & art\r\n";
  IndexResult indexed;
  // Level 10, day-first dates, current area 2 and group 1. Area 2 is in group 1 in kAreas, so the
  // two agree, and level 10 stays below the 100 of the last area.
  UserSettings caller{kDemoCaller, 10, 2, "01.01.95", 2, 1};
  return build_index(dir, indexed, error) && set_user(dir, caller, error);
}

}  // namespace tools
