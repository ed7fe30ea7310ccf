// printf-style text for the host services that take a format: the terminal and the files.
#pragma once

#include <cstdarg>
#include <string>

namespace runtime {

/// The text `format` and `args` give, whatever its length (NUL bytes from %c kept); empty when
/// the format is broken.
std::string format_text(const char* format, va_list args) __attribute__((format(printf, 1, 0)));

}  // namespace runtime
