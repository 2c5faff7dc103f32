// The level file: records stored when the next head comes, links drawn
// from the entrances, running totals of the weights, the id rule and the
// reader's errors.
#include "data_defs/level_file.h"

#include <gtest/gtest.h>

#include <climits>
#include <list>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "core/random.h"
#include "core/text.h"
#include "data_defs/definitions.h"
#include "tests/data_defs/definition_files.h"
#include "world/level.h"

namespace {

// Records and links live in the global level, which outlasts a test, so they are emptied on both
// sides of it. The helpers run the reader on a text saved under level_file_name: load returns the
// console output, load_fails the fatal report.
class LevelFileTest : public DefinitionFilesTest {
 protected:
  void SetUp() override {
    DefinitionFilesTest::SetUp();
    clear_links_and_records();
    // The names are in capitals because the reader looks a category up in capitals: "junk" in a
    // file finds id 1. The ids become the keys of the weight maps.
    definitions.category_ids = {{"JUNK", 1}, {"PILLS", 2}, {"BOMBS", 3}, {"MAZE MONSTERS", 4}};
  }
  void TearDown() override {
    clear_links_and_records();
    DefinitionFilesTest::TearDown();
  }

  static void clear_links_and_records() {
    level.level_records.clear();
    level.entrances.clear();
    level.exits.clear();
  }

  std::string load(const std::string& text) {
    return read_file(level_file_name, text, [] { load_level_definitions(definitions); });
  }
  FatalReport load_fails(const std::string& text) {
    testing::internal::CaptureStdout();
    const FatalReport report =
        read_file_fails(level_file_name, text, [] { load_level_definitions(definitions); });
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nReading file data/levels.def\n");
    return report;
  }

  using LINKS = std::map<std::string, std::list<std::string>>;
};

TEST_F(LevelFileTest, ThreeSectionsBecomeThreeLinkedRecords) {
  const std::string console = load(
      "# three mazes\n"
      "[LEVEL]\n"
      "ID = \"s01\"\n"
      "NAZWA = \"Upper Maze\"\n"
      "TYP = \"Korvman\"\n"
      "FOV = 9\n"
      "LICZBA PRZEDMIOTOW = 4\n"
      "WACHANIA LICZBY PRZEDMIOTOW = 25\n"
      "LICZBA POTWOROW = 3\n"
      "PARAMETR PRZEDMIOTOW 1 = 2\n"
      "PARAMETR PRZEDMIOTOW 2 = 5\n"
      "WACHANIA LICZBY POTWOROW = 20\n"
      "MAXIMUM POTWOROW = 6\n"
      "SKUPIENIE PRZEDMIOTOW = 3\n"
      "CO ILE TUR POTWOR = 1000\n"
      "PRAWDOPODOBIENSTWO PRZEDMIOTU: \"junk\" = 10\n"
      "PRAWDOPODOBIENSTWO PRZEDMIOTU: \"PILLS\" = 30\n"
      "PRAWDOPODOBIENSTWO PRZEDMIOTU: \"BOMBS\" = 60\n"
      "PRAWDOPODOBIENSTWO POTWORA: \"MAZE MONSTERS\" = 7\n"
      "\n"
      "[LEVEL]\n"
      "ID = \"s02\"\n"
      "TYP = \"Korvman\"\n"
      "WEJSCIE = \"s01\"\n"
      "[LEVEL]\n"
      "ID = \"s_03\"\n"
      "wejscie = \"s02\"\n"
      "[END OF LEVELS]\n");
  // The count is of heads, not of stored records: three [LEVEL] and one [END OF LEVELS] make 4.
  EXPECT_EQ(console, "\nReading file data/levels.def\n  -- Done. 4 definitions loaded.\n");
  ASSERT_EQ(level.level_records.size(), 3u);

  const LEVEL_RECORD& first = level.level_records.at("s01");
  EXPECT_EQ(first.name, "Upper Maze");
  EXPECT_EQ(first.type, "Korvman");
  EXPECT_EQ(first.fov, 9);
  EXPECT_EQ(first.item_count, 4);
  EXPECT_EQ(first.item_count_spread, 25);
  EXPECT_EQ(first.monster_count, 3);
  EXPECT_EQ(first.item_param1, 2);
  EXPECT_EQ(first.item_param2, 5);
  EXPECT_EQ(first.monster_count_spread, 20);
  EXPECT_EQ(first.max_monsters, 6);
  EXPECT_EQ(first.item_clustering, 3);
  EXPECT_EQ(first.spawn_period, 1000);
  // Running totals: a draw below 100 falls on the first total above it.
  EXPECT_EQ(first.item_weights, (std::map<int32_t, int32_t>{{1, 10}, {2, 40}, {3, 100}}));
  // With totals 10, 10 + 30 = 40 and 40 + 60 = 100, draws 0 to 9 give id 1, 10 to 39 give id 2 and
  // 40 to 99 give id 3.
  EXPECT_EQ(first.item_weight_total, 100);
  EXPECT_EQ(first.monster_weights, (std::map<int32_t, int32_t>{{4, 7}}));
  EXPECT_EQ(first.monster_weight_total, 7);

  // What a section does not say keeps the defaults.
  const LEVEL_RECORD& second = level.level_records.at("s02");
  EXPECT_EQ(second.name, "");
  // The section before set 9 and 1000, so 12 and 99999999 show that this section started from the
  // defaults and not from its neighbour's values.
  EXPECT_EQ(second.fov, 12);
  EXPECT_EQ(second.spawn_period, 99999999);
  EXPECT_EQ(second.item_count, 0);
  EXPECT_EQ(second.max_monsters, 0);
  EXPECT_TRUE(second.item_weights.empty());
  EXPECT_EQ(second.item_weight_total, 0);
  EXPECT_TRUE(second.monster_weights.empty());

  // Underscores read as blanks, and keys are found in any letter case.
  ASSERT_EQ(level.level_records.count("s 03"), 1u);
  // One WEJSCIE line makes a link in both maps: s02 naming s01 puts s02 among the exits of s01 and
  // s01 among the entrances of s02.
  EXPECT_EQ(level.exits, (LINKS{{"s01", {"s02"}}, {"s02", {"s 03"}}}));
  EXPECT_EQ(level.entrances, (LINKS{{"s02", {"s01"}}, {"s 03", {"s02"}}}));
}

// A head closes the section above it as well as opening its own. Here the first [LEVEL] stores
// intro and the second stores kept; a file has to end with one more head or its last section is
// lost.
TEST_F(LevelFileTest, ASectionIsStoredOnlyWhenTheNextHeadComes) {
  // The lines before the first head form a section of their own once they
  // name an id; the last section has no head after it and is dropped.
  load("ID = \"intro\"\n"
       "NAZWA = \"Before any head\"\n"
       "[LEVEL]\n"
       "ID = \"kept\"\n"
       "[LEVEL]\n"
       "ID = \"lost\"\n"
       "NAZWA = \"No head follows\"\n");
  EXPECT_EQ(level.level_records.size(), 2u);
  EXPECT_EQ(level.level_records.at("intro").name, "Before any head");
  EXPECT_EQ(level.level_records.count("kept"), 1u);
  EXPECT_EQ(level.level_records.count("lost"), 0u);

  // Without an id the first section is never stored, and lines after the
  // closing head go nowhere.
  clear_links_and_records();
  // The closing head finds no id and stores nothing, yet it is counted, so the Done line says 2
  // while the record map stays empty.
  const std::string console = load("[LEVEL]\n"
                                   "NAZWA = \"Nameless\"\n"
                                   "[END OF LEVELS]\n"
                                   "ID = \"late\"\n");
  EXPECT_TRUE(level.level_records.empty());
  EXPECT_EQ(console, "\nReading file data/levels.def\n  -- Done. 2 definitions loaded.\n");
}

// The id outlives its section while the other fields go back to their defaults. The third [LEVEL]
// stores b as First, and the closing head then stores the section without an id under the same b,
// replacing it.
TEST_F(LevelFileTest, ASectionWithoutAnIdReplacesTheOneBefore) {
  load("[LEVEL]\n"
       "ID = \"a\"\n"
       "[LEVEL]\n"
       "ID = \"b\"\n"
       "NAZWA = \"First\"\n"
       "WEJSCIE = \"a\"\n"
       "FOV = 3\n"
       "[LEVEL]\n"
       "NAZWA = \"Second\"\n"
       "WEJSCIE = \"a\"\n"
       "[END OF LEVELS]\n");
  ASSERT_EQ(level.level_records.size(), 2u);
  EXPECT_EQ(level.level_records.at("b").name, "Second");
  EXPECT_EQ(level.level_records.at("b").fov, 12);
  // Links are added when a section is stored and are not merged, so the two sections stored as b
  // leave two equal entries.
  EXPECT_EQ(level.exits, (LINKS{{"a", {"b", "b"}}}));
  EXPECT_EQ(level.entrances, (LINKS{{"b", {"a", "a"}}}));
}

TEST_F(LevelFileTest, OneOfSeveralEntrancesIsDrawn) {
  const std::string file =
      "[LEVEL]\nID = \"c\"\nWEJSCIE = \"a\"\nWEJSCIE = \"b\"\n[END OF LEVELS]\n";
  std::set<std::string> drawn;
  // The seeds are fixed, so the outcome is the same on each run; between them the sixteen draws
  // must reach both candidates.
  for (uint32_t seed = 1; seed <= 16; ++seed) {
    clear_links_and_records();
    init_genrand(seed);
    load(file);
    ASSERT_EQ(level.entrances.at("c").size(), 1u);
    const std::string from = level.entrances.at("c").front();
    drawn.insert(from);
    // The other candidate gets no link at all.
    EXPECT_EQ(level.exits, (LINKS{{from, {"c"}}}));
  }
  EXPECT_EQ(drawn, (std::set<std::string>{"a", "b"}));

  // With the same seed, the draw is the generator's next number below 2.
  clear_links_and_records();
  init_genrand(test_seed);
  // Takes the number in advance; seeding again afterwards lets the reader draw the same one. The
  // check holds as long as the reader takes no other number before the entrance. 0 picks the first
  // name listed, a.
  const int32_t expected = random_below(2);
  init_genrand(test_seed);
  load(file);
  EXPECT_EQ(level.entrances.at("c").front(), expected == 0 ? "a" : "b");
}

// For monsters the running total goes 5, 10, 15, and the second JUNK line overwrites the 5 stored
// for id 1 with 15. For items 99999999999 is held at INT32_MAX, 2147483647, and adding 2000000000
// leaves it there instead of wrapping to a negative total.
TEST_F(LevelFileTest, WeightsKeepTheLaterTotalAndStopAtTheIntegerLimit) {
  load("[LEVEL]\n"
       "ID = \"w\"\n"
       "PRAWDOPODOBIENSTWO POTWORA: \"JUNK\" = 5\n"
       "PRAWDOPODOBIENSTWO POTWORA: \"PILLS\" = 5\n"
       "PRAWDOPODOBIENSTWO POTWORA: \"JUNK\" = 5\n"
       "PRAWDOPODOBIENSTWO PRZEDMIOTU: \"JUNK\" = 99999999999\n"
       "PRAWDOPODOBIENSTWO PRZEDMIOTU: \"PILLS\" = 2000000000\n"
       "[END OF LEVELS]\n");
  const LEVEL_RECORD& record = level.level_records.at("w");
  EXPECT_EQ(record.monster_weights, (std::map<int32_t, int32_t>{{1, 15}, {2, 10}}));
  EXPECT_EQ(record.monster_weight_total, 15);
  EXPECT_EQ(record.item_weights, (std::map<int32_t, int32_t>{{1, INT32_MAX}, {2, INT32_MAX}}));
  EXPECT_EQ(record.item_weight_total, INT32_MAX);
}

// A level id is the last part of a save file's name: any one safe part
// that names no other file of the saved game.
TEST_F(LevelFileTest, ALevelIdIsOneSafeFileNamePartOfItsOwn) {
  // Reserved names are refused as a whole and not as a part, so sav2, un.1 and s01.sav pass. Bytes
  // outside ASCII pass too, and a length of 50 is still accepted while 51 is not.
  for (const std::string& id : std::initializer_list<std::string>{"s01", "Maze 2", "X", " ", "ABCxyz0189", "s-01", "lvl.2", "s01.sav", "a..b",
                               "sav2", "un.1", "\xc5\x82", std::string(50, 'x')}) {
    SCOPED_TRACE(id);
    EXPECT_TRUE(is_acceptable_level_id(id));
  }
  // Refused are separators, a leading dot, control characters, the names the saved game uses
  // itself and the .new ending. The string with a zero byte needs its explicit length, or it would
  // end at the zero, and its literal is split so that \0 and 1 do not join into the octal escape
  // \01.
  for (const std::string& id : std::initializer_list<std::string>{"../x", "/etc", "s/1", ".", "..", ".s01", "s\t1", "s01\n", std::string("s\0" "1", 3),
                               "sav", "opt", "msg", "un", "sav.commit", "s01.new", "new.new", std::string(51, 'x')}) {
    SCOPED_TRACE(id);
    EXPECT_FALSE(is_acceptable_level_id(id));
  }
}

TEST_F(LevelFileTest, BadFilesEndTheProgramWithTheirMessageAndCode) {
  struct CASE {
    const char* name;
    std::string text;
    std::string message;
    int code;
  };
  // A '[' anywhere makes a line a head, even inside quotes. Key lines are echoed in capitals, but
  // a quoted id keeps its letter case. The id is checked when its line is read, not when its
  // section is stored: the sav case has no head at all. An entrance obeys the same rule.
  const std::vector<CASE> cases = {
      {"unknown head", "[LEVEL]\n[LEVELS]\n", "Nieznane wyrazenie [LEVELS]\n z '[' w linii #2", 123},
      {"head in a value", "[LEVEL]\nNAZWA = \"Maze [2]\"\n",
       "Nieznane wyrazenie NAZWA = \"MAZE [2]\"\n z '[' w linii #2", 123},
      {"unknown key", "[LEVEL]\nPOZIOM = 3\n", "Nieznane przypisanie POZIOM = 3\n w linii #2", 27},
      {"empty quotes", "[LEVEL]\nID = \"\"\n",
       "\nBLAD w wycinaniu z cudzyslowiow w linii #: 2 ID = \"\"\n\n\n", 30},
      {"unknown category", "[LEVEL]\nPRAWDOPODOBIENSTWO POTWORA: \"Rats\" = 5\n",
       "\nNieznana kategoria w linii #2:\nPRAWDOPODOBIENSTWO POTWORA: \"RATS\" = 5\n\n", 45},
      {"id climbing out", "[LEVEL]\nID = \"../../x\"\n", "BLAD: NIEZNANE ID POZIOMU: ../../x", 45},
      {"id of the hero file", "ID = \"sav\"\n", "BLAD: NIEZNANE ID POZIOMU: sav", 45},
      {"id of a temporary", "[LEVEL]\nID = \"s01.new\"\n", "BLAD: NIEZNANE ID POZIOMU: s01.new", 45},
      {"unquoted id", "[LEVEL]\nID = s01\n", "BLAD: NIEZNANE ID POZIOMU: ID = s01\n", 45},
      {"bad entrance", "[LEVEL]\nID = \"s02\"\nWEJSCIE = \"s01/..\"\n",
       "BLAD: NIEZNANE ID POZIOMU: s01/..", 45},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    clear_links_and_records();
    const FatalReport report = load_fails(c.text);
    EXPECT_EQ(report.code, c.code);
    EXPECT_EQ(report.message, c.message);
    EXPECT_TRUE(report.waited);
    EXPECT_EQ(report.stream, FatalStream::err);
    EXPECT_TRUE(level.level_records.empty());
  }
}

TEST_F(LevelFileTest, AMissingFileEndsTheProgramAtOnce) {
  enter_temp_dir();
  testing::internal::CaptureStdout();
  const FatalReport report = expect_fatal([] { load_level_definitions(definitions); });
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nReading file data/levels.def\n");
  EXPECT_EQ(report.code, 28);
  EXPECT_EQ(report.message, "\nERROR: unable to open file data/levels.def.\n\n");
  EXPECT_FALSE(report.waited);
}

}  // namespace
