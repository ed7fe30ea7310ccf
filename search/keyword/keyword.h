// The keyword search "__QMAR_S".
#pragma once

namespace search {

/// Module entry: lists every file of the caller's areas whose entry in the area listing holds a
/// keyword the caller types, in any letter case. Reads no arguments.
int keyword_main(int argc, char** argv);

}  // namespace search
