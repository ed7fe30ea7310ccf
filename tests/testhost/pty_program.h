// A program on a pseudo-terminal, as it runs at a terminal: the test types on the terminal,
// reads what the program shows there, and can resize the window.
#pragma once

#include <sys/types.h>

#include <string>
#include <utility>
#include <vector>

namespace testing_host {

class PtyProgram {
 public:
  /// Starts `argv` (the program's path first) with these variables set in its environment.
  PtyProgram(std::vector<std::string> argv, const std::vector<std::pair<std::string, std::string>>& env = {});
  ~PtyProgram();
  PtyProgram(const PtyProgram&) = delete;
  PtyProgram& operator=(const PtyProgram&) = delete;

  /// Reads what the program wrote until `text` shows or `ms` pass.
  bool wait_for(const std::string& text, int ms = 5000);
  /// Whether the terminal echoes (not in raw mode).
  bool echoing() const;
  /// Waits for the program to end; its exit status, -1 when it did not exit normally.
  int end();
  void type(const std::string& text);
  /// Changes the window size; the program gets SIGWINCH.
  void resize(int columns, int rows);
  pid_t pid() const { return pid_; }
  const std::string& seen() const { return seen_; }

 private:
  int master_ = -1;
  pid_t pid_ = -1;
  std::string seen_;
};

}  // namespace testing_host
