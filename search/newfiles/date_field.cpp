/*
 * Lets the caller edit the date from which files count as new. take_date fills the field from the
 * user record, runs the key loop on it, stores the call's date as the next proposal and converts
 * the text to a CalendarDate. The drawing and editing steps share run.field, whose position tells
 * where the next digit goes and whether the date is complete. The user's date format decides the
 * order of day and month both when proposing and when reading back.
 */
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "host/data.h"
#include "host/terminal.h"
#include "search/newfiles/newfiles_run.h"
#include "search/texts.h"

namespace search {

namespace {

constexpr int kFieldRow = 8, kFormatColumn = 45, kFieldColumn = 57;
constexpr std::uint8_t kFormatColor = 0x0B;  // bright cyan
constexpr std::int16_t kComplete = 8;

bool day_first() { return host::user[host::kUserDateFormat] == host::kDayFirstDates; }

void draw_field(const DateField& field) {
  host::term_goto(kFieldColumn, kFieldRow);
  host::term_set_color(kInputFieldColor);
  // Erased characters become spaces, so the text stays eight wide and each redraw covers the one
  // before.
  host::term_printf("%s\x1b[0;30;40m\xdb\x1b[1D", field.text);
}

void propose(DateField& field) {
  const std::uint8_t* date = host::user + host::kUserNewFilesDate;
  field.separator = day_first() ? '.' : '-';
  // A damaged record may hold any byte: two digits of each part keep the field eight wide.
  int first = (day_first() ? date[0] : date[1]) % 100, second = (day_first() ? date[1] : date[0]) % 100;
  // Stored bytes 5, 3, 99 become "05.03.99" with the day first and "03-05-99" otherwise.
  std::snprintf(field.text, sizeof field.text, "%02d%c%02d%c%02d", first, field.separator, second,
                field.separator, date[2] % 100);
}

// A separator goes together with the digit before it: from "24." at position 3 one call leaves "2"
// at position 1. type_digit puts the separator back after the next digit.
void erase_back(DateField& field) {
  if (field.position == 0) return;
  --field.position;
  if (field.text[field.position] == '.' || field.text[field.position] == '-') {
    field.text[field.position] = ' ';
    --field.position;
  }
  field.text[field.position] = ' ';
}

void type_digit(DateField& field, char digit) {
  if (field.position >= kComplete) return;
  field.text[field.position++] = digit;
  // The separator follows the second and fourth digit by itself, so position never rests on 2 or 5
  // after typing.
  if (field.position == 2 || field.position == 5) field.text[field.position++] = field.separator;
}

// Keys until Enter; ESC and "-" end the module.
void edit(NewFilesRun& run) {
  DateField& field = run.field;
  for (;;) {
    int key = support::read_key(run.keys);
    switch (key) {
      case '\r':
      case '\n':
        return;
      case '-':
      case support::kKeyEscape:
        host::leave_module();
      case ' ':
        // Only the eight characters are blanked; the terminator must stay.
        std::memset(field.text, ' ', kComplete);
        field.position = 0;
        break;
      case support::kKeyBackspace:
      case support::kKeyDelete:  // what most terminals send for Backspace
        erase_back(field);
        break;
      default:
        if (key >= '0' && key <= '9') type_digit(field, static_cast<char>(key));
    }
    draw_field(field);
  }
}

int two_digits(const char* text) {
  char part[3] = {text[0], text[1], '\0'};
  return std::atoi(part);
}

}  // namespace

CalendarDate take_date(NewFilesRun& run) {
  DateField& field = run.field;
  host::term_goto(kFormatColumn, kFieldRow);
  host::term_set_color(kFormatColor);
  const SearchTexts& texts = search_texts();
  host::term_printf("%s", day_first() ? texts.date_mask_day_first : texts.date_mask_month_first);
  propose(field);
  draw_field(field);
  support::door_startup(run.keys);
  run.keys.keypad_arrows = false;  // the digits 8, 2, 4 and 6 are digits here
  // The proposal counts as complete, so Enter alone accepts it, and digits are ignored until
  // something is erased.
  field.position = kComplete;
  edit(run);
  // Checked ahead of the store below, so an unfinished date does not use up the proposal.
  if (field.position < kComplete) host::leave_module();
  // Stored before the date is checked: an invalid date has used up this proposal too.
  std::memcpy(host::user + host::kUserNewFilesDate, host::call_date, 3);
  int first = two_digits(field.text), second = two_digits(field.text + 3);
  CalendarDate chosen{day_first() ? first : second, day_first() ? second : first,
                      whole_year(two_digits(field.text + 6))};
  // Two digits can give 0 to 99, so 00 has to be refused as well as values that are too high.
  if (chosen.day < 1 || chosen.day > 31 || chosen.month < 1 || chosen.month > 12) host::leave_module();
  return chosen;
}

}  // namespace search
