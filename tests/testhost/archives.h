// Archives made for tests: with libarchive's writer in the formats it writes, and LHA (which
// it only reads) by hand, stored without compression.
#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

namespace testing_host {

using Members = std::vector<std::pair<std::string, std::string>>;

/// An archive of `format` (ARCHIVE_FORMAT_*) holding these files, through a compression
/// filter (ARCHIVE_FILTER_*) when one is given.
void write_archive(const std::filesystem::path& path, const Members& members, int format, int filter = 0);

/// An LHA archive of level-0 headers with the members stored ("-lh0-"), as LHarc wrote them.
void write_lha(const std::filesystem::path& path, const Members& members);

}  // namespace testing_host
