/*
 * Checks the translation between code page 437 and Unicode against known pairs, by a round trip
 * over all 256 bytes, and against the system's iconv where that knows the code page. The later
 * tests feed UTF-8 to a Utf8ToCp437 byte by byte and write down what each byte gives. The decoder
 * keeps an unfinished character between calls, so each test has its own.
 */
#include "runtime/screen/cp437.h"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

namespace runtime {
namespace {

struct Pair {
  std::uint8_t byte;
  char32_t ch;
};

constexpr Pair kKnownPairs[] = {
    {0x80, U'Ç'}, {0x81, U'ü'}, {0x9A, U'Ü'}, {0xB0, U'░'}, {0xB3, U'│'}, {0xC4, U'─'},
    {0xDB, U'█'}, {0xE1, U'ß'}, {0xFA, U'·'}, {0xFE, U'■'}, {0xFF, U'\u00A0'},
};

TEST(Cp437, KnownBytesTranslateBothWays) {
  for (auto [byte, ch] : kKnownPairs) {
    EXPECT_EQ(cp437_to_unicode(byte), ch) << std::hex << int{byte};
    EXPECT_EQ(unicode_to_cp437(ch), byte) << std::hex << int{byte};
  }
}

TEST(Cp437, LowHalfStaysItself) {
  for (int byte = 0; byte < 0x80; ++byte) {
    EXPECT_EQ(cp437_to_unicode(static_cast<std::uint8_t>(byte)), static_cast<char32_t>(byte));
    EXPECT_EQ(unicode_to_cp437(static_cast<char32_t>(byte)), byte);
  }
}

// The round trip can hold only if no two bytes share a character, which covers the bytes the table
// of known pairs leaves out.
TEST(Cp437, EveryByteComesBackFromItsCharacter) {
  for (int byte = 0; byte < 0x100; ++byte) {
    auto cp437 = static_cast<std::uint8_t>(byte);
    EXPECT_EQ(unicode_to_cp437(cp437_to_unicode(cp437)), cp437) << std::hex << byte;
  }
}

// Returns an empty string both when iconv has no such converter and when the conversion fails.
std::string iconv_cp437_to_utf8(const std::string& text) {
  iconv_t converter = iconv_open("UTF-8", "CP437");
  if (converter == reinterpret_cast<iconv_t>(-1)) return {};
  // Four bytes is the longest UTF-8 form of a character, so the output cannot run out of room.
  // iconv moves the pointers and counts it is given, and what is left of out_left afterwards is
  // cut off.
  std::string in = text, out(text.size() * 4, '\0');
  char* in_at = in.data();
  char* out_at = out.data();
  std::size_t in_left = in.size(), out_left = out.size();
  std::size_t result = iconv(converter, &in_at, &in_left, &out_at, &out_left);
  iconv_close(converter);
  if (result == static_cast<std::size_t>(-1)) return {};
  out.resize(out.size() - out_left);
  return out;
}

TEST(Cp437, HighHalfAgreesWithIconv) {
  std::string high_half;
  for (int byte = 0x80; byte < 0x100; ++byte) high_half.push_back(static_cast<char>(byte));
  std::string expected = iconv_cp437_to_utf8(high_half);
  // The input is not empty, so an empty result can only mean that iconv failed.
  if (expected.empty()) GTEST_SKIP() << "iconv lacks CP437";
  EXPECT_EQ(cp437_to_utf8(high_half), expected);
}

TEST(Cp437, TextBecomesUtf8) {
  // The literal is split before "e" because that is a hex digit and would become part of \xE1.
  EXPECT_EQ(cp437_to_utf8("Gr\x81\xE1" "e \xC4\xDB\xFE\r\n"), "Grüße ─█■\r\n");
  EXPECT_EQ(cp437_to_utf8(""), "");
}

TEST(Cp437, CharacterWithoutCp437FormIsQuestionMark) {
  for (char32_t ch : {U'€', U'中', U'😀', U'¤'}) {
    EXPECT_EQ(unicode_to_cp437(ch), '?') << std::hex << static_cast<std::uint32_t>(ch);
  }
}

// Every byte's result in order; nullopt (character still incomplete) shows as '.'.
std::string feed_each_byte(Utf8ToCp437& decoder, std::string_view utf8) {
  std::string results;
  for (char c : utf8) {
    auto byte = decoder.feed(static_cast<std::uint8_t>(c));
    results.push_back(byte ? static_cast<char>(*byte) : '.');
  }
  return results;
}

TEST(Utf8ToCp437, CharactersCompleteOnTheirLastByte) {
  Utf8ToCp437 decoder;
  // The two-byte characters show one dot before their result and the three-byte line shows two.
  EXPECT_EQ(feed_each_byte(decoder, "Grüße ─"), "Gr.\x81.\xE1" "e ..\xC4");
}

TEST(Utf8ToCp437, CharactersCp437LacksBecomeQuestionMarks) {
  Utf8ToCp437 decoder;
  // There is one question mark for a character, on its last byte, and not one for each byte: the
  // euro sign takes three bytes and the emoji four.
  EXPECT_EQ(feed_each_byte(decoder, "€😀a"), "..?...?a");
}

struct Malformed {
  const char* name;
  std::string_view utf8;
  std::string_view results;
};

class Utf8ToCp437Malformed : public testing::TestWithParam<Malformed> {};

TEST_P(Utf8ToCp437Malformed, GivesQuestionMarksAndRecovers) {
  Utf8ToCp437 decoder;
  EXPECT_EQ(feed_each_byte(decoder, GetParam().utf8), GetParam().results);
}

// A byte that cannot start a character gives its question mark at once, while the three-byte
// overlong form is refused on its last byte. A character cut short gives none: after \xC3 the "a"
// comes out as itself, since one byte fed gives at most one result. In the last case \xE2\x94 is
// dropped, \xC3 starts anew and \xBC completes 0x81.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8ToCp437Malformed,
    testing::Values(Malformed{"StrayContinuation", "\x80" "a", "?a"},
                    Malformed{"NeverUtf8", "\xFF\xC0" "a", "??a"},
                    Malformed{"OverlongTwoBytes", "\xC1\xBF", "??"},
                    Malformed{"OverlongThreeBytes", "\xE0\x80\xAF" "a", "..?a"},
                    Malformed{"CutShortByAscii", "\xC3" "a", ".a"},
                    Malformed{"CutShortByNewCharacter", "\xE2\x94\xC3\xBC", "...\x81"}),
    [](const testing::TestParamInfo<Malformed>& info) { return info.param.name; });

}  // namespace
}  // namespace runtime
