#include <gtest/gtest.h>

#include "runtime/screen/vterm_screen.h"
#include "tools/board/host_screens.h"

namespace {

// The cells a search module draws on must be free, and the screen must neither scroll nor
// reach column 80, in either language.
TEST(HostScreens, LeaveTheModulesCellsFreeAndNeverScroll) {
  struct Field {
    const char* screen;
    int row, column, width;
    bool blue;  // the input field itself, drawn on blue
  };
  const Field fields[] = {{"_QMAR_N1", 8, 45, 8, false}, {"_QMAR_N1", 8, 57, 8, true},
                          {"_QMAR_S1", 21, 34, 26, true}, {"_QMAR_F1", 20, 34, 12, true}};
  for (host::Language language : {host::Language::kGerman, host::Language::kEnglish}) {
    for (const Field& f : fields) {
      runtime::VtermScreen screen;
      screen.feed(tools::host_screen(f.screen, language));
      EXPECT_EQ(screen.scrolled_lines(), 0) << f.screen;
      for (int row = 1; row <= 24; ++row) EXPECT_EQ(screen.cell(80, row).ch, U' ') << f.screen << " row " << row;
      for (int column = f.column; column < f.column + f.width; ++column) {
        EXPECT_EQ(screen.cell(column, f.row).ch, U' ') << f.screen << " column " << column;
        if (f.blue) {
          EXPECT_EQ(screen.cell(column, f.row).attribute & 0x70, 0x10) << f.screen;
        }
      }
    }
  }
}

}  // namespace
