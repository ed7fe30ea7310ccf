// The host's line input: typed text echoed, Backspace and Delete take back, Enter ends it.
#pragma once

#include "runtime/session/caller_input.h"
#include "runtime/session/line_output.h"

namespace runtime {

/// Reads a line of at most `max_length` characters into `buffer` (terminated), upper-cased
/// A-Z when `upper_case`; a cursor key's sequence from the line is no text.
void edit_line(CallerInput& input, LineOutput& output, char* buffer, int max_length, bool upper_case);

}  // namespace runtime
