/*
 * Counts the lines DosFile::gets delivers from the file named by the first argument, opened as
 * text, and times them.
 */
#include <chrono>
#include <cstdio>
#include "runtime/dos/dos_file.h"
int main(int, char** argv) {
  auto start = std::chrono::steady_clock::now();
  auto f = runtime::DosFile::open(argv[1], "rt");
  char line[256]; long n = 0;
  while (f->gets(line, sizeof line)) ++n;
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("%ld lines in %.3f s\n", n, s);
}
