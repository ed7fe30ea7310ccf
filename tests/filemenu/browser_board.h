// A board for the file menu's browser: a QUILMAR.INI whose 23 colours differ from each other,
// files with sizes and dates in two areas, a result listing written by hand, stand-ins for the
// outside modules, and each run's screen checked on both kinds of terminal.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/testhost/test_host.h"

namespace browser_test {

inline constexpr int kUploads = 1;    // C:\FILES\UPLOADS\, "New uploads"
inline constexpr int kUtilities = 2;  // C:\FILES\UTILS\, "Utilities"

/// The attribute of QUILMAR.INI line `line` (1 to 23) on this board: each one its own.
std::uint8_t colour(int line);

using Labels = std::array<std::string, 5>;
inline const Labels kDefaultLabels = {"Move", "Tag/Untag", "Tagged:", "Group", "Area"};

/// An entry line as the searches write it: the name in 13 columns, the five-column bracket
/// field, 0xFC, the area in five digits, a blank and the description with its line end.
std::string entry_line(const std::string& name, const std::string& bracket_field, int area,
                       const std::string& description);

/// What the stand-ins for the outside modules were run with: name and field 896.
struct Ran {
  std::string module;
  int area;
  bool operator==(const Ran&) const = default;
};
extern std::vector<Ran> ran;

class BrowserBoard {
 public:
  explicit BrowserBoard(const Labels& labels = kDefaultLabels);

  testing_host::TestHost t;

  /// A file of `size` bytes, dated noon of that day, in the folder of area 1 or 2.
  void add_file(int area, const std::string& name, std::uintmax_t size, int year = 2020,
                int month = 1, int day = 1);
  void write_listing(const std::string& text);
  /// A listing of one line per letter: 'e' an entry of area 1 (a file Fnnn.ZIP of nnn bytes),
  /// 'w' such an entry whose description takes two rows (a line shorter than 80 characters),
  /// 'c' a comment; line nnn shows "#nnn".
  void write_numbered_listing(const std::string& kinds);
  void set_user(std::optional<int> date_format, std::optional<int> group);

  /// The caller types `keys`, then (if asked) a local ESC; the carrier drops a second later.
  /// Runs the file menu with `args` and checks that neither kind of terminal scrolled and
  /// both show the same screen.
  void run(const std::string& keys, const std::vector<std::string>& args = {"1"},
           const std::string& module = "QUILMAR", bool local_escape = false);

  const runtime::VtermScreen& screen() const { return t.screen(); }
  /// The number nnn of the "#nnn" shown on a row; 0 when none.
  int shown_line(int row) const;
  /// The number of the line whose name has the cursor colour; 0 when no row has it.
  int cursor_line() const;
  /// Whether the run ended with the quit sequence.
  bool quit() const;
  /// Whether the run ended before the carrier dropped.
  bool ended_early() const { return t.waited_ms() < drop_ms_; }

 private:
  std::int64_t drop_ms_ = 0;
};

/// Whether the cells from (column, row) on hold `cp437` text, all in `attribute`.
::testing::AssertionResult cells_are(const runtime::VtermScreen& screen, int column, int row,
                                     const std::string& cp437, std::uint8_t attribute);

}  // namespace browser_test
