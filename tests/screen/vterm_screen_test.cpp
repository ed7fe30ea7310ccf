/*
 * Feeds escape sequences and code page 437 text to a VtermScreen and reads the result back as
 * cells, rows and PC attributes. Rows and columns count from 1; cell() takes the column first,
 * while the cursor sequence ESC[5;10H names the row first. The state carries over from one feed()
 * to the next, so cursor, colours and scroll count build up within a test.
 */
#include "runtime/screen/vterm_screen.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

namespace runtime {
namespace {

// The colour sequence the runtime sends for a PC attribute, the whole attribute each time.
std::string colour_sequence(std::uint8_t attribute) {
  // PC attributes have blue in bit 0 and red in bit 2, ANSI has them the other way round, so the
  // table swaps the two: 1 gives 4, and 6 gives 3. For 0x1E the result is ESC[0;1;33;44m. The
  // leading 0 clears brightness and blink left from the attribute before.
  constexpr char kPcToAnsi[] = "04261537";
  std::string sgr = "\x1b[0";
  if (attribute & 0x08) sgr += ";1";
  if (attribute & 0x80) sgr += ";5";
  sgr += ";3";
  sgr += kPcToAnsi[attribute & 0x07];
  sgr += ";4";
  sgr += kPcToAnsi[(attribute >> 4) & 0x07];
  return sgr + "m";
}

TEST(VtermScreen, StartsBlankInLightGreyWithTheCursorHome) {
  VtermScreen screen;
  // Each row ends in a line feed and loses its blanks on the right, so an empty screen is 24 line
  // feeds and no spaces.
  EXPECT_EQ(screen.text(), std::string(24, '\n'));
  VtermScreen::Cell corner = screen.cell(80, 24);
  EXPECT_EQ(corner.ch, U' ');
  EXPECT_EQ(corner.attribute, 0x07);
  EXPECT_EQ(screen.cursor_row(), 1);
  EXPECT_EQ(screen.cursor_column(), 1);
  EXPECT_EQ(screen.scrolled_lines(), 0);
}

TEST(VtermScreen, CursorPositionPlacesText) {
  VtermScreen screen;
  screen.feed("\x1b[5;10HHi");
  EXPECT_EQ(screen.cell(10, 5).ch, U'H');
  EXPECT_EQ(screen.cell(11, 5).ch, U'i');
  EXPECT_EQ(screen.row_text(5), "         Hi");
  EXPECT_EQ(screen.cursor_row(), 5);
  // Two characters from column 10 on leave the cursor in column 12.
  EXPECT_EQ(screen.cursor_column(), 12);
  screen.feed("\x1b[1A");
  EXPECT_EQ(screen.cursor_row(), 4);
}

TEST(VtermScreen, TextJoinsEveryRow) {
  // Three rows of ten columns. The blanks after the B were really written, yet they are cut like
  // those of an untouched cell.
  VtermScreen screen(3, 10);
  screen.feed("A\r\n  B  ");
  EXPECT_EQ(screen.text(), "A\n  B\n\n");
}

struct Colouring {
  const char* name;
  std::string_view sequence;
  std::uint8_t attribute;
};

class VtermScreenColours : public testing::TestWithParam<Colouring> {};

TEST_P(VtermScreenColours, CellCarriesThePcAttribute) {
  VtermScreen screen;
  // A colour shows in a cell only once a character is printed with it, hence the X.
  screen.feed(std::string(GetParam().sequence) + "X");
  EXPECT_EQ(screen.cell(1, 1).attribute, GetParam().attribute);
}

// A colour sequence without the leading 0 changes just what it names. From 0x0F, red replaces the
// low three bits and the brightness 0x08 stays, which gives 0x0C; from 0x70, cyan gives 0x73. Bold
// alone adds 0x08 to the default 0x07.
INSTANTIATE_TEST_SUITE_P(
    Cases, VtermScreenColours,
    testing::Values(Colouring{"Reset", "\x1b[0m", 0x07},
                    Colouring{"BrightYellowOnBlue", "\x1b[0;1;33;44m", 0x1E},
                    Colouring{"BlinkingBrightWhiteOnBlue", "\x1b[0;1;5;37;44m", 0x9F},
                    Colouring{"BrownOnCyan", "\x1b[0;33;46m", 0x36},
                    Colouring{"DarkGrey", "\x1b[0;1;30;40m", 0x08},
                    Colouring{"BoldAloneIsBrightWhite", "\x1b[0;1m", 0x0F},
                    Colouring{"ModuleRed", "\x1b[31m", 0x04},
                    Colouring{"ModuleCyan", "\x1b[36m", 0x03},
                    Colouring{"ModuleRedKeepsBrightness", "\x1b[0;1;37;40m\x1b[31m", 0x0C},
                    Colouring{"ModuleCyanKeepsBackground", "\x1b[0;30;47m\x1b[36m", 0x73}),
    [](const testing::TestParamInfo<Colouring>& info) { return info.param.name; });

TEST(VtermScreen, EveryPcAttributeReadsBack) {
  VtermScreen screen;
  for (int attribute = 0; attribute < 0x100; ++attribute) {
    // All 256 are printed in the same cell without a reset of the screen, so anything left over
    // from the attribute before would show.
    screen.feed("\x1b[H" + colour_sequence(static_cast<std::uint8_t>(attribute)) + "X");
    EXPECT_EQ(screen.cell(1, 1).attribute, attribute) << std::hex << attribute;
  }
}

TEST(VtermScreen, ClearWithHomeEmptiesTheScreen) {
  VtermScreen screen;
  screen.feed("\x1b[0;1;33;44mtop\x1b[12;40Hmiddle\x1b[0m\x1b[2J");
  EXPECT_EQ(screen.text(), std::string(24, '\n'));
  // Like xterm, libvterm leaves the cursor where it was: hence the ESC[H the runtime adds.
  EXPECT_EQ(screen.cursor_row(), 12);
  screen.feed("\x1b[H");
  EXPECT_EQ(screen.cursor_row(), 1);
  EXPECT_EQ(screen.cursor_column(), 1);
}

TEST(VtermScreen, EraseToEndOfLineKeepsTheStart) {
  VtermScreen screen;
  // The cursor goes back to column 4, on the D, and the erase takes that cell and all to its
  // right.
  screen.feed("\x1b[3;1HABCDEF\x1b[3;4H\x1b[K");
  EXPECT_EQ(screen.row_text(3), "ABC");
}

TEST(VtermScreen, Cp437LineDrawingReadsBack) {
  VtermScreen screen;
  const std::string drawing = "\xDA\xC4\xC4\xBF \xFE G\x81" "\xE1";
  screen.feed(drawing);
  // The same bytes come back, so feed() reads code page 437 and not UTF-8, and the screen loses
  // nothing of the drawing.
  EXPECT_EQ(screen.row_cp437(1), drawing);
  EXPECT_EQ(screen.row_text(1), "┌──┐ ■ Güß");
  EXPECT_EQ(screen.cell(2, 1).ch, U'─');
}

TEST(VtermScreen, MegabytesFedAtOnceRenderAsFedInPieces) {
  // A page of code page 437 text, redrawn until three megabytes have gone by.
  std::string page = "\x1b[2J\x1b[H";
  for (int row = 1; row <= 24; ++row) page += "\x1b[" + std::to_string(row) + ";1H\xB0\xB1\xB2 row " + std::to_string(row);
  std::string all;
  while (all.size() < 3'000'000) all += page;
  all += "\x1b[12;5Hend";
  VtermScreen at_once, in_pieces;
  at_once.feed(all);
  // A page is 397 bytes long, so cuts at every 1000 bytes fall at shifting places, also inside
  // escape sequences. The screen has to keep a half-read sequence until the next piece.
  for (std::size_t at = 0; at < all.size(); at += 1000) in_pieces.feed(std::string_view(all).substr(at, 1000));
  // "row" begins in column 5, after three shades and a blank, so "end" covers exactly that word
  // and leaves the 12.
  EXPECT_EQ(at_once.row_text(12), "\xE2\x96\x91\xE2\x96\x92\xE2\x96\x93 end 12");
  EXPECT_EQ(at_once.text(), in_pieces.text());
}

TEST(VtermScreen, LineFeedOnTheLastRowScrolls) {
  VtermScreen screen;
  // The 23 line feeds bring the cursor from row 1 to row 24 without a scroll; the next one is the
  // first that has no row left.
  for (int row = 1; row < 24; ++row) screen.feed("line\r\n");
  EXPECT_EQ(screen.cursor_row(), 24);
  EXPECT_EQ(screen.scrolled_lines(), 0);
  screen.feed("\x1b[24;1Hlast\r\n");
  EXPECT_EQ(screen.scrolled_lines(), 1);
  // The scroll moved the text up from row 24 and left an empty row below it.
  EXPECT_EQ(screen.row_text(23), "last");
  EXPECT_EQ(screen.row_text(24), "");
}

TEST(VtermScreen, CellsOffTheScreenAreRefused) {
  VtermScreen screen;
  // One step past the edges: column 0, column 81 and row 25. Column 0 is refused since counting
  // starts at 1, as is row 0 for row_text().
  EXPECT_THROW(screen.cell(0, 1), std::out_of_range);
  EXPECT_THROW(screen.cell(81, 1), std::out_of_range);
  EXPECT_THROW(screen.cell(1, 25), std::out_of_range);
  EXPECT_THROW(screen.row_text(0), std::out_of_range);
}

}  // namespace
}  // namespace runtime
