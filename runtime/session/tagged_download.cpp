/*
 * Takes the caller's tagged files from plan to summary. The plan sorts out refused files, a second
 * look follows just before sending, and the caller then accepts the transfer time. The files go
 * through the download program for a remote caller or are copied to a local folder at the console.
 * Only files reported as sent lose their tags.
 */
#include "runtime/session/tagged_download.h"

#include <string>

#include "runtime/download/download_program.h"
#include "runtime/download/refusal_summary.h"

namespace runtime {

TaggedDownload::TaggedDownload(const SessionSetup& setup, BoardFiles& files, LineOutput& output,
                               CallerState& caller, SessionLimits& limits, CallerInput& input)
    : setup_(setup), files_(files), output_(output), caller_(caller), limits_(limits), input_(input) {}

void TaggedDownload::run() {
  output_.flush();  // the transfer program takes the line over
  const std::vector<host::TaggedFile>& tags = caller_.tags().entries();
  if (tags.empty()) {
    files_.log("Download: no files tagged");
    return;
  }
  DownloadPlan plan = plan_download(tags, [this](int area) { return area_info(area); }, setup_.board->drives);
  // Asked before the recheck, so that nothing slow comes between that and the sending; a console
  // session needs no program and has no problem here.
  std::string program_problem =
      setup_.remote ? download_program_problem(setup_.board->download_command) : std::string();
  recheck_download(plan);  // the last look at the files before they go out
  if (!plan.refused.empty()) files_.log(refusal_summary(plan.refused));
  if (plan.files.empty()) return show_download_summary(plan, {});
  if (!program_problem.empty()) {
    files_.log("Download of " + std::to_string(plan.files.size()) + " file(s) not started: " + program_problem);
    // One false for each file, so the summary counts none as sent.
    return show_download_summary(plan, std::vector<bool>(plan.files.size(), false));
  }
  if (!caller_accepts_transfer_time(plan.files)) return;
  std::optional<std::vector<bool>> sent = send(plan.files);
  // No result means no caller was there: the tags stay and no summary is shown.
  if (!sent) return;
  untag_sent(plan.files, *sent);
  show_download_summary(plan, *sent);
}

// An area without a record gives no value, which differs from a known area the caller may not use.
std::optional<AreaInfo> TaggedDownload::area_info(int area) {
  std::optional<host::FileAreaRecord> record = files_.area_record(area);
  if (!record) return std::nullopt;
  return AreaInfo{record->file_dir, caller_.may_use(record->access)};
}

std::optional<std::vector<bool>> TaggedDownload::send(const std::vector<DownloadFile>& files) {
  if (!setup_.remote) return copy_files(files, setup_.board->local_download_path);
  std::optional<std::vector<bool>> sent = send_files(setup_.board->download_command, files, *setup_.line);
  if (sent) {
    drop_receiver_leftovers(*setup_.line, *setup_.clock);  // none of it is a key
  } else {
    files_.log("Download of " + std::to_string(files.size()) + " file(s): no caller on the line, nothing sent");
  }
  return sent;
}

// Needs one result in sent for each file, in the same order. The tags to remove are gathered first
// and taken out together at the end; a failed file keeps its tag.
void TaggedDownload::untag_sent(const std::vector<DownloadFile>& files, const std::vector<bool>& sent) {
  std::vector<host::TaggedFile> untag;
  for (std::size_t i = 0; i < files.size(); ++i) {
    const DownloadFile& file = files[i];
    std::string what = std::string(file.tag.name) + " (area " + std::to_string(host::tagged_area(file.tag)) + ")";
    if (!sent[i]) {
      files_.log("Download failed: " + what);
      continue;
    }
    files_.log("Sent " + what + ", " + std::to_string(file.size) + " bytes");
    untag.push_back(file.tag);
  }
  caller_.tags().remove_each(untag);
}

}  // namespace runtime
