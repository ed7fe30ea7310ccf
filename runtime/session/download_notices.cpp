// What the host's download tells the caller around the sending: a question when the files
// would outlast the caller's time, and a row on what arrived.
#include <cstdio>
#include <cstring>
#include <string>

#include "runtime/session/download_texts.h"
#include "runtime/session/tagged_download.h"

namespace runtime {

namespace {

constexpr int kNoticeRow = 24;
constexpr std::size_t kNoticeWidth = 79;  // never column 80, where a terminal may wrap at once
constexpr std::int64_t kSummaryShownMs = 5000;
constexpr int kBitsPerByte = 10;  // a start and a stop bit around each byte on the line

template <typename... Args>
std::string formatted(const char* format, Args... args) {
  // snprintf cuts the text at 159 characters, well past the 79 a row holds, so shortening to the
  // row is left to notice().
  char text[160];
  std::snprintf(text, sizeof text, format, args...);
  return text;
}

// Bytes count as columns here, so the text must hold one byte per character. A text of 100 bytes
// keeps its first 76 and gains three dots, 79 in all. Colours are reset before the row is cleared,
// because some terminals erase in the current background.
std::string notice(std::string text) {
  if (text.size() > kNoticeWidth) text = text.substr(0, kNoticeWidth - 3) + "...";
  return "\x1b[0m\x1b[" + std::to_string(kNoticeRow) + ";1H\x1b[K\x1b[0;1;37;44m" + text + "\x1b[0m";
}

// The name may fill its whole field without a NUL, so the field's size bounds the search.
std::string file_name(const host::TaggedFile& tag) { return std::string(tag.name, strnlen(tag.name, sizeof tag.name)); }

}  // namespace

bool TaggedDownload::caller_accepts_transfer_time(const std::vector<DownloadFile>& files) {
  // Without a line speed or an end to the caller's time there is nothing to compare, and no
  // question is asked.
  if (setup_.line_speed <= 0 || !setup_.ends_at_ms) return true;
  std::uintmax_t bytes = 0;
  for (const DownloadFile& file : files) bytes += file.size;
  // 1,440,000 bytes at 14400 bps take 1000 s. With 600 s left the caller is asked, and reads 17
  // minutes needed (rounded up) against 10 left (rounded down).
  long long seconds_needed = static_cast<long long>(bytes * kBitsPerByte / static_cast<std::uintmax_t>(setup_.line_speed));
  long long seconds_left = (*setup_.ends_at_ms - now_ms()) / 1000;
  if (seconds_needed <= seconds_left) return true;
  const DownloadTexts& texts = download_texts();
  output_.write(notice(formatted(texts.too_long, files.size(), (seconds_needed + 59) / 60, setup_.line_speed,
                         seconds_left / 60)));
  int key = input_.wait_key();
  // strchr also matches the closing NUL and converts its argument to char: without the range check
  // key 0 would mean yes, and so would 0x179, whose low byte is 'y'.
  bool yes = key > 0 && key < 0x100 && std::strchr(texts.yes_keys, key) != nullptr;
  files_.log("Download of " + std::to_string(files.size()) + " file(s), about " + std::to_string(seconds_needed) +
      " s at " + std::to_string(setup_.line_speed) + " bps with " + std::to_string(seconds_left) +
      " s left: " + (yes ? "the caller sends them anyway" : "the caller declined"));
  return yes;
}

void TaggedDownload::show_download_summary(const DownloadPlan& plan, const std::vector<bool>& sent) {
  if (!limits_.carrier()) return;
  const DownloadTexts& texts = download_texts();
  std::size_t tagged = plan.files.size() + plan.refused.size(), arrived = 0;
  std::string missing;
  auto add_missing = [&](const host::TaggedFile& tag) { missing += (missing.empty() ? "" : ", ") + file_name(tag); };
  for (std::size_t i = 0; i < plan.files.size(); ++i) {
    // A file beyond the end of `sent` counts as not arrived. Three planned files with `sent`
    // {true, true} and one refused give 2 of 4, with two names listed.
    if (i < sent.size() && sent[i]) ++arrived;
    else add_missing(plan.files[i].tag);
  }
  for (const DownloadRefusal& refused : plan.refused) add_missing(refused.tag);
  std::string text = arrived == tagged ? formatted(texts.all_arrived, tagged)
                                       : formatted(texts.some_arrived, arrived, tagged) + texts.not_arrived + missing + " ";
  output_.write(notice(text));
  // wait_on may return early without a key, so the loop goes back to waiting for just the time
  // that remains.
  std::int64_t until = now_ms() + kSummaryShownMs;
  while (limits_.carrier() && !input_.key_poll() && now_ms() < until) input_.wait_on(until - now_ms(), true);
}

}  // namespace runtime
