// A link in an area's folder that the listing names and the caller tags is never sent.
#include <gtest/gtest.h>

#include "tests/filemenu/browser_board.h"

namespace browser_test {
namespace {

TEST(BrowserDownload, ALinkToAFileOutsideTheAreaIsTaggedButRefusedAndLogged) {
  BrowserBoard b;
  b.t.board.write("secret.txt", "root:x:0:0");
  std::filesystem::create_symlink(b.t.board.path("secret.txt"), b.t.board.path("c/files/uploads/SHADOW.ZIP"));
  b.add_file(kUploads, "PLAIN.ZIP", 100);
  b.write_listing(entry_line("SHADOW.ZIP", "[01] ", kUploads, "#1") + entry_line("PLAIN.ZIP", "[01] ", kUploads, "#2"));
  b.run(" *", {"1"}, "QUILMAR_B");  // tag the first entry, then the host's download
  std::string log = b.t.log();
  EXPECT_NE(log.find("Download refused: SHADOW.ZIP (area 1): a link, not a file\n"), std::string::npos) << log;
  EXPECT_EQ(log.find("Sent SHADOW.ZIP"), std::string::npos);
  EXPECT_EQ(log.find("Download of 1 file"), std::string::npos) << "nothing was left to send";
}

}  // namespace
}  // namespace browser_test
