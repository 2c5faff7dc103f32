/*
 * Pins the numbers and class names that the global level, its map and its cells got when they were
 * constructed. Constructing another numbered global earlier would shift them.
 */
#include <gtest/gtest.h>

#include "world/level.h"

namespace {

// The level is the first global object that draws unique numbers: its own
// root takes 101, the map's 102, then the cells in column order.
TEST(Globals, TheLevelDrawsTheFirstUniqueNumbers) {
  EXPECT_EQ(level.UniqueNumber, 6u);
  EXPECT_EQ(level.map.UniqueNumber, 7u);
  EXPECT_EQ(level.class_name, "LEVEL");
  EXPECT_EQ(level.map.class_name, "MAP");
  EXPECT_EQ(level.map.cells[0][0].UniqueNumber, 103u);
  EXPECT_EQ(level.map.cells[0][23].UniqueNumber, 126u);
  // Columns hold 24 cells, so the last one is 103 + 39 x 24 + 23 = 1062.
  EXPECT_EQ(level.map.cells[39][23].UniqueNumber, 1062u);
}

}  // namespace

#include "core/engine_hooks.h"
#include "core/globals.h"
#include "core/messages.h"
#include "data_defs/definitions.h"
#include "hero_player/hero.h"
#include "hero_player/services.h"
#include "item_family/items.h"
#include "tests/support/world_fixture.h"

namespace {

class ServicesTest : public WorldTest {};

TEST_F(ServicesTest, StartUpWiresTheRegistryAndTheHero) {
  definitions.unidentified_names["Red Pill"] = {"Small Pill", 12};
  definitions.starting_item_categories["Player Combat"] = {3, 1};
  register_game_services();
  EXPECT_EQ(item_services.unidentified_colour("Red Pill"), 12);
  // An unknown item name gives no value, while an unknown category below gives an empty list.
  EXPECT_EQ(item_services.unidentified_colour("Rock"), std::nullopt);
  EXPECT_EQ(creature_services.starting_item_categories("Player Combat"), (std::list<int32_t>{3, 1}));
  EXPECT_TRUE(creature_services.starting_item_categories("Rat").empty());
  EXPECT_EQ(&lookup_terrain("Floor"), definitions.terrain_definitions.front());

  // The hook has to cope with a null level.hero.
  EXPECT_FALSE(engine_hooks.hero_is_dead());  // no hero yet
  auto* hero = new BOHATER;
  level.hero = hero;
  level.creatures.push_back(hero);
  message_buffer.add_message("Alive.", 7);
  hero->dead = true;
  message_buffer.add_message("Dead.", 7);
  message_buffer.add_message("Silence.", 7);
  // The first message after the death still gets through and the next is dropped, which leaves
  // "Alive." and "Dead.".
  EXPECT_EQ(message_buffer.history.size(), 2u);
}

}  // namespace
