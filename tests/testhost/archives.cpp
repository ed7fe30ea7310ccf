/*
 * Builds archive files from name and content pairs, either through libarchive or byte by byte as
 * LHA. The LHA writer collects the whole archive in one string, using the small helpers for its
 * checksum and little-endian numbers, and writes it out at the end. Both writers stamp members
 * with noon on 2020-01-01, so the contents do not depend on when a test runs.
 */
#include "tests/testhost/archives.h"

#include <archive.h>
#include <archive_entry.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>

namespace testing_host {

void write_archive(const std::filesystem::path& path, const Members& members, int format, int filter) {
  archive* writer = archive_write_new();
  archive_write_set_format(writer, format);
  if (filter != 0) archive_write_add_filter(writer, filter);
  // ASSERT_EQ leaves only this function; the calling test is marked failed but runs on.
  ASSERT_EQ(archive_write_open_filename(writer, path.c_str()), ARCHIVE_OK);
  for (const auto& [name, bytes] : members) {
    archive_entry* entry = archive_entry_new();
    archive_entry_set_pathname(entry, name.c_str());
    // The size goes into the header, which is written before the data, so it has to be set first.
    archive_entry_set_size(entry, static_cast<la_int64_t>(bytes.size()));
    archive_entry_set_filetype(entry, AE_IFREG);
    archive_entry_set_perm(entry, 0644);
    archive_entry_set_mtime(entry, 1'577'880'000, 0);  // 2020-01-01 12:00 UTC
    archive_write_header(writer, entry);
    archive_write_data(writer, bytes.data(), bytes.size());
    archive_entry_free(entry);
  }
  archive_write_close(writer);
  archive_write_free(writer);
}

namespace {

// CRC-16 of LHA (polynomial 0xA001, reflected, start 0).
std::uint16_t lha_crc(const std::string& bytes) {
  std::uint16_t crc = 0;
  for (unsigned char byte : bytes) {
    crc ^= byte;
    for (int bit = 0; bit < 8; ++bit) crc = static_cast<std::uint16_t>(crc & 1 ? (crc >> 1) ^ 0xA001 : crc >> 1);
  }
  return crc;
}

void put16(std::string& out, unsigned value) {
  out += static_cast<char>(value & 0xFF);
  out += static_cast<char>((value >> 8) & 0xFF);
}

// Low half first: 0x12345678 becomes the bytes 78 56 34 12.
void put32(std::string& out, std::uint32_t value) {
  put16(out, value & 0xFFFF);
  put16(out, value >> 16);
}

}  // namespace

void write_lha(const std::filesystem::path& path, const Members& members) {
  std::string out;
  for (const auto& [name, bytes] : members) {
    std::string header = "-lh0-";
    put32(header, static_cast<std::uint32_t>(bytes.size()));  // packed size
    put32(header, static_cast<std::uint32_t>(bytes.size()));  // original size
    put16(header, 12 << 11);                                  // 12:00:00
    // DOS date: years since 1980 from bit 9, the month from bit 5, then the day.
    put16(header, (40 << 9) | (1 << 5) | 1);                  // 2020-01-01
    header += '\x20';                                         // attribute: archive
    header += '\0';                                           // header level 0
    header += static_cast<char>(name.size());
    header += name;
    put16(header, lha_crc(bytes));
    unsigned sum = 0;
    for (unsigned char byte : header) sum += byte;
    // The length and the sum cover neither of these two bytes. The length must fit in one byte:
    // the fixed fields take 22, so "FOO.TXT" gives 29 and a name may have 233 at most.
    out += static_cast<char>(header.size());
    out += static_cast<char>(sum & 0xFF);
    out += header + bytes;
  }
  out += '\0';  // the end of the archive
  std::ofstream(path, std::ios::binary) << out;
}

}  // namespace testing_host
