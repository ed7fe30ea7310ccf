// The demo shows a well-kept board: as the file menu gets each area's listing from the real
// programs, every description and continuation line is kept whole and fits its row, so that
// no word of the demo is broken across rows.
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>

#include "filemenu/line_render.h"
#include "runtime/board/board.h"
#include "support/listing_line.h"
#include "tests/testhost/programs.h"
#include "tests/testhost/test_host.h"
#include "tools/board/area_file.h"
#include "tools/board/demo_board.h"

namespace {

namespace fs = std::filesystem;
using testing_host::read_file;
using testing_host::run_program;

std::vector<std::string> lines_of(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

bool is_entry(const std::string& line) { return line.size() > 18 && static_cast<unsigned char>(line[18]) == 0xFC; }

bool is_continuation(const std::string& line) {
  return !line.empty() && (line[0] == '+' || (line[0] == ' ' && line.find('+') >= 1 && line.find('+') <= 6));
}

TEST(DemoBoard, EveryDescriptionAndContinuationLineFitsItsRowWhole) {
  testing_host::TempBoard scratch;
  fs::path demo = scratch.dir() / "demo";
  std::string error;
  ASSERT_TRUE(tools::write_demo_board(demo, error)) << error;
  auto board = runtime::load_board(demo, error);
  ASSERT_TRUE(board) << error;
  tools::AreaFile areas = tools::read_area_file(board->system_path / "FILECFG.PRO");
  ASSERT_GT(areas.areas.size(), 5u);
  int entries = 0, continuations = 0;
  for (std::size_t number = 1; number <= areas.areas.size(); ++number) {
    SCOPED_TRACE("area " + std::to_string(number));
    ASSERT_EQ(run_program({QUILMAR_BOARD_BIN, "user", demo, "Checker", "--level", "255", "--area", std::to_string(number)},
                          scratch.dir()).status, 0);
    ASSERT_EQ(run_program({QUILMAR_BIN, "--board", demo, "--user", "Checker", "--keys", "", "--module", "__QMAR_L"},
                          scratch.dir()).status, 0);
    std::string result = read_file(demo / "c/quilmar.1");
    for (const std::string& line : lines_of(result)) {
      std::string piece = line + "\n";  // as the browser reads it
      if (is_entry(line)) {
        EXPECT_EQ(filemenu::rows_needed(support::kLineEntry, piece.c_str()), 1) << line;
      }
      if (is_continuation(line)) {
        EXPECT_EQ(filemenu::rows_needed(support::kLineContinuation, piece.c_str()), 1) << line;
      }
    }
    // The result listing keeps each of the area listing's lines whole: nothing was split.
    auto listing = runtime::board_path(*board, areas.areas[number - 1].listing_path);
    ASSERT_TRUE(listing);
    for (const std::string& line : lines_of(read_file(*listing))) {
      if (line.empty() || line[0] == ';' || line[0] == '-') continue;
      if (is_continuation(line)) {
        ++continuations;
        EXPECT_NE(result.find("\n" + line + "\n"), std::string::npos) << line;
      } else if (line.find("] ") != std::string::npos) {
        ++entries;
        EXPECT_NE(result.find(" " + line.substr(line.find("] ") + 2) + "\n"), std::string::npos) << line;
      }
    }
  }
  EXPECT_GT(entries, 200);
  EXPECT_GT(continuations, 50);
}

}  // namespace
