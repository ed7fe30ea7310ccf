// What reaches the caller's line: the modules' and the host's output through the line's
// filter, gathered until the host waits, a few kilobytes have gathered or a moment has passed.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/io/clock.h"
#include "runtime/io/line.h"
#include "runtime/session/output_filter.h"

namespace runtime {

class LineOutput {
 public:
  LineOutput(Line& line, Clock& clock, bool utf8) : line_(line), clock_(clock), filter_(utf8) {}

  /// Adds bytes to the output; once stopped, nothing.
  void write(std::string_view bytes);
  /// Sends what write has gathered; done whenever the host waits.
  void flush();
  /// Sends what has waited for longer than a moment.
  void flush_if_due();
  /// Nothing written from now on reaches the line: the session is ending.
  void stop() { stopped_ = true; }

 private:
  std::int64_t now_ms() const { return clock_.now_ms(); }

  Line& line_;
  Clock& clock_;
  OutputFilter filter_;
  std::string pending_;  ///< output not yet sent
  std::int64_t pending_since_ms_ = 0;
  bool stopped_ = false;
};

}  // namespace runtime
