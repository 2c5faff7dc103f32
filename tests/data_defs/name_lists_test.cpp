/*
 * Feeds small list files to the name-list readers and checks the console text, the stored lists,
 * and the code and message of each fatal end. Every test works on the one global definitions
 * object, which the readers fill. Tests of the lists themselves start from file text, while the
 * pairing tests set the categories and appearances by hand and then read data/un_gren.lst and
 * data/un_pills.lst. A test that reads more than once clears definitions wherever entries of an
 * earlier reading would disturb the next. Appearance order depends on the random generator, so the
 * shuffle tests seed it themselves.
 */
#include "data_defs/name_lists.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/random.h"
#include "data_defs/definitions.h"
#include "tests/data_defs/definition_files.h"

namespace {

using APPEARANCES = std::vector<std::pair<std::string, int32_t>>;

class NameListsTest : public DefinitionFilesTest {
 protected:
  // Returns what the reader printed. The reader's own bool is dropped, so a test must judge
  // success by the text and by definitions.
  std::string run(const std::string& path, const std::string& text, bool (*reader)(DEFINITIONS&)) {
    return read_file(path, text, [reader] { reader(definitions); });
  }

  // Category 1 with the given members, category 2 with others.
  void set_members(const std::vector<std::string>& first, const std::vector<std::string>& second) {
    // EMPTY has an id but gets no members here, so a line naming it is a known category with
    // nothing to pair.
    definitions.category_ids = {{"BOMBS", 1}, {"PILLS", 2}, {"EMPTY", 3}};
    definitions.category_members[1] = first;
    definitions.category_members[2] = second;
  }

  // The number is both in the name and the colour, so a wrong pairing shows in either:
  // numbered("Sphere ", 2) gives {"Sphere 1", 1} and {"Sphere 2", 2}.
  static APPEARANCES numbered(const std::string& stem, int count) {
    APPEARANCES list;
    for (int i = 1; i <= count; ++i) list.emplace_back(stem + std::to_string(i), i);
    return list;
  }
};

TEST_F(NameListsTest, CategoriesCountEveryEntryAndSkipLinesWithAHash) {
  const std::string console = run("data/category.lst",
                                  "\"WEAPONS\"\n"
                                  "# armour next\n"
                                  "\"ARMOUR\"\n"
                                  "\n"
                                  "\"MAZE_MONSTERS\" not # counted\n"
                                  "BARE\n"
                                  "\"WEAPONS\"\n",
                                  load_categories);
  // Five entries are counted though the map ends with four keys, because the repeated name is
  // counted twice.
  EXPECT_EQ(console, "\nReading file data/category.lst\n  -- Done. 5 categories loaded.\n");
  // The empty line is a name of its own; a repeated name keeps the later id.
  const std::map<std::string, int32_t> expected = {
      {"WEAPONS", 5}, {"ARMOUR", 2}, {"\n", 3}, {"BARE\n", 4}};
  EXPECT_EQ(definitions.category_ids, expected);
}

TEST_F(NameListsTest, AmmunitionTypesArePositionsFromZero) {
  const std::string console =
      run("data/ammotype.lst", "# calibres\n\"9mm\"\n\"Rocket\"\n", load_ammo_types);
  EXPECT_EQ(console, "\nReading file data/ammotype.lst\n  -- Done. 2 types loaded.\n");
  EXPECT_EQ(definitions.ammo_types, (std::vector<std::string>{"9mm", "Rocket"}));
  // The comment line takes no position, so Rocket, on the third line, is at 1.
  EXPECT_EQ(ammo_type_index("Rocket"), 1);

  definitions.clear();
  EXPECT_EQ(run("data/ammotype.lst", "", load_ammo_types),
            "\nReading file data/ammotype.lst\n  -- Done. 0 types loaded.\n");
}

TEST_F(NameListsTest, AppearancesAreShuffledWithTheGamesGenerator) {
  // An underscore is read as a space, and a line without a number gets colour -1. Unlike in the
  // category list, a line with a hash is an entry here, so four are counted.
  const std::string text = "\"White Pill\" = 15\n\"Red_Pill\" = 12\n\"Blue Pill\"\n# no comment\n";
  const std::string console = run("data/pills.lst", text, load_pill_appearances);
  EXPECT_EQ(console, "\nReading file data/pills.lst\n  -- Done. 4 types loaded.\n");

  // The same draws over the list as read give the same order.
  APPEARANCES expected = {{"White Pill", 15}, {"Red Pill", 12}, {"Blue Pill", -1}, {"# no comment\n", -1}};
  // Going back to the start of the seed's sequence repeats the reader's draws. The comparison
  // holds only while the reader draws nothing before its shuffle and shuffles the list in file
  // order.
  init_genrand(test_seed);
  shuffle_list(expected);
  EXPECT_EQ(definitions.pill_appearances, expected);

  EXPECT_EQ(run("data/grenades.lst", "\"Black Sphere\" = 8\n", load_grenade_appearances),
            "\nReading file data/grenades.lst\n  -- Done. 1 types loaded.\n");
  // A list of one has a single order, so no seeding is needed.
  EXPECT_EQ(definitions.grenade_appearances, (APPEARANCES{{"Black Sphere", 8}}));
}

TEST_F(NameListsTest, AnotherSeedGivesAnotherOrder) {
  std::string text;
  // All colours are equal, so two lists can differ only in the order of their names.
  for (int i = 0; i < 12; ++i) text += "\"Pill " + std::to_string(i) + "\" = 3\n";
  std::set<APPEARANCES> orders;
  for (uint32_t seed : {1u, 2u, 3u}) {
    // Each seed must shuffle the same twelve entries, with none left from the seed before.
    definitions.clear();
    init_genrand(seed);
    run("data/pills.lst", text, load_pill_appearances);
    orders.insert(definitions.pill_appearances);
  }
  // The set merges equal orders, so a size of 3 means that no two seeds agreed.
  EXPECT_EQ(orders.size(), 3u);
}

TEST_F(NameListsTest, EveryCategoryLineStartsAgainAtTheFirstAppearance) {
  set_members({"Bomb A", "Bomb B", "Bomb C"}, {"Pill A", "Pill B"});
  definitions.grenade_appearances = numbered("Sphere ", 3);
  definitions.pill_appearances = numbered("Pill look ", 5);
  // The loader opens this file too, and a missing one is fatal, so it is written even when it has
  // nothing to pair.
  write_file("data/un_pills.lst", "");
  const std::string console = read_file("data/un_gren.lst", "\"BOMBS\"\n\"PILLS\"\n\"EMPTY\"\n",
                                        [] { load_unidentified_names(definitions); });
  EXPECT_EQ(console, "\nReading file data/un_gren.lst\n\nReading file data/un_pills.lst\n");
  // The PILLS line begins again at Sphere 1, so Bomb A and Pill A share an appearance. Names in
  // un_gren.lst take grenade appearances whatever their category, which is why no "Pill look"
  // turns up.
  const std::map<std::string, std::pair<std::string, int32_t>> expected = {
      {"Bomb A", {"Sphere 1", 1}},
      {"Bomb B", {"Sphere 2", 2}},
      {"Bomb C", {"Sphere 3", 3}},
      {"Pill A", {"Sphere 1", 1}},
      {"Pill B", {"Sphere 2", 2}},
  };
  EXPECT_EQ(definitions.unidentified_names, expected);
}

TEST_F(NameListsTest, EmptyPairingFilesPairNothing) {
  set_members({"Bomb A"}, {});
  write_file("data/un_pills.lst", "");
  const std::string console =
      read_file("data/un_gren.lst", "", [] { load_unidentified_names(definitions); });
  EXPECT_EQ(console, "\nReading file data/un_gren.lst\n\nReading file data/un_pills.lst\n");
  EXPECT_TRUE(definitions.unidentified_names.empty());
}

TEST_F(NameListsTest, BadListsEndTheProgramWithTheirMessageAndCode) {
  struct Case {
    const char* name;
    std::string path;
    std::string text;
    std::function<bool(DEFINITIONS&)> reader;
    int code;
    std::string message;
    bool waited;
  };
  // Code 30 is for empty quotes, 45 for an unknown category, 32 for too few appearances and 28 for
  // a file that can't be opened. The shortages come from the setup in the loop: five pills against
  // two spheres, or against four pill looks.
  const std::vector<Case> cases = {
      {"empty category name", "data/category.lst", "\"A\"\n\"\"\n", load_categories, 30,
       "\nBLAD w wycinaniu z cudzyslowiow w linii #: 2 \"\"\n\n\n", true},
      {"empty type name", "data/ammotype.lst", "\"\" x\n", load_ammo_types, 30,
       "\nBLAD w wycinaniu z cudzyslowiow w linii #: 1 \"\" x\n\n\n", true},
      {"empty appearance", "data/grenades.lst", "\"\" = 3\n", load_grenade_appearances, 30,
       "\nBLAD w wycinaniu z cudzyslowiow w linii #: 1 \"\" = 3\n\n\n", true},
      // Letter case is kept: "bombs" is not "BOMBS".
      {"unknown category", "data/un_gren.lst", "\"BOMBS\"\n\"bombs\"\n", load_unidentified_names, 45,
       "\nNieznana kategoria w linii #2:\n\"bombs\"\n\n", true},
      {"trailing empty line", "data/un_gren.lst", "\"BOMBS\"\n\n", load_unidentified_names, 45,
       "\nNieznana kategoria w linii #2:\n\n\n", true},
      {"too few grenades", "data/un_gren.lst", "\"PILLS\"\n", load_unidentified_names, 32,
       "\nBLAD: Za malo przedmiotow w pliku data/grenades.lst\n\n", true},
      {"too few pills", "data/un_pills.lst", "\"PILLS\"\n", load_unidentified_names, 32,
       "\nBLAD: Za malo przedmiotow w pliku data/pills.lst\n\n", true},
      {"no un_pills.lst", "data/un_gren.lst", "\"BOMBS\"\n", load_unidentified_names, 28,
       "\nERROR: unable to open file data/un_pills.lst.\n\n", false},
      {"no pills.lst", "data/other.lst", "", load_pill_appearances, 28,
       "\nERROR: unable to open file data/pills.lst.\n\n", false},
      {"no category.lst", "data/other.lst", "", load_categories, 28,
       "\nERROR: unable to open file data/category.lst.\n\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    definitions.clear();
    // Files of an earlier case must go, or the cases that expect a missing file would find one.
    std::filesystem::remove_all(enter_temp_dir() / "data");
    set_members({"Bomb A", "Bomb B"}, {"Pill A", "Pill B", "Pill C", "Pill D", "Pill E"});
    definitions.grenade_appearances = numbered("Sphere ", 2);
    definitions.pill_appearances = numbered("Pill look ", 4);
    write_file(c.path, c.text);
    // The grenade file is read first, so it has to succeed before the pill file can fail. Two
    // bombs against two spheres just fit.
    if (c.path == "data/un_pills.lst") write_file("data/un_gren.lst", "\"BOMBS\"\n");
    // Keeps the reader's progress lines out of the test output. The capture must be ended before
    // the next case starts another.
    testing::internal::CaptureStdout();
    const FatalReport report = expect_fatal([&] { c.reader(definitions); });
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(report.code, c.code);
    EXPECT_EQ(report.message, c.message);
    EXPECT_EQ(report.waited, c.waited);
    EXPECT_EQ(report.stream, FatalStream::err);
  }
}

// The pill pairing comes last and replaces what the grenade pairing gave.
TEST_F(NameListsTest, FivePillsPairWithFiveAppearances) {
  // Exactly as many members as appearances is the limit that still passes; one appearance fewer
  // would be fatal.
  set_members({}, {"P1", "P2", "P3", "P4", "P5"});
  definitions.grenade_appearances = numbered("Sphere ", 5);
  definitions.pill_appearances = numbered("Look ", 5);
  // Naming PILLS here as well first gives P1 to P5 the spheres, so the looks expected below prove
  // that the second pairing overwrites them.
  write_file("data/un_gren.lst", "\"PILLS\"\n");
  read_file("data/un_pills.lst", "\"PILLS\"\n", [] { load_unidentified_names(definitions); });
  const std::map<std::string, std::pair<std::string, int32_t>> expected = {
      {"P1", {"Look 1", 1}}, {"P2", {"Look 2", 2}}, {"P3", {"Look 3", 3}},
      {"P4", {"Look 4", 4}}, {"P5", {"Look 5", 5}},
  };
  EXPECT_EQ(definitions.unidentified_names, expected);
}

}  // namespace
