// What the line does to the modules' output on its way to the caller's terminal.
#pragma once

#include <string>
#include <string_view>

namespace runtime {

/// Sends ESC[H after every ESC[2J, so that VT100-style terminals home the cursor as ANSI.SYS
/// did; sends a line feed as CR LF, as DOS console output did; and turns code page 437 into
/// UTF-8 for callers whose terminals speak it.
class OutputFilter {
 public:
  explicit OutputFilter(bool utf8) : utf8_(utf8) {}
  /// Appends the bytes as the line gets them to `out`.
  void apply(std::string_view bytes, std::string& out);

 private:
  std::size_t next_in_need(std::string_view bytes, std::size_t at) const;
  static std::size_t clear_going_on(std::string_view bytes, std::size_t at, std::size_t matched);

  bool utf8_;
  std::size_t matched_ = 0;  // how much of ESC[2J the output ended in so far
  char last_ = 0;
};

}  // namespace runtime
