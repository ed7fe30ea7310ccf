#include "runtime/screen/vterm_screen.h"

#include <vterm.h>

#include <array>
#include <stdexcept>

#include "runtime/screen/cp437.h"
#include "runtime/screen/utf8.h"

namespace runtime {

namespace {

// ANSI colour n is PC colour kAnsiToPc[n]: the two orders swap red and blue, cyan and brown.
constexpr std::array<std::uint8_t, 8> kAnsiToPc = {0, 4, 2, 6, 1, 5, 3, 7};
constexpr std::uint8_t kPcDefaultForeground = 7;
constexpr std::uint8_t kPcDefaultBackground = 0;
constexpr std::uint8_t kPcBright = 0x08;
constexpr std::uint8_t kPcBlink = 0x80;

// The terminal's default colours and those a PC cannot show (256-colour indices, RGB) read as
// the PC's defaults.
std::uint8_t pc_colour(const VTermColor& colour, std::uint8_t default_colour) {
  bool is_default = colour.type & VTERM_COLOR_DEFAULT_MASK;
  if (is_default || !VTERM_COLOR_IS_INDEXED(&colour) || colour.indexed.idx > 15) {
    return default_colour;
  }
  return kAnsiToPc[colour.indexed.idx & 7] | (colour.indexed.idx & kPcBright);
}

std::uint8_t pc_attribute(const VTermScreenCell& cell) {
  std::uint8_t fg = pc_colour(cell.fg, kPcDefaultForeground);
  std::uint8_t bg = pc_colour(cell.bg, kPcDefaultBackground) & 0x07;
  // libvterm brightens indexed colours under bold but not the default foreground; on a PC bold
  // brightens every foreground.
  if (cell.attrs.bold) fg |= kPcBright;
  return static_cast<std::uint8_t>(fg | bg << 4 | (cell.attrs.blink ? kPcBlink : 0));
}

int count_pushed_line(int /*columns*/, const VTermScreenCell* /*cells*/, void* counter) {
  ++*static_cast<int*>(counter);
  return 1;
}

// The terminal's replies (cursor reports and the like) have no reader here; dropping them keeps
// libvterm's output buffer from filling.
void discard_output(const char* /*bytes*/, std::size_t /*length*/, void* /*user*/) {}

constexpr VTermScreenCallbacks kCallbacks = {
    .damage = nullptr,
    .moverect = nullptr,
    .movecursor = nullptr,
    .settermprop = nullptr,
    .bell = nullptr,
    .resize = nullptr,
    .sb_pushline = count_pushed_line,
    .sb_popline = nullptr,
};

}  // namespace

void VtermScreen::VTermDeleter::operator()(VTerm* vt) const { vterm_free(vt); }

VtermScreen::VtermScreen(int rows, int columns)
    : rows_(rows), columns_(columns), vt_(vterm_new(rows, columns)) {
  if (!vt_) throw std::runtime_error("libvterm could not make a screen");
  vterm_set_utf8(vt_.get(), 1);
  vterm_output_set_callback(vt_.get(), discard_output, nullptr);
  screen_ = vterm_obtain_screen(vt_.get());
  vterm_screen_set_callbacks(screen_, &kCallbacks, &scrolled_lines_);
  vterm_screen_reset(screen_, 1);  // libvterm crashes on a screen that was never reset
  vterm_state_set_bold_highbright(vterm_obtain_state(vt_.get()), 1);
}

VtermScreen::~VtermScreen() = default;

void VtermScreen::feed(std::string_view cp437_bytes) {
  // libvterm decodes each write onto its stack, four bytes per character: a few megabytes in
  // one write overflow it, so the output goes in pieces.
  constexpr std::size_t kPiece = 4096;
  for (std::size_t at = 0; at < cp437_bytes.size(); at += kPiece) {
    // Raw high bytes would be C1 controls or invalid UTF-8 to libvterm.
    std::string utf8 = cp437_to_utf8(cp437_bytes.substr(at, kPiece));
    vterm_input_write(vt_.get(), utf8.data(), utf8.size());
  }
}

VtermScreen::Cell VtermScreen::cell(int column, int row) const {
  if (column < 1 || column > columns_ || row < 1 || row > rows_) {
    throw std::out_of_range("no cell at column " + std::to_string(column) + ", row " +
                            std::to_string(row));
  }
  VTermScreenCell cell{};
  vterm_screen_get_cell(screen_, VTermPos{.row = row - 1, .col = column - 1}, &cell);
  char32_t ch = cell.chars[0] == 0 ? U' ' : static_cast<char32_t>(cell.chars[0]);
  return Cell{ch, pc_attribute(cell)};
}

std::u32string VtermScreen::row_chars(int row) const {
  std::u32string chars;
  for (int column = 1; column <= columns_; ++column) chars.push_back(cell(column, row).ch);
  chars.erase(chars.find_last_not_of(U' ') + 1);
  return chars;
}

std::string VtermScreen::row_text(int row) const {
  std::string text;
  for (char32_t ch : row_chars(row)) append_utf8(text, ch);
  return text;
}

std::string VtermScreen::row_cp437(int row) const {
  std::string bytes;
  for (char32_t ch : row_chars(row)) bytes.push_back(static_cast<char>(unicode_to_cp437(ch)));
  return bytes;
}

std::string VtermScreen::text() const {
  std::string all;
  for (int row = 1; row <= rows_; ++row) all += row_text(row) + '\n';
  return all;
}

int VtermScreen::cursor_row() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_.get()), &pos);
  return pos.row + 1;
}

int VtermScreen::cursor_column() const {
  VTermPos pos;
  vterm_state_get_cursorpos(vterm_obtain_state(vt_.get()), &pos);
  return pos.col + 1;
}

}  // namespace runtime
