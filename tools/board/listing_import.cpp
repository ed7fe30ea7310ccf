/*
 * Rewrites an area's listing into the form the modules read and, on request, gives long-named
 * files DOS names. The source is split into lines with their forms, DOS names are chosen, and the
 * new text is built in memory with a record of each change and the counts for the report. Only
 * then is the old listing copied aside and replaced, followed by the name map and the file index.
 * A dry run takes the same path up to the writing and reports the changes instead. Lines already
 * in the right form pass through unchanged, so importing the result again changes nothing more.
 */
#include "tools/board/listing_import.h"

#include <set>

#include "outside/usable_area.h"
#include "runtime/board/durable_file.h"
#include "runtime/board/ini_file.h"
#include "support/ascii_case.h"
#include "tools/board/area_commands.h"
#include "tools/board/area_file.h"
#include "tools/board/board_index.h"
#include "tools/board/file_bytes.h"
#include "tools/board/listing_form.h"
#include "tools/board/long_names.h"
#include "tools/board/name_map.h"

namespace tools {

namespace fs = std::filesystem;

namespace {

constexpr std::size_t kNameField = 12;

struct Counts {
  int bar = 0, indented = 0, tab_led = 0, columns = 0, comments = 0, renamed = 0, added = 0;
};

std::string left_trimmed(const std::string& text) {
  std::size_t first = text.find_first_not_of(' ');
  return first == std::string::npos ? "" : text.substr(first);
}

std::string entry_line(const std::string& name, const std::string& rest) {
  std::string line = name;
  // Pads to the name field; with the blank added below, the description of a short name starts at
  // column 13, counted from 0.
  if (line.size() < kNameField) line.resize(kNameField, ' ');
  return line + " " + left_trimmed(rest);
}

// Long names on disk, upper case, to the DOS names given to them.
std::map<std::string, std::string> by_upper_name(const DosNames& dos) {
  std::map<std::string, std::string> names;
  for (const auto& [long_name, short_name] : dos.names) names[support::ascii_upper(long_name)] = short_name;
  return names;
}

struct Rewrite {
  std::string text;                  // the new listing
  std::vector<std::string> changes;  // "line N: new text" for each line changed
  std::set<std::string> listed;      // upper-case names of the entries
  Counts counts;
};

std::string rewrite_entry(const ListingLine& line, const ImportOptions& options,
                          const std::map<std::string, std::string>& dos, Rewrite& out) {
  EntryParts parts = split_entry(line.text);
  // The name as listed goes in here and the DOS name below, so that add_unlisted finds the file
  // under either and adds no second entry.
  out.listed.insert(support::ascii_upper(parts.name));
  auto renamed = dos.find(support::ascii_upper(parts.name));
  std::string name = renamed == dos.end() ? parts.name : renamed->second;
  if (renamed != dos.end()) {
    out.listed.insert(renamed->second);
    ++out.counts.renamed;
  }
  // "GAME.ZIP 123,456 01-02-95 A game" keeps only the name and "A game", since rest holds no size
  // or date.
  if (!parts.columns.empty() && !options.keep_columns) {
    ++out.counts.columns;
    return entry_line(name, parts.rest);
  }
  // An entry that keeps its name is returned as it was, spacing included. A renamed one is cut
  // after the old name, not taken from rest, so that size and date columns stay when they are to
  // be kept.
  return renamed == dos.end() ? line.text : entry_line(name, line.text.substr(parts.name.size()));
}

Rewrite rewrite(const std::vector<ListingLine>& lines, const ImportOptions& options,
                const std::map<std::string, std::string>& dos, const std::string& line_end) {
  Rewrite out;
  // Stricter than the state in read_listing, where a dialect line opens an entry by itself. Here
  // only an entry line does, so a bar line with no entry above it becomes a comment, and so do the
  // dialect lines that follow it.
  bool in_entry = false;
  for (const ListingLine& line : lines) {
    std::string text = line.text;
    if (line.form == LineForm::kEntry) {
      text = rewrite_entry(line, options, dos, out);
      in_entry = true;
    } else if (is_dialect(line.form) && in_entry) {
      // A line that held only its mark has an empty description; the lone "+" keeps it as a blank
      // line of the description.
      text = line.description.empty() ? "+" : "+ " + line.description;
      ++(line.form == LineForm::kBarLine ? out.counts.bar : line.form == LineForm::kIndented ? out.counts.indented : out.counts.tab_led);
    } else if (is_dialect(line.form)) {
      // With the semicolon in front, form_of reads the line as kOther, so the next import leaves
      // it alone.
      text = "; " + line.text;  // no entry above it to continue
      ++out.counts.comments;
    } else {
      // A "+" line leaves the state as it was; other lines that get here end the entry.
      in_entry = line.form == LineForm::kContinuation && in_entry;
    }
    // The line end is not part of the comparison, so a line that only gets another line end is not
    // listed as a change.
    if (text != line.text) out.changes.push_back("line " + std::to_string(line.number) + ": " + text);
    out.text += text + line_end;
  }
  return out;
}

// Entries for the long-named files that the listing does not name yet, under their DOS names.
void add_unlisted(const DosNames& dos, const std::string& line_end, Rewrite& out) {
  for (const auto& [long_name, short_name] : dos.names) {
    // rewrite must have run before this, as it fills the set of listed names. The long name serves
    // as the description of the new entry.
    if (out.listed.count(support::ascii_upper(long_name)) || out.listed.count(short_name)) continue;
    std::string line = entry_line(short_name, long_name);
    out.changes.push_back("added: " + line);
    out.text += line + line_end;
    ++out.counts.added;
  }
}

// Keeps the listing as it was: ".orig" the first time, then ".orig.2" and on, never over one.
std::string keep_original(const fs::path& listing) {
  std::error_code ec;
  // An empty result also stands for a failed copy; the caller tells the two apart by whether the
  // listing exists.
  if (!fs::exists(listing)) return "";
  fs::path kept = listing;
  kept += kOriginalSuffix;
  for (int n = 2; fs::exists(kept); ++n) {
    // A copy with the same bytes serves again, so importing the same listing repeatedly does not
    // pile up copies.
    if (read_bytes(kept) == read_bytes(listing)) return kept.string();
    kept = listing;
    kept += std::string(kOriginalSuffix) + "." + std::to_string(n);
  }
  // The error code overload returns false on failure instead of throwing, which lets the caller
  // stop before it replaces the listing.
  if (!fs::copy_file(listing, kept, ec)) return "";
  return kept.string();
}

std::string summary(const Counts& c) {
  std::string text = std::to_string(c.bar + c.indented + c.tab_led) + " continuation lines made \"+\" lines (" +
                     std::to_string(c.bar) + " \"|\", " + std::to_string(c.indented) + " indented, " +
                     std::to_string(c.tab_led) + " tab-led), " + std::to_string(c.columns) + " entries' size and date columns " +
                     "dropped, " + std::to_string(c.comments) + " lines that continue no entry kept as comments";
  if (c.renamed || c.added) {
    text += ", " + std::to_string(c.renamed) + " entries renamed to DOS names, " + std::to_string(c.added) + " entries added";
  }
  return text + "\n";
}

}  // namespace

CommandResult import_listing(const runtime::Board& board, int number, const ImportOptions& options) {
  AreaFile file = read_area_file(area_file_path(board));
  // Areas are numbered from 1 and stored from 0. The range is tested first, because the last test
  // already reads the record.
  if (number < 1 || static_cast<std::size_t>(number) > file.areas.size() || outside::area_removed(file.areas[number - 1])) {
    return CommandResult::refused("area " + std::to_string(number) + ": no such area");
  }
  const host::FileAreaRecord& area = file.areas[static_cast<std::size_t>(number) - 1];
  AreaPaths paths = area_paths(board, area);
  std::string listing_name = field_text(area.listing_path, sizeof area.listing_path);
  if (!paths.listing || !fs::is_directory(paths.listing->parent_path())) {
    return CommandResult::refused("listing " + listing_name + ": its folder does not exist");
  }
  // Another source changes only where the text is read from; the area's own listing is still the
  // one kept and replaced.
  fs::path source = options.from ? fs::path(*options.from) : *paths.listing;
  if (!fs::is_regular_file(source)) return CommandResult::refused(source.string() + ": no such file");
  if (options.rename && (!paths.folder || !fs::is_directory(*paths.folder))) {
    return CommandResult::refused("folder " + field_text(area.file_dir, sizeof area.file_dir) + ": no such folder");
  }

  std::string bytes = read_bytes(source);
  // One CR LF in the source makes the whole new listing CR LF, so mixed line ends come out
  // uniform.
  const std::string line_end = bytes.find("\r\n") != std::string::npos ? "\r\n" : "\n";
  std::vector<ListingLine> lines = read_listing(bytes);
  DosNames dos;
  if (options.rename) {
    std::vector<runtime::DirEntry> files = area_files(board, area);
    // Names on disk and names in the listing are both taken, so a new DOS name cannot match the
    // entry of an offline file and pass for it.
    std::set<std::string> taken;
    for (const runtime::DirEntry& entry : files) taken.insert(support::ascii_upper(entry.name));
    for (const ListingLine& line : lines) {
      if (line.form == LineForm::kEntry) taken.insert(support::ascii_upper(entry_name(line.text)));
    }
    dos = give_dos_names(*paths.folder, *paths.listing, files, taken, options.dry_run);
  }
  // The map is empty without the rename option, so entries then keep their names and add_unlisted
  // adds nothing.
  Rewrite out = rewrite(lines, options, by_upper_name(dos), line_end);
  add_unlisted(dos, line_end, out);

  std::string text;
  for (const std::string& made : dos.made) text += (options.dry_run ? "would link " : "linked ") + made + "\n";
  for (const std::string& failure : dos.failures) text += "not linked: " + failure + "\n";
  // The dry run leaves here, before the listing, its copy, the name map or the index is written.
  if (options.dry_run) {
    for (const std::string& change : out.changes) text += change + "\n";
    return CommandResult::done(text + listing_name + ": " + summary(out.counts) + "(dry run: nothing written)\n");
  }
  // Comparing whole texts avoids a needless copy and rewrite when an earlier import already gave
  // this result.
  if (fs::exists(*paths.listing) && read_bytes(*paths.listing) == out.text) {
    return CommandResult::done(text + listing_name + ": already in the form the modules read; nothing to change\n");
  }
  std::string kept = keep_original(*paths.listing);
  // The copy must exist before the listing is replaced. An empty name is no failure when there was
  // no listing to keep.
  if (fs::exists(*paths.listing) && kept.empty()) return CommandResult::failed("cannot keep a copy of " + paths.listing->string());
  if (!runtime::replace_file(*paths.listing, out.text.data(), out.text.size())) {
    return CommandResult::failed("cannot write " + paths.listing->string());
  }
  text += listing_name + " rewritten: " + summary(out.counts);
  if (!kept.empty()) text += "the listing as it was is kept in " + kept + "\n";
  // The map is written after the listing it belongs to, and the index is rebuilt last, when both
  // are on disk. A failure here returns with the new listing already in place.
  if (options.rename && !dos.names.empty()) {
    if (!write_name_map(*paths.listing, {dos.names.begin(), dos.names.end()})) return CommandResult::failed("cannot write " + name_map_path(*paths.listing).string());
    text += "DOS names recorded in " + name_map_path(*paths.listing).string() + "\n";
    IndexResult indexed;
    std::string error;
    if (!build_index(board.dir, indexed, error)) return CommandResult::failed(error);
    text += "file index rebuilt: " + std::to_string(indexed.files) + " files\n";
  }
  return CommandResult::done(text);
}

}  // namespace tools
