// The file-mask search "__QMAR_F".
#pragma once

namespace search {

/// Module entry: lists every file of the host's file index whose name fits a mask the caller
/// types ('*' and '?'), in the areas the caller may use, in the order of the index. Reads no
/// arguments.
int mask_main(int argc, char** argv);

}  // namespace search
