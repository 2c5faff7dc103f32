/*
 * Enters levels and fills them with items and creatures drawn from small, known definitions. The
 * fixture gives level s01 its record, from which enter_level builds the maze, places the hero and
 * populates the cells. The placement functions are also called one by one, to check fatal errors,
 * immobile creatures, clustering and weighted draws. A drawn category number leads to a list of
 * names, and a name to its definition, so a test must keep weights, totals and category members in
 * step.
 */
#include <gtest/gtest.h>

#include "core/globals.h"
#include "core/messages.h"
#include "creature_family/monster.h"
#include "data_defs/definitions.h"
#include "hero_player/hero.h"
#include "hero_player/level_creation.h"
#include "item_family/items.h"
#include "tests/support/seeded_draws.h"
#include "tests/support/world_fixture.h"

namespace {

class LevelCreationTest : public WorldTest {
 protected:
  // Category 1 holds only Rock, 2 only Rat and 3 only Statue, so choosing a category also settles
  // the name. The weight lists pair a category with a running total, and the total field repeats
  // the last of these.
  void SetUp() override {
    WorldTest::SetUp();
    add_item("Incrase Range", 0);
    add_item("Rock", 1);
    add_monster("Rat", 2, 10);
    add_monster("Statue", 3, 0);
    LEVEL_RECORD& record = level.level_records["s01"];
    record.name = "The Upper Maze";
    record.type = "Korvman";
    record.fov = 9;
    record.item_count = 5;
    record.monster_count = 4;
    record.item_weights = {{1, 10}};
    record.item_weight_total = 10;
    record.monster_weights = {{2, 10}};
    record.monster_weight_total = 10;
    level.id = "START";
    hero = new BOHATER;
    level.hero = hero;
    level.creatures.push_back(hero);
  }

  // Category 0 means none: the item is defined but listed under no category, so a weighted draw
  // cannot pick it. "Incrase Range" is added this way, and its single copy on a new level must
  // come from elsewhere than the five weighted items.
  void add_item(const std::string& name, int32_t category) {
    auto* item = new SMIEC;
    item->name = name;
    definitions.item_definitions.push_back(item);
    if (category) definitions.category_members[category].push_back(name);
  }
  // Speed 0 makes an immobile creature, which is how Statue differs from Rat.
  void add_monster(const std::string& name, int32_t category, int32_t speed) {
    auto* creature = new ZWIERZAK;
    creature->name = name;
    creature->speed.value = creature->speed.maximum = speed;
    definitions.monster_definitions.push_back(creature);
    definitions.category_members[category].push_back(name);
  }
  int count_items(const std::string& name) const {
    int n = 0;
    for (TOSAVE* object : level.items) n += static_cast<ITEM*>(object)->name == name;
    return n;
  }

  BOHATER* hero = nullptr;
};

TEST_F(LevelCreationTest, ANewLevelIsAPopulatedMaze) {
  level.turn = 100;
  enter_level(level, "s01");
  EXPECT_EQ(level.id, "s01");
  EXPECT_EQ(hero->level_id, "s01");
  EXPECT_EQ(hero->sight.value, 9);
  EXPECT_EQ(hero->x, 2);
  EXPECT_EQ(hero->y, 2);
  EXPECT_EQ(level.map.cells[0][0].terrain, "Border");
  EXPECT_EQ(count_items("Incrase Range"), 1);
  EXPECT_EQ(count_items("Rock"), 5);
  int rats = 0;
  for (TOSAVE* object : level.creatures) {
    auto* creature = static_cast<MONSTER*>(object);
    if (creature == hero) continue;
    ++rats;
    EXPECT_EQ(creature->name, "Rat");
    // The hero starts at (2, 2), so requiring both coordinates above 3 means that no rat begins on
    // a cell next to him.
    EXPECT_GT(creature->x, 3);
    EXPECT_GT(creature->y, 3);
  }
  // The record's monster_count of 4 is checked as an upper limit only, while the five rocks above
  // are exact.
  EXPECT_LE(rats, 4);
  // The first character of a history line is its colour byte, so it is cut off before comparing.
  EXPECT_EQ(message_buffer.history.back().substr(1), "Please wait. Creating level...");
}

TEST_F(LevelCreationTest, TheNewMazeStartsFromCleanCells) {
  level.map.add_blast(20, 12, 5);
  level.map.add_ai_marks(7, 7, 0x40);
  level.map.set_lit(8, 8);
  level.map.cells[9][9].liczba_gazow = 2;  // left by clouds already deleted
  enter_level(level, "s01");
  EXPECT_EQ(level.map.get_blast(20, 12), 0);
  EXPECT_EQ(level.map.get_ai_marks(7, 7), 0);
  EXPECT_FALSE(level.map.is_lit(8, 8));
  EXPECT_EQ(level.map.get_gas_count(9, 9), 0);
}

// Indexing with "s09" creates its record, so the id is known and only the type fails, with code
// 49. "nowhere" has no record at all and gives code 45 for items and monsters alike.
TEST_F(LevelCreationTest, UnknownTypesAndIdsEndTheProgram) {
  level.level_records["s09"].type = "Cave";
  const FatalReport type = expect_fatal([&] { enter_level(level, "s09"); });
  EXPECT_EQ(type.code, 49);
  EXPECT_EQ(type.message, "BLAD: NIEZNANY TYP POZIOMU: Cave");
  EXPECT_FALSE(type.waited);

  const FatalReport id = expect_fatal([&] { place_level_items(level, "nowhere"); });
  EXPECT_EQ(id.code, 45);
  EXPECT_EQ(id.message, "BLAD: NIEZNANE ID POZIOMU: nowhere");
  EXPECT_FALSE(id.waited);
  EXPECT_EQ(expect_fatal([&] { place_level_monsters(level, "nowhere"); }).code, 45);
}

TEST_F(LevelCreationTest, RespawningBringsNoImmobileCreature) {
  LEVEL_RECORD& record = level.level_records["s01"];
  // Only Statue can now be drawn, so the empty cell after the first call is due to the last
  // argument and not to luck.
  record.monster_weights = {{3, 10}};
  place_level_monster(level, "s01", 10, 10, false);
  EXPECT_EQ(level.monster_at(10, 10), nullptr);
  place_level_monster(level, "s01", 10, 10, true);  // the first population does
  ASSERT_NE(level.monster_at(10, 10), nullptr);
  EXPECT_EQ(level.monster_at(10, 10)->name, "Statue");
}

TEST_F(LevelCreationTest, ClusteredItemsComeInGroupsAroundAWanderingPosition) {
  LEVEL_RECORD& record = level.level_records["s01"];
  record.item_count = 3;
  record.item_clustering = 2;
  // The draws as the placement makes them, on the walled floor: the count's
  // sign, the group size, the first free cell, then for each item its
  // category and its name; each member steps by -2 to +1 in x, then in y.
  const auto inside = [](POINT p) { return p.x >= 1 && p.x <= 38 && p.y >= 1 && p.y <= 22; };
  const auto step = [] { return random_below(4) - 2; };
  POINT first{}, blocked{}, second{};
  // Looks for a seed whose draws meet the conditions below. The lambda must make the same draws in
  // the same order as the placement code, so one draw added, dropped or moved there puts the
  // expected cells out of step.
  seed_where([&] {
    coin_flip();
    if (random_below(4) + 1 > 3 || random_below(4) + 1 != 2) return false;
    first = {random_below(40), random_below(24)};
    // The values of these two draws do not matter, but they must be used up: 10 is the record's
    // weight total and 1 the number of names in category 1. The blocked member makes no item, so
    // no such pair follows its steps.
    random_below(10);
    random_below(1);
    blocked.x = first.x + step();
    blocked.y = first.y + step();
    second.x = blocked.x + step();
    second.y = blocked.y + step();
    // The walled floor has a wall at (10, 3). The three cells must avoid it and differ from each
    // other, or an item would be refused for a reason other than the wall placed on purpose.
    const POINT wall{10, 3};
    return inside(first) && inside(blocked) && inside(second) && !(first == wall) && !(blocked == wall) &&
           !(second == wall) && !(blocked == first) && !(second == first) && !(second == blocked);
  });
  // The first member of the group lands on a wall: no item there, but the
  // second member still steps on from it.
  level.map.cells[blocked.x][blocked.y] = find_terrain_definition("Wall");
  // For example, from (12, 8) steps of -2 and +1 give a blocked cell at (10, 9), and steps of +1
  // and +1 from there put the second item at (11, 10).
  place_level_items(level, "s01");
  std::vector<POINT> made;
  for (TOSAVE* object : level.items) made.push_back({static_cast<ITEM*>(object)->x, static_cast<ITEM*>(object)->y});
  EXPECT_EQ(made, (std::vector<POINT>{first, second}));
}

TEST_F(LevelCreationTest, CategoriesAreDrawnByTheirRunningTotals) {
  add_item("Can", 4);
  add_item("Crate", 5);
  LEVEL_RECORD& record = level.level_records["s01"];
  // The second numbers are running totals, not weights: a draw of 25 passes 10 and stops at 40,
  // which gives Can. Over 300 draws about 30 Rocks, 90 Cans and 180 Crates are expected, far
  // enough apart for the order to hold.
  record.item_weights = {{1, 10}, {4, 40}, {5, 100}};
  record.item_weight_total = 100;
  std::map<std::string, int> made;
  for (int i = 0; i < 300; ++i) {
    create_random_level_item(level, "s01", 5, 5);
  }
  for (TOSAVE* object : level.items) ++made[static_cast<ITEM*>(object)->name];
  EXPECT_EQ(made.size(), 3u);
  // Weights 10, 30 and 60 out of 100.
  EXPECT_LT(made["Rock"], made["Can"]);
  EXPECT_LT(made["Can"], made["Crate"]);

  // The total is still 100 here, so the function has to cope with a draw that matches no entry.
  record.item_weights.clear();  // nothing to draw: nothing made
  const size_t before = level.items.size();
  create_random_level_item(level, "s01", 5, 5);
  EXPECT_EQ(level.items.size(), before);
}

}  // namespace
