// Whether the board's download command can run at all, told before a caller waits on it.
#pragma once

#include <string>
#include <vector>

namespace runtime {

/// Empty when the command's program is found (on PATH when its name holds no '/') and may be
/// run; else what is wrong, naming the program and the system's error ("sz: not found on PATH:
/// No such file or directory (errno 2)").
std::string download_program_problem(const std::vector<std::string>& command);

}  // namespace runtime
