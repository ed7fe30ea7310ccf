/*
 * Times two ways of reading the file named by the first argument, in lines of up to 255
 * characters: a getc_unlocked loop, then fgets after a rewind.
 */
#include <chrono>
#include <cstdio>
int main(int, char** argv) {
  auto start = std::chrono::steady_clock::now();
  FILE* f = std::fopen(argv[1], "rb"); char line[256]; long n = 0;
  // A length of 0 can only mean end of file, because an empty line still stores its newline.
  for (;;) { int len = 0, c = 0; while (len < 255 && (c = getc_unlocked(f)) != EOF) { line[len++] = c; if (c == '\n') break; } if (len == 0) break; ++n; }
  double s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("getc_unlocked: %ld lines in %.3f s\n", n, s);
  start = std::chrono::steady_clock::now(); std::rewind(f); n = 0;
  while (std::fgets(line, sizeof line, f)) ++n;
  s = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  std::printf("fgets: %ld lines in %.3f s\n", n, s);
}
