#include <gtest/gtest.h>

#include "runtime/board/drop_file.h"

namespace {

using runtime::DropFile;

TEST(DropFile, Door32AndDoorSysAreToldApartByContent) {
  std::string error;
  auto door32 = runtime::parse_drop_file("2\r\n7\r\n38400\r\nMystic 1.12\r\n1\r\nJames Coyle\r\ng00r00\r\n255\r\n58\r\n1\r\n3\r\n", error);
  ASSERT_TRUE(door32) << error;
  EXPECT_EQ(door32->line, DropFile::Line::kHandle);
  EXPECT_EQ(door32->handle, 7);
  EXPECT_EQ(door32->user, "g00r00");
  EXPECT_EQ(door32->security_level, 255);
  EXPECT_EQ(door32->minutes_left, 58);
  EXPECT_EQ(door32->node, 3);

  std::string door_sys = "COM0:\n0\n8\n2\n19200\nY\nY\nY\nY\nJo Caller\nCity\n\n\n\n30\n5\n01/01/26\n3600\n60\n";
  auto sys = runtime::parse_drop_file(door_sys, error);
  ASSERT_TRUE(sys) << error;
  EXPECT_EQ(sys->line, DropFile::Line::kLocal);
  EXPECT_EQ(sys->user, "Jo Caller");
  EXPECT_EQ(sys->node, 2);
  EXPECT_EQ(sys->security_level, 30);
  EXPECT_EQ(sys->minutes_left, 60);
}

TEST(DropFile, BrokenFilesAreRefusedWithAReason) {
  for (const char* text : {"", "hello\n", "2\n7\n", "2\nx\n1\n1\n1\nA\nB\n1\n1\n1\n1\n",
                           "0\n0\n0\nX\n1\n\n\n10\n10\n1\n1\n", "COM1:\n0\n"}) {
    std::string error;
    EXPECT_FALSE(runtime::parse_drop_file(text, error)) << text;
    EXPECT_FALSE(error.empty());
  }
}

}  // namespace
