// The table of contents of archives made in every format libarchive writes (and LHA by hand),
// with the FILE_ID.DIZ inside, and the limits that keep a bad or huge archive from holding a
// caller.
#include <gtest/gtest.h>

#include <archive.h>

#include <fstream>

#include "runtime/archive/archive_listing.h"
#include "tests/testhost/archives.h"
#include "tests/testhost/test_host.h"

namespace {

namespace fs = std::filesystem;
using runtime::ArchiveListing;
using Status = ArchiveListing::Status;

// The order counts: the tests below compare names in the order written here. The description file
// has a lower-case name, yet its text must be found, and found again when ISO 9660 turns the name
// to FILE_ID.DIZ.
const testing_host::Members kMembers = {
    {"README.TXT", "read me\r\n"}, {"file_id.diz", "  The tool 1.0\r\n  Does it all\r\n"}, {"TOOL.EXE", "MZ program"}};

// Keeps the order of the listing, so a comparison with the result checks order as well as names.
std::vector<std::string> names(const ArchiveListing& listing) {
  std::vector<std::string> out;
  for (const auto& entry : listing.entries) out.push_back(entry.name);
  return out;
}

TEST(ArchiveListing, EveryFormatListsItsEntriesAndItsDiz) {
  struct Case {
    const char* file;
    int format;
    int filter;
  };
  const Case cases[] = {
      {"a.zip", ARCHIVE_FORMAT_ZIP, 0},
      {"a.7z", ARCHIVE_FORMAT_7ZIP, 0},
      {"a.tar", ARCHIVE_FORMAT_TAR_USTAR, 0},
      {"a.tgz", ARCHIVE_FORMAT_TAR_USTAR, ARCHIVE_FILTER_GZIP},
      {"a.tar.bz2", ARCHIVE_FORMAT_TAR_PAX_RESTRICTED, ARCHIVE_FILTER_BZIP2},
      {"a.tar.xz", ARCHIVE_FORMAT_TAR_USTAR, ARCHIVE_FILTER_XZ},
      {"a.iso", ARCHIVE_FORMAT_ISO9660, 0},
      {"a.lzh", 0, 0},  // by hand
  };
  testing_host::TempBoard scratch;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    fs::path path = scratch.path(c.file);
    // Format 0 marks the archive that libarchive does not write; write_lha builds it from the same
    // members.
    if (c.format == 0) testing_host::write_lha(path, kMembers);
    else testing_host::write_archive(path, kMembers, c.format, c.filter);
    ArchiveListing listing = runtime::list_archive(path);
    EXPECT_EQ(listing.status, Status::kListed);
    std::vector<std::string> got = names(listing);
    if (c.format == ARCHIVE_FORMAT_ISO9660) {  // ISO 9660 names are upper case
      for (std::string& name : got) std::transform(name.begin(), name.end(), name.begin(), ::toupper);
      // Sorting takes the order on the disc image out of the comparison, which is why FILE_ID.DIZ
      // stands first here and second in kMembers.
      std::sort(got.begin(), got.end());
      EXPECT_EQ(got, (std::vector<std::string>{"FILE_ID.DIZ", "README.TXT", "TOOL.EXE"}));
    } else {
      EXPECT_EQ(got, (std::vector<std::string>{"README.TXT", "file_id.diz", "TOOL.EXE"}));
    }
    EXPECT_EQ(listing.total, 3u);
    ASSERT_TRUE(listing.text.has_value());
    // The text comes back raw: the leading blanks and the CR LF pairs are still there.
    EXPECT_EQ(listing.text->bytes, "  The tool 1.0\r\n  Does it all\r\n");
    for (const auto& entry : listing.entries) {
      if (entry.name == "TOOL.EXE" || entry.name == "tool.exe") {
        // "MZ program" is 10 bytes, so the size is the unpacked one, whatever the format or
        // filter.
        EXPECT_EQ(entry.size, 10u);
      }
    }
  }
}

TEST(ArchiveListing, WhatCannotBeReadSaysSoAndNothingHangs) {
  testing_host::TempBoard scratch;
  // An ARJ header: a format libarchive does not read.
  scratch.write("OLD.ARJ", std::string("\x60\xea\x29\x00\x1e\x06\x01\x10\x00\x02", 10) + std::string(200, 'j'));
  // The .ZIP in the name does not help: bytes that form no archive are unreadable.
  scratch.write("NOISE.ZIP", testing_host::random_bytes(5000, 4));
  testing_host::write_archive(scratch.path("whole.tar"), {{"A.TXT", testing_host::random_bytes(30000, 5)}, {"B.TXT", "b"}},
                              ARCHIVE_FORMAT_TAR_USTAR);
  std::string whole = scratch.read("whole.tar");
  // A tar header takes 512 bytes, so 600 bytes hold the header of A.TXT and 88 of its 30000 bytes
  // of data. With 600 more the file ends at 1200, still inside that data.
  scratch.write("CUT.TAR", whole.substr(0, 600) + std::string(600, '\x55'));  // the first header, then garbage

  EXPECT_EQ(runtime::list_archive(scratch.path("OLD.ARJ")).status, Status::kUnreadable);
  EXPECT_EQ(runtime::list_archive(scratch.path("NOISE.ZIP")).status, Status::kUnreadable);
  EXPECT_EQ(runtime::list_archive(scratch.path("missing.zip")).status, Status::kUnreadable);
  ArchiveListing cut = runtime::list_archive(scratch.path("CUT.TAR"));
  EXPECT_EQ(cut.status, Status::kDamaged);
  // What was read before the damage is kept, so the caller still sees A.TXT. B.TXT lay behind the
  // cut.
  EXPECT_EQ(names(cut), (std::vector<std::string>{"A.TXT"}));
}

TEST(ArchiveListing, TheLimitsOfSizeEntriesAndTimeHold) {
  testing_host::TempBoard scratch;
  testing_host::Members many;
  for (int i = 0; i < 50; ++i) many.push_back({"F" + std::to_string(i) + ".TXT", "x"});
  fs::path path = scratch.path("many.zip");
  testing_host::write_archive(path, many, ARCHIVE_FORMAT_ZIP);

  runtime::ArchiveListingLimits limits;
  // This bounds only the entries stored. Counting goes on to the end, hence 10 entries and a total
  // of 50.
  limits.entries_kept = 10;
  ArchiveListing kept = runtime::list_archive(path, limits);
  EXPECT_EQ(kept.status, Status::kListed);
  EXPECT_EQ(kept.entries.size(), 10u);
  EXPECT_EQ(kept.total, 50u);

  // This one stops the reading itself, so the total is 20 and no longer 50.
  limits.max_entries = 20;
  EXPECT_EQ(runtime::list_archive(path, limits).total, 20u);

  // Fifty members take far more than 100 bytes, as each local ZIP header alone has 30. The file is
  // turned down whole, with no entries.
  limits.max_file_bytes = 100;
  ArchiveListing large = runtime::list_archive(path, limits);
  EXPECT_EQ(large.status, Status::kTooLarge);
  EXPECT_TRUE(large.entries.empty());

  // Back to the defaults, or the 100-byte limit would still answer kTooLarge before time could
  // matter.
  limits = {};
  // A budget of zero is spent at once, so no slow archive is needed.
  limits.max_time = std::chrono::milliseconds(0);
  EXPECT_EQ(runtime::list_archive(path, limits).status, Status::kTooSlow);
}

}  // namespace
