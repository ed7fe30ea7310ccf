/*
 * Turns a printf format and its arguments into a string, trying a small formatter of its own
 * before the C library's. format_simply walks the format once and appends each piece through
 * append_padded; at the first thing it does not handle it gives up, and format_text starts over
 * with vsnprintf. Both passes need the arguments from the beginning, so each attempt before the
 * last works on a copy of the va_list.
 */
#include "runtime/session/format_text.h"

#include <charconv>
#include <cstdio>
#include <cstring>
#include <string_view>

namespace runtime {

namespace {

constexpr int kWidestSimpleField = 256;
constexpr std::size_t kTypicalText = 200;

struct FieldFormat {
  bool left = false;   // '-'
  bool zeros = false;  // '0'
  int width = 0;
};

// The '-' flag wins over '0', as in printf. Zeros go between the sign and the digits: "-42" in a
// zero-filled field of 6 has a fill of 3 and becomes "-00042". A piece wider than the field is
// kept whole.
void append_padded(std::string& out, std::string_view piece, const FieldFormat& field, bool number) {
  const std::size_t fill = field.width > static_cast<int>(piece.size()) ? field.width - piece.size() : 0;
  if (field.left) {
    out.append(piece).append(fill, ' ');
  } else if (field.zeros && number) {
    if (!piece.empty() && piece.front() == '-') {
      out.push_back('-');
      piece.remove_prefix(1);
    }
    out.append(fill, '0').append(piece);
  } else {
    out.append(fill, ' ').append(piece);
  }
}

// The part of printf the modules use at every hit and row: %s, %d, %i, %u, %c and %% with a
// '-' or '0' flag and a width. False, with `out` to be thrown away, for anything else.
bool format_simply(const char* format, va_list args, std::string& out) {
  for (const char* at = format; *at != '\0';) {
    const char* percent = std::strchr(at, '%');
    if (!percent) {
      out.append(at);
      break;
    }
    out.append(at, static_cast<std::size_t>(percent - at));
    const char* p = percent + 1;
    FieldFormat field;
    // Zeros count as flags only before the first other digit: "%05d" is the zero flag with width
    // 5, while "%10d" is a plain width of 10.
    for (;; ++p) {
      if (*p == '-') field.left = true;
      else if (*p == '0') field.zeros = true;
      else break;
    }
    for (; *p >= '0' && *p <= '9'; ++p) {
      field.width = field.width * 10 + (*p - '0');
      // Checked after each digit, so a long run of digits is refused before `width` can overflow.
      if (field.width > kWidestSimpleField) return false;
    }
    char digits[16];
    switch (*p) {
      case 's': {
        const char* text = va_arg(args, const char*);
        // A null string and the zero flag on text are left to vsnprintf, so that its behaviour
        // applies.
        if (!text || field.zeros) return false;
        append_padded(out, text, field, false);
        break;
      }
      case 'd':
      case 'i':
      case 'u': {
        const int value = va_arg(args, int);
        const auto end = *p == 'u' ? std::to_chars(digits, std::end(digits), static_cast<unsigned>(value)).ptr
                                   : std::to_chars(digits, std::end(digits), value).ptr;
        append_padded(out, std::string_view(digits, static_cast<std::size_t>(end - digits)), field, true);
        break;
      }
      case 'c': {
        if (field.zeros) return false;
        digits[0] = static_cast<char>(va_arg(args, int));
        // The explicit length of 1 keeps a NUL given to %c as a character of the text.
        append_padded(out, std::string_view(digits, 1), field, false);
        break;
      }
      case '%':
        if (field.left || field.zeros || field.width != 0) return false;
        out.push_back('%');
        break;
      // Precisions, '*', length modifiers such as 'l', and a lone '%' at the end of the format all
      // land here.
      default:
        return false;
    }
    at = p + 1;
  }
  return true;
}

}  // namespace

std::string format_text(const char* format, va_list args) {
  std::string text;
  text.reserve(kTypicalText);  // grown once, not at every piece
  va_list copy;
  va_copy(copy, args);
  const bool simple = format_simply(format, copy, text);
  va_end(copy);
  if (simple) return text;
  char small[512];
  va_copy(copy, args);
  int n = std::vsnprintf(small, sizeof small, format, copy);
  va_end(copy);
  if (n < 0) return {};
  // n leaves out the closing NUL: 511 characters still fit the buffer, 512 do not and need the
  // second pass.
  if (static_cast<std::size_t>(n) < sizeof small) return std::string(small, static_cast<std::size_t>(n));
  std::string big(static_cast<std::size_t>(n) + 1, '\0');
  // The last use of the arguments, so `args` itself is consumed and the caller may only va_end it
  // afterwards.
  std::vsnprintf(big.data(), big.size(), format, args);
  big.resize(static_cast<std::size_t>(n));
  return big;
}

}  // namespace runtime
