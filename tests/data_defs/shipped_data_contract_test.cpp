// What the game needs of the data it ships with: every file of data/ read
// through the loader, as start-up reads them, and the names and properties
// the bomb game relies on checked one by one.
#include <gtest/gtest.h>

#include <list>
#include <map>
#include <set>
#include <string>

#include "creature_family/monster.h"
#include "data_defs/definitions.h"
#include "item_family/items.h"
#include "tests/support/world_fixture.h"
#include "world/level.h"
#include "world/map.h"

namespace {

using LINKS = std::map<std::string, std::list<std::string>>;

class ShippedDataContractTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    loaded = load_shipped_definitions(console);
  }

  static size_t count_of(const std::string& text, const std::string& part) {
    size_t count = 0;
    for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) {
      ++count;
    }
    return count;
  }

  static const std::vector<std::string>& members(int32_t category) {
    static const std::vector<std::string> none;
    const auto found = definitions.category_members.find(category);
    return found == definitions.category_members.end() ? none : found->second;
  }

  bool loaded = false;
  std::string console;
};

TEST_F(ShippedDataContractTest, EveryFileLoadsAndLeavesNothingOnTheLevel) {
  EXPECT_TRUE(loaded);
  EXPECT_EQ(count_of(console, "\nReading file data/"), 11u);
  EXPECT_EQ(count_of(console, "  -- Done. "), 9u);
  EXPECT_EQ(console.find("\nReading file data/keyboard.def\n"), 0u);
  EXPECT_NE(console.find("\nReading file data/un_pills.lst\n"), std::string::npos);
  // Prototypes and the items they carry never lie on the level.
  EXPECT_TRUE(level.items.empty());
  EXPECT_TRUE(level.all_items.empty());
  EXPECT_TRUE(level.creatures.empty());
}

TEST_F(ShippedDataContractTest, TheHeroIsAnIntelligentCreatureShownAsAYellowAt) {
  const MONSTER* hero = find_monster_definition("Player Combat");
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->class_name, "INTELIGENTNY");
  EXPECT_EQ(hero->glyph, '@');
  EXPECT_EQ(hero->colour, 14);
}

TEST_F(ShippedDataContractTest, TheBombsAndTheRangeJunkExist) {
  ITEM* small = find_item_definition("Small Bomb");
  ASSERT_NE(small, nullptr);
  EXPECT_EQ(small->class_name, "GRANAT");
  EXPECT_EQ(small->properties, property::EXPLOSIVE);
  EXPECT_GT(static_cast<GRANAT*>(small)->dly, 0);  // a bomb without a fuse goes off at once

  ITEM* big = find_item_definition("Big Bomb");
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->class_name, "GRANAT");

  const ITEM* range = find_item_definition("Incrase Range");
  ASSERT_NE(range, nullptr);
  EXPECT_EQ(range->class_name, "SMIEC");
  // The blast that breaks the weak wall above it must destroy it too.
  EXPECT_EQ(range->hit_points, 1);
}

TEST_F(ShippedDataContractTest, TheMazeTerrainsExist) {
  for (const char* name : {"Floor", "Wall", "Border", "Stairs (down)"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(find_terrain_definition(name).hp, -1);  // indestructible
  }
  const CELL& weak = find_terrain_definition("Weak Wall");
  EXPECT_GT(weak.hp, 0);
  EXPECT_EQ(weak.destroyed_into, "Floor");
}

TEST_F(ShippedDataContractTest, ThreeMazesLeadOneIntoTheNext) {
  for (const char* id : {"s01", "s02", "s03"}) {
    SCOPED_TRACE(id);
    ASSERT_EQ(level.level_records.count(id), 1u);
    const LEVEL_RECORD& record = level.level_records.at(id);
    EXPECT_EQ(record.type, "Korvman");
    EXPECT_NE(record.name, "");  // the stairs show "Way to: " and this name
    EXPECT_GT(record.monster_weight_total, 0);
  }
  EXPECT_EQ(level.exits, (LINKS{{"s01", {"s02"}}, {"s02", {"s03"}}}));
  EXPECT_EQ(level.entrances, (LINKS{{"s02", {"s01"}}, {"s03", {"s02"}}}));

  // Each maze holds more enemies than the one before; the last one sends no
  // new ones, so it stays won once cleared.
  const auto& records = level.level_records;
  EXPECT_LT(records.at("s01").monster_count, records.at("s02").monster_count);
  EXPECT_LT(records.at("s02").monster_count, records.at("s03").monster_count);
  EXPECT_EQ(records.at("s03").max_monsters, 0);
}

TEST_F(ShippedDataContractTest, EveryCategoryALevelDrawsFromHasMembers) {
  for (const auto& [id, record] : level.level_records) {
    SCOPED_TRACE(id);
    for (const auto& [category, total] : record.monster_weights) {
      SCOPED_TRACE(category);
      ASSERT_FALSE(members(category).empty());
      for (const std::string& name : members(category)) {
        EXPECT_NE(find_monster_definition(name), nullptr) << name;
      }
    }
    for (const auto& [category, total] : record.item_weights) {
      SCOPED_TRACE(category);
      ASSERT_FALSE(members(category).empty());
      for (const std::string& name : members(category)) {
        EXPECT_NE(find_item_definition(name), nullptr) << name;
      }
    }
  }
}

// Guns, their rounds, a grenade and a pill of every purpose exist for the
// engine's levels, but the mazes never draw them.
TEST_F(ShippedDataContractTest, FirearmsGrenadesAndPillsStayOutOfTheMazes) {
  std::set<int32_t> drawn;
  for (const auto& [id, record] : level.level_records) {
    for (const auto& [category, total] : record.item_weights) drawn.insert(category);
  }
  const auto kept_out = [&](const ITEM* item) { return drawn.count(item->category) == 0; };

  bool gun_with_rounds = false;
  bool throwable_grenade = false;
  std::set<int32_t> pill_purposes;
  for (ITEM* item : definitions.item_definitions) {
    SCOPED_TRACE(item->name);
    if (const BRON_STRZELAJACA* gun = as_bron_strzelajaca(item)) {
      EXPECT_TRUE(kept_out(gun));
      EXPECT_GT(gun->magazine_capacity, 0);
      EXPECT_NE(gun->fire_modes & gun->fire_mode, 0);
      for (const std::string& name : members(gun->magazine_category)) {
        const AMUNICJA* rounds = as_amunicja(find_item_definition(name));
        ASSERT_NE(rounds, nullptr) << name;
        EXPECT_TRUE(kept_out(rounds));
        // Rounds without the NORMAL bit would never wound.
        if (rounds->ammo_type == gun->ammo_type && (rounds->properties & property::NORMAL) != 0) {
          gun_with_rounds = true;
        }
      }
    } else if (const GRANAT* grenade = as_granat(item)) {
      EXPECT_TRUE(kept_out(grenade));
      // A grenade, not the hero's bomb: unknown until he has seen one go off.
      throwable_grenade |= definitions.unidentified_names.count(grenade->name) == 1 &&
                           can_throw(grenade) && can_activate(grenade) && grenade->dly > 0;
    } else if (const PIGULKA* pill = as_pigulka(item)) {
      EXPECT_TRUE(kept_out(pill));
      EXPECT_GE(pill->pwr, 2);  // a weaker pill has no strength at all
      EXPECT_EQ(definitions.unidentified_names.count(pill->name), 1u);
      pill_purposes.insert(pill->purpose);
    }
  }
  EXPECT_TRUE(gun_with_rounds);
  EXPECT_TRUE(throwable_grenade);
  EXPECT_EQ(pill_purposes, (std::set<int32_t>{100, 101, 102, 103, 104, 105, 150, 151, 152, 153}));
}

TEST_F(ShippedDataContractTest, SomeMazeAnimalExplodesWhenItDies) {
  bool found = false;
  for (const auto& [id, record] : level.level_records) {
    for (const auto& [category, total] : record.monster_weights) {
      for (const std::string& name : members(category)) {
        const MONSTER* animal = find_monster_definition(name);
        if (animal && animal->class_name == "ZWIERZAK" &&
            (animal->features & creature_feature::EXPLODE) != 0) {
          found = true;
        }
      }
    }
  }
  EXPECT_TRUE(found);
}

TEST_F(ShippedDataContractTest, TheSpecialLevelsFindWhatTheyNameAndNoMazeDrawsIt) {
  // The space ship tells its rooms apart by what blocks movement, the caves
  // by what blocks sight.
  const CELL& floor = find_terrain_definition("Floor");
  EXPECT_FALSE(floor.blocks_move || floor.blocks_sight);
  EXPECT_TRUE(find_terrain_definition("SpaceShip Wall").blocks_move);
  EXPECT_TRUE(find_terrain_definition("Stone Wall").blocks_sight);
  EXPECT_FALSE(find_terrain_definition("Stairs (up)").blocks_move);
  // Nobody is placed out in space.
  EXPECT_TRUE(find_terrain_definition("Space").blocks_move);

  // The city tells rooms from corridors by its walls; the mines' corridors
  // and the bunker's hall are walked on.
  EXPECT_TRUE(find_terrain_definition("Plastic Wall").blocks_move);
  for (const char* name : {"Cantilever", "White Floor", "Corridor"}) {
    EXPECT_FALSE(find_terrain_definition(name).blocks_move) << name;
  }
  find_terrain_definition("Collapsed Ceiling");

  const std::set<std::string> special_items = {"Door Opener", "Weak Corridor in Mines", "Smoke Generator"};
  const std::set<std::string> special_creatures = {"Genotroid", "Bunker Gun", "Searchlight", "Mad Doctor"};
  for (const std::string& name : special_items) {
    const ITEM* item = find_item_definition(name);
    ASSERT_NE(item, nullptr) << name;
    EXPECT_EQ(item->class_name, "PRZEDMIOT_STERUJACY") << name;
  }
  for (const std::string& name : special_creatures) EXPECT_NE(find_monster_definition(name), nullptr) << name;
  for (const auto& [category, names] : definitions.category_members) {
    for (const std::string& name : names) {
      EXPECT_EQ(special_items.count(name) + special_creatures.count(name), 0u) << name;
    }
  }
}

}  // namespace
