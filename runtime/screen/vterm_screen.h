// The caller's terminal as libvterm renders it, read back cell by cell in PC terms.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

struct VTerm;
struct VTermScreen;

namespace runtime {

class VtermScreen {
 public:
  /// An empty screen of the given size with the cursor at the top left.
  VtermScreen(int rows = 24, int columns = 80);
  VtermScreen(const VtermScreen&) = delete;
  VtermScreen& operator=(const VtermScreen&) = delete;
  ~VtermScreen();

  /// Feeds code page 437 output as the caller's terminal receives it, any amount at a time.
  void feed(std::string_view cp437_bytes);

  struct Cell {
    char32_t ch;              // ' ' for an empty cell
    std::uint8_t attribute;   // PC text attribute: foreground 0-15, background 0-7 in bits 4-6, blink bit 7
  };
  /// The cell at column and row, counted from 1; throws std::out_of_range off the screen.
  Cell cell(int column, int row) const;
  /// The row (from 1) as UTF-8, trailing blanks removed; throws std::out_of_range off the screen.
  std::string row_text(int row) const;
  /// The row (from 1) as code page 437 bytes, trailing blanks removed; throws std::out_of_range off the screen.
  std::string row_cp437(int row) const;
  /// All rows, each followed by '\n' (UTF-8).
  std::string text() const;
  /// The cursor's row, counted from 1.
  int cursor_row() const;
  /// The cursor's column, counted from 1.
  int cursor_column() const;
  /// How many lines scrolled off the top so far (a drawing that must never scroll checks it stays 0).
  int scrolled_lines() const { return scrolled_lines_; }

 private:
  struct VTermDeleter {
    void operator()(VTerm* vt) const;
  };
  /// The row's characters, trailing blanks removed.
  std::u32string row_chars(int row) const;

  int rows_, columns_;
  std::unique_ptr<VTerm, VTermDeleter> vt_;
  VTermScreen* screen_;  // owned by vt_
  int scrolled_lines_ = 0;
};

}  // namespace runtime
