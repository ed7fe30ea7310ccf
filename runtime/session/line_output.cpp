#include "runtime/session/line_output.h"

namespace runtime {

namespace {

constexpr std::size_t kOutputBufferBytes = 4096;
constexpr std::int64_t kOutputDelayMs = 50;  // the longest a search's progress waits unseen

}  // namespace

// A search that shows its progress at every file would otherwise cost a write to the line for
// every piece of text. The clock is read once a write: at a search's pace, reading it twice
// took a tenth of the search's time.
void LineOutput::write(std::string_view bytes) {
  if (stopped_) return;
  const bool held_nothing = pending_.empty();
  filter_.apply(bytes, pending_);
  if (pending_.size() >= kOutputBufferBytes) {
    flush();
    return;
  }
  const std::int64_t now = now_ms();
  if (held_nothing) pending_since_ms_ = now;
  else if (now - pending_since_ms_ >= kOutputDelayMs) flush();
}

void LineOutput::flush() {
  if (pending_.empty()) return;
  line_.write(pending_);
  pending_.clear();
}

void LineOutput::flush_if_due() {
  if (!pending_.empty() && now_ms() - pending_since_ms_ >= kOutputDelayMs) flush();
}

}  // namespace runtime
