/*
 * Builds a board directory for the benchmarks from pseudo-random names, descriptions and dates.
 * The board is set up first, then each area in turn gets its folder, files, listing and entry in
 * the board; the index is built and the bench caller added only after the last area. One random
 * generator is passed by reference through these steps, so an added or dropped draw shifts what is
 * drawn after it. The two path functions only compute names, so they also serve readers of a
 * finished board.
 */
#include "bench/board_generator.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <ctime>
#include <fstream>
#include <random>

#include "tools/board/board_index.h"
#include "tools/board/board_setup.h"

namespace bench {

namespace fs = std::filesystem;

namespace {

constexpr const char* kStems[] = {"PKZ", "ARJ", "LHA", "DOOM", "KEEN", "WOLF", "TELIX", "QMOD", "BINK", "FRONT",
                                  "ANSI", "ACID", "ZINE", "SCAN", "TREE", "UTIL", "DISK", "GAME", "TERM", "FOSS"};
constexpr const char* kExtensions[] = {"ZIP", "ZIP", "ZIP", "ARJ", "LZH", "EXE", "TXT", "RAR", "GIF", "DOC"};
constexpr const char* kWords[] = {
    "shareware", "registered", "version", "update", "utility", "for", "DOS", "the", "with", "and", "fast",
    "archiver", "game", "VGA", "EGA", "sound", "blaster", "support", "disk", "cache", "terminal", "program",
    "scripts", "FidoNet", "mailer", "BBS", "door", "sysop", "ANSI", "art", "pack", "collection", "text",
    "editor", "virus", "scanner", "signatures", "of", "this", "month", "new", "release", "fixes", "bugs",
    "in", "previous", "levels", "episode", "one", "players", "network", "IPX", "null", "cable", "drivers"};
constexpr const char* kContinuationStyles[] = {" + ", "     + ", "+ ", "                              | "};

// Without `lower` the name comes back unchanged, not raised to upper case, so callers pass
// upper-case names.
std::string upper_or_lower(std::string name, bool lower) {
  if (lower) {
    for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return name;
}

std::string folder_name(int index) {
  char name[16];
  std::snprintf(name, sizeof name, "AREA%04d", index);
  return name;
}

// Unique within an area: a stem and the file's number in base 36.
std::string file_name(int i, std::mt19937& random) {
  static const char kDigits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
  std::string name = kStems[random() % std::size(kStems)];
  // Padding or cutting the stem to four leaves eight characters once the digits follow: PKZ gives
  // PKZX, TELIX gives TELI.
  name.resize(4, 'X');
  // Lowest digit first: i = 37 gives 1100. Four digits keep names distinct for up to 36^4 =
  // 1,679,616 files in an area.
  for (int n = i, k = 0; k < 4; ++k, n /= 36) name += kDigits[n % 36];
  if (random() % 100 == 0) return name;  // a few names without an extension
  return name + "." + kExtensions[random() % std::size(kExtensions)];
}

// Whole words are added until `length` is reached, so the text can run up to ten characters past
// it.
std::string words(std::mt19937& random, std::size_t length) {
  std::string text;
  while (text.size() < length) {
    if (!text.empty()) text += ' ';
    // kWords lacks modem on purpose of this draw: about one word in 150 is a modem, in either
    // spelling, which keeps matches for it rare.
    text += random() % 150 == 0 ? (random() % 2 ? "Modem" : "modem") : kWords[random() % std::size(kWords)];
  }
  return text;
}

void write_file(const fs::path& path, std::mt19937& random) {
  int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return;
  std::tm when{};
  when.tm_year = 90 + static_cast<int>(random() % 37);  // 1990 to 2026
  when.tm_mon = static_cast<int>(random() % 12);
  // Days stop at 28 so that the date exists in every month; noon keeps the day the same if summer
  // time moves the hour.
  when.tm_mday = 1 + static_cast<int>(random() % 28);
  when.tm_hour = 12;
  timespec times[2] = {{std::mktime(&when), 0}, {std::mktime(&when), 0}};
  ::futimens(fd, times);
  ::close(fd);
}

bool write_area(const fs::path& dir, const BoardShape& shape, int index, int files, std::mt19937& random,
                std::string& error) {
  fs::path folder = area_folder(dir, shape, index);
  fs::create_directories(folder);
  std::string listing = "; " + folder_name(index) + " - files of this area\r\n; uploaded by callers\r\n" +
                        std::string(70, '-') + "\r\n";
  for (int i = 0; i < files; ++i) {
    std::string name = file_name(i, random);
    char line[256];
    // The longest line fits easily: 12 for the name, 6 for the bracketed number and its spaces, 89
    // for the words and 2 for the line end make 109.
    std::snprintf(line, sizeof line, "%-12s [%02u] %s\r\n", name.c_str(), static_cast<unsigned>(random() % 100),
                  words(random, 20 + random() % 60).c_str());
    listing += line;
    for (int extra = random() % 10 < 4 ? 1 + random() % 3 : 0; extra > 0; --extra) {
      listing += kContinuationStyles[random() % std::size(kContinuationStyles)] + words(random, 15 + random() % 40) + "\r\n";
    }
    if (random() % 50 != 0) write_file(folder / upper_or_lower(name, shape.lower_case), random);  // some are offline
    if (random() % 100 == 0) write_file(folder / upper_or_lower(name + "X", shape.lower_case), random);  // unlisted
  }
  listing += std::string(70, '-') + "\r\n";
  std::ofstream(area_listing(dir, shape, index), std::ios::binary) << listing;
  // The DOS path stays in upper case even when the folder on disk is in lower case.
  std::string dos_dir = "C:\\FILES\\" + folder_name(index) + "\\";
  tools::AreaSettings settings{"Area " + std::to_string(index) + " " + words(random, 10), dos_dir, std::nullopt, 1, 0, false};
  // The uploads area is number 1, so generated area 1 must become board area 2; another number
  // counts as failure.
  return tools::add_area(dir, settings, error) == index + 1;
}

}  // namespace

fs::path area_folder(const fs::path& dir, const BoardShape& shape, int index) {
  return dir / "c/files" / upper_or_lower(folder_name(index), shape.lower_case);
}

fs::path area_listing(const fs::path& dir, const BoardShape& shape, int index) {
  return area_folder(dir, shape, index) / upper_or_lower("FILES.BBS", shape.lower_case);
}

bool generate_board(const fs::path& dir, const BoardShape& shape, std::string& error) {
  if (!tools::init_board(dir, host::Language::kGerman, error)) return false;
  std::mt19937 random(shape.seed);
  for (int index = 1; index <= shape.areas; ++index) {
    // The first areas take the remainder, one file each: 10 files over 4 areas give 3, 3, 2, 2.
    int files = shape.files / shape.areas + (index <= shape.files % shape.areas ? 1 : 0);
    if (!write_area(dir, shape, index, files, random, error)) return false;
  }
  tools::IndexResult indexed;
  tools::UserSettings caller{kBenchCaller, 100, 2, "01.01.90", 2, 1};
  return tools::build_index(dir, indexed, error) && tools::set_user(dir, caller, error);
}

}  // namespace bench
