// Texts of the data that a saved game keeps: each is read at the longest
// length a save file holds, and one byte more ends the start at its line,
// before a game could be saved that no later start could read.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <functional>
#include <string>

#include "creature_family/monster.h"
#include "data_defs/definitions.h"
#include "data_defs/item_file.h"
#include "data_defs/level_file.h"
#include "data_defs/monster_file.h"
#include "data_defs/name_lists.h"
#include "data_defs/terrain_file.h"
#include "item_family/items.h"
#include "tests/data_defs/definition_files.h"
#include "world/level.h"

namespace {

class SavedTextsTest : public DefinitionFilesTest {
 protected:
  void TearDown() override {
    level.level_records.clear();
    DefinitionFilesTest::TearDown();
  }
};

std::string quoted(size_t length) {
  std::string text(length + 2, 'x');
  text.front() = text.back() = '"';
  return text;
}

const ITEM& last_item() { return *definitions.item_definitions.back(); }

TEST_F(SavedTextsTest, ATextASaveKeepsIsReadUpToTheLimitAndRefusedOneByteOver) {
  const size_t armour_letters = PANCERZ().action_letters.size();
  struct CASE {
    const char* name;
    const char* path;
    std::function<std::string(size_t)> text;  // the file with a text of n bytes
    std::function<bool(DEFINITIONS&)> reader;
    size_t longest;                            // the longest n read
    std::function<size_t()> kept;              // the length of the text as stored
    std::function<int(size_t)> line;           // where the text of n bytes stands
  };
  const auto on_line = [](int number) { return [number](size_t) { return number; }; };
  const CASE cases[] = {
      {"an item's name", "data/items.def",
       [](size_t n) { return "[SMIEC]\nNAZWA = " + quoted(n) + "\n"; }, load_item_definitions, 999,
       [] { return last_item().name.size(); }, on_line(2)},
      // " Corpse" is part of the name a save keeps.
      {"a corpse's name", "data/items.def",
       [](size_t n) { return "[CIALO]\nNAZWA = " + quoted(n) + "\n"; }, load_item_definitions, 992,
       [] { return last_item().name.size() - 7; }, on_line(2)},
      {"a CPU's program", "data/items.def",
       [](size_t n) { return "[PROCESOR]\nNAZWA = \"Brain\"\n\n\nPROGRAM = " + quoted(n) + "\n"; },
       load_item_definitions, 999,
       [] { return as_procesor(definitions.item_definitions.back())->program.size(); }, on_line(5)},
      // Each energy line adds an action letter, and the letters are saved.
      {"an item's action letters", "data/items.def",
       [](size_t n) {
         std::string text = "[PANCERZ]\n";
         for (size_t i = 0; i < n; ++i) text += "ARM ENERGY = 1\n";
         return text;
       },
       load_item_definitions, 999 - armour_letters,
       [armour_letters] { return last_item().action_letters.size() - armour_letters; },
       [](size_t n) { return static_cast<int>(n) + 1; }},
      {"a creature's name", "data/monsters.def",
       [](size_t n) { return "[ZWIERZAK]\n# a rat\nNAZWA = " + quoted(n) + "\n"; }, load_monster_definitions,
       999, [] { return definitions.monster_definitions.back()->name.size(); }, on_line(3)},
      {"a terrain's name", "data/terrains.def",
       [](size_t n) { return "[TEREN]\nNAZWA = " + quoted(n) + "\n"; }, load_terrain_definitions, 999,
       [] { return definitions.terrain_definitions.back()->terrain.size(); }, on_line(2)},
      {"what a terrain becomes", "data/terrains.def",
       [](size_t n) { return "[TEREN]\nNAZWA = \"Wall\"\nZNISZCZONY = " + quoted(n) + "\n"; },
       load_terrain_definitions, 999,
       [] { return definitions.terrain_definitions.back()->destroyed_into.size(); }, on_line(3)},
      // The stairs down to the level carry its name.
      {"a level's name", "data/levels.def",
       [](size_t n) { return "[LEVEL]\nID = \"s01\"\nNAZWA = " + quoted(n) + "\n[END OF LEVELS]\n"; },
       load_level_definitions, 999, [] { return level.level_records.at("s01").name.size(); }, on_line(3)},
      // The table of unidentified names travels with the hero.
      {"an appearance", "data/pills.lst", [](size_t n) { return "\"Red\" = 4\n" + quoted(n) + " = 2\n"; },
       load_pill_appearances, 999,
       [] {
         size_t longest = 0;
         for (const auto& [name, colour] : definitions.pill_appearances) longest = std::max(longest, name.size());
         return longest;
       },
       on_line(2)},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    definitions.clear();
    read_file(c.path, c.text(c.longest), [&c] { c.reader(definitions); });
    EXPECT_EQ(c.kept(), c.longest);

    definitions.clear();
    testing::internal::CaptureStdout();
    const FatalReport report = read_file_fails(c.path, c.text(c.longest + 1), [&c] { c.reader(definitions); });
    testing::internal::GetCapturedStdout();
    EXPECT_EQ(report.code, 221);
    EXPECT_EQ(report.message, "BLAD: Tekst dluzszy niz 999 znakow w linii #" + std::to_string(c.line(c.longest + 1)));
    EXPECT_TRUE(report.waited);
    EXPECT_EQ(report.stream, FatalStream::err);
  }
}

}  // namespace
