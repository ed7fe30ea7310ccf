// The file menu module: build A downloads through "HX-DL", build B through menu function 32.
#pragma once

namespace filemenu {

/// Module entry of build A.
int main_a(int argc, char** argv);
/// Module entry of build B.
int main_b(int argc, char** argv);

}  // namespace filemenu
