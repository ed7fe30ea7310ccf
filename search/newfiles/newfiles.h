// The new-files search "__QMAR_N".
#pragma once

namespace search {

/// Module entry: lists every file of the caller's areas dated on or after a date the caller
/// chooses, and keeps today as the caller's next proposed date. Reads no arguments.
int newfiles_main(int argc, char** argv);

}  // namespace search
