// A terminal that wraps as soon as column 80 is written, as SyncTERM, NetRunner and ANSI.SYS
// do: the cursor goes to the next line at once, and on the last row the screen scrolls.
// libvterm, like xterm, wraps only when the next character comes.
#pragma once

#include <string_view>

#include "runtime/screen/vterm_screen.h"

namespace browser_test {

class EarlyWrapScreen {
 public:
  /// Feeds code page 437 output as such a terminal receives it.
  void feed(std::string_view cp437_bytes);
  const runtime::VtermScreen& screen() const { return screen_; }

 private:
  enum class Parse { kText, kEscape, kControlSequence };

  runtime::VtermScreen screen_;
  Parse parse_ = Parse::kText;
};

}  // namespace browser_test
