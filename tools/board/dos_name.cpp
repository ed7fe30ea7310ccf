/*
 * Tests names against the DOS 8.3 form and makes new names that pass that test. Both directions
 * share one character filter: the test reports the first character it rejects, the maker drops
 * such characters. Nothing here looks at a disk, so the caller supplies the names already in use.
 */
#include "tools/board/dos_name.h"

#include "runtime/board/ini_file.h"
#include "support/ascii_case.h"

namespace tools {

namespace {

constexpr const char* kForbidden = " ./\\:*?\"<>|+=;,[]";

bool allowed(char c) {
  // Without the cast, bytes from 0x80 up would be negative where char is signed and would fail; as
  // it is, they pass.
  return static_cast<unsigned char>(c) >= 0x20 && c != 0x7F && std::string_view(kForbidden).find(c) == std::string_view::npos;
}

// The characters of `part` a DOS name may hold, upper case, at most `limit` of them.
std::string dos_part(const std::string& part, std::size_t limit) {
  std::string out;
  for (char c : support::ascii_upper(part)) {
    if (out.size() == limit) break;
    if (allowed(c)) out += c;
  }
  return out;
}

}  // namespace

std::string dos_name_problem(const std::string& name) {
  if (name.size() > 12) return "longer than 12 characters";
  std::size_t dot = name.find('.');
  std::string base = name.substr(0, dot);
  std::string ext = dot == std::string::npos ? "" : name.substr(dot + 1);
  if (base.empty()) return "no name before the dot";
  if (ext.find('.') != std::string::npos) return "more than one dot";
  if (base.size() > 8 || ext.size() > 3) return "longer than 8.3";
  if (dot != std::string::npos && ext.empty()) return "ends in a dot";
  for (char c : base + ext) {
    if (!allowed(c)) return c == ' ' ? "holds a blank" : std::string("holds '") + c + "', which no DOS name holds";
  }
  return "";
}

std::string make_dos_name(const std::string& long_name, const std::set<std::string>& taken) {
  std::size_t dot = long_name.rfind('.');
  // A dot in first place starts no extension: ".profile" is all stem and gives "PROFIL~1".
  bool has_ext = dot != std::string::npos && dot > 0;
  std::string stem = has_ext ? long_name.substr(0, dot) : long_name;
  std::string ext = has_ext ? dos_part(long_name.substr(dot + 1), 3) : "";
  for (int n = 1; n < 1000000; ++n) {
    std::string tail = "~" + std::to_string(n);
    // A longer number leaves less of the stem: "~9" leaves six characters, "~10" five. The loop's
    // bound keeps the tail within seven, so one is left.
    std::string base = dos_part(stem, 8 - tail.size());
    if (base.empty()) base = "FILE";
    std::string name = base.substr(0, 8 - tail.size()) + tail + (ext.empty() ? "" : "." + ext);
    if (!taken.count(name)) return name;
  }
  return "";
}

}  // namespace tools
