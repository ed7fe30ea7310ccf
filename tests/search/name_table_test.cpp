// The names a line begins with, found through the table, against begins_with_name for every
// name: names of every length up to sixteen (the table packs them in two words and filters on
// the first four characters), prefixes of each other, the same name twice, both cases and
// code page 437 bytes, lines shorter than names.
#include <gtest/gtest.h>

#include <cstring>
#include <random>
#include <set>
#include <string>

#include "search/name_table.h"
#include "search/search_frame.h"
#include "support/ascii_case.h"

namespace {

std::size_t first_of_text(const search::NameRun& run, std::size_t name) {
  std::size_t first = 0;
  while (!support::ascii_equal_ignoring_case(run.names[first], run.names[name])) ++first;
  return first;
}

TEST(NameTable, FindsTheNamesBeginWithNameFinds) {
  constexpr char kAlphabet[] = "aAbB.zZ@[`{\x84\x8e ";
  std::mt19937 random(11);
  auto pick = [&](std::size_t n) { return static_cast<std::size_t>(random() % n); };
  auto random_text = [&](std::size_t length) {
    std::string text(length, ' ');
    for (char& c : text) c = kAlphabet[pick(sizeof kAlphabet - 1)];
    return text;
  };
  search::NameRun run;
  search::NameTable table;
  for (int round = 0; round < 300; ++round) {
    run.count = 1 + pick(40);
    std::string first_name = random_text(pick(search::kLongestName + 1));
    for (std::size_t i = 0; i < run.count; ++i) {
      // Often a prefix or a longer form of the first name, now and then the same name.
      std::string name = pick(3) == 0 ? first_name.substr(0, pick(first_name.size() + 1)) + random_text(pick(4))
                                      : random_text(pick(search::kLongestName + 1));
      name.resize(std::min(name.size(), search::kLongestName));
      std::memset(run.names[i], 0, sizeof run.names[i]);
      std::memcpy(run.names[i], name.data(), name.size());
    }
    search::fill_name_table(table, run);
    for (std::size_t i = 0; i < run.count; ++i) EXPECT_EQ(table.first_same[i], first_of_text(run, i));
    for (int line_round = 0; line_round < 20; ++line_round) {
      std::string line = pick(2) ? std::string(run.names[pick(run.count)]) + random_text(pick(6)) : random_text(pick(20));
      for (char& c : line) c = pick(2) ? static_cast<char>(std::toupper(static_cast<unsigned char>(c))) : c;
      SCOPED_TRACE("line \"" + line + "\"");
      // Reported: the first of each text among the names the line begins with.
      std::set<std::size_t> expected, found;
      for (std::size_t i = 0; i < run.count; ++i) {
        if (search::begins_with_name(line.c_str(), run.names[i])) expected.insert(first_of_text(run, i));
      }
      const std::string held = line + std::string(16, 'q');  // what follows the line means nothing
      search::find_names_beginning(table, held.data(), line.size(), [&](std::size_t i) { EXPECT_TRUE(found.insert(i).second); });
      EXPECT_EQ(found, expected);
    }
  }
}

}  // namespace
