// DOS 8.3 names: which names on disk the modules can list, tag and index, and a DOS name for
// one they cannot.
#pragma once

#include <set>
#include <string>

namespace tools {

/// Why a name is no DOS 8.3 name ("longer than 8.3", ...); empty when it is one: 1 to 8
/// characters, optionally '.' and 1 to 3 more, none of them a blank or one DOS forbids.
std::string dos_name_problem(const std::string& name);
inline bool is_dos_name(const std::string& name) { return dos_name_problem(name).empty(); }

/// An upper-case DOS name for a long name, in the form Windows gives short names: up to six
/// characters of the name, "~" and a number, and the first three characters of its last
/// extension ("linux-tools-2024.tar.gz" gives "LINUX-~1.GZ"); the number is the lowest that is
/// not in `taken` (upper-case names).
std::string make_dos_name(const std::string& long_name, const std::set<std::string>& taken);

}  // namespace tools
