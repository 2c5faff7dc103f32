// Creatures on the level: the creature flag of the cells, the cell queries,
// deletion and the per-turn tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/creature_family/creature_fixture.h"

namespace {

using LevelCreatureTest = CreatureTest;

TEST_F(LevelCreatureTest, SetPositionMovesTheCreatureFlag) {
  auto* animal = place<ZWIERZAK>();
  // A true return means the position changed. The fresh animal stood on no cell, so this first
  // call only raises a flag.
  EXPECT_TRUE(animal->set_position(4, 5));
  EXPECT_TRUE(level.map.has_monster(4, 5));
  // Setting the cell it already stands on reports false and must leave the flag raised.
  EXPECT_FALSE(animal->set_position(4, 5));
  EXPECT_TRUE(level.map.has_monster(4, 5));
  EXPECT_TRUE(animal->set_position(6, 5));
  EXPECT_FALSE(level.map.has_monster(4, 5));
  EXPECT_TRUE(level.map.has_monster(6, 5));
  // The pair -1, -1 takes a creature off the map: the flag of the cell it left goes down and both
  // coordinates read -1.
  EXPECT_TRUE(animal->set_position(-1, -1));
  EXPECT_FALSE(level.map.has_monster(6, 5));
  EXPECT_EQ(animal->x, -1);
  EXPECT_EQ(animal->y, -1);
}

TEST_F(LevelCreatureTest, MonsterAtFindsTheFirstCreatureOnAFlaggedCell) {
  auto* first = place<ZWIERZAK>(5, 5);
  // This second creature shares the cell, so the query has two candidates there and must return
  // the one placed earlier.
  place<INTELIGENTNY>(5, 5);
  auto* elsewhere = place<REFLEKTOR>(8, 2);
  EXPECT_EQ(level.monster_at(5, 5), first);
  EXPECT_EQ(level.monster_at(8, 2), elsewhere);
  EXPECT_EQ(level.monster_at(6, 5), nullptr);
  EXPECT_EQ(level.monster_at(-1, -1), nullptr);
  EXPECT_EQ(level.monster_at(40, 5), nullptr);
}

TEST_F(LevelCreatureTest, MonsterAtTrustsTheFlagNotAStoredPosition) {
  // A creature that claims a cell whose flag is clear is not found there.
  auto* animal = place<ZWIERZAK>();
  // Writing the fields directly bypasses set_position, so no flag is raised at (7, 7).
  animal->x = 7;
  animal->y = 7;
  EXPECT_EQ(level.monster_at(7, 7), nullptr);
  // The claim is withdrawn before teardown, as the animal never raised a flag for that cell.
  animal->x = animal->y = -1;
}

TEST_F(LevelCreatureTest, ACellIsFreeWhenItNeitherBlocksNorHoldsACreature) {
  place<ZWIERZAK>(5, 5);
  EXPECT_TRUE(level.is_cell_free(6, 5));
  EXPECT_FALSE(level.is_cell_free(5, 5));
  EXPECT_FALSE(level.is_cell_free(10, 3));  // wall
  EXPECT_FALSE(level.is_cell_free(0, 0));
  EXPECT_FALSE(level.is_cell_free(-1, 4));
}

TEST_F(LevelCreatureTest, DeletingACreatureClearsItsCellAndLeavesItsItemsToTheLevel) {
  auto* carrier = new INTELIGENTNY;
  carrier->set_position(3, 4);
  ITEM* carried = own_item<BRON_RECZNA>();
  carried->wlasciciel = carrier;
  carrier->inventory.push_back(carried);
  carrier->weapon = carried;
  carrier->carried_count = 1;
  // Deleting through the base pointer relies on a virtual destructor. Without one the delete would
  // be undefined behaviour and the creature's own clean-up could not be counted on.
  TOSAVE* as_saved = carrier;
  delete as_saved;
  EXPECT_FALSE(level.map.has_monster(3, 4));
  ASSERT_EQ(level.all_items.size(), 1u);
  EXPECT_EQ(level.all_items.front(), carried);
  EXPECT_EQ(carried->class_name, "BRON_RECZNA");
}

TEST_F(LevelCreatureTest, ClearingTheLevelDeletesEveryClassOfCreatureAndClearsTheirCells) {
  place<MONSTER>(1, 1);
  place<WROGI>(2, 1);
  place<INTELIGENTNY>(3, 1);
  place<MADDOCTOR>(4, 1);
  place<REFLEKTOR>(5, 1);
  place<ROBOT>(6, 1);
  place<ZWIERZAK>(7, 1);
  level.clear_level();
  for (int32_t x = 1; x <= 7; ++x) EXPECT_FALSE(level.map.has_monster(x, 1)) << x;
  EXPECT_TRUE(level.creatures.empty());
}

// Records its upkeep; the first one to tick brings in a newcomer.
std::vector<std::string> ticks;

class TickingAnimal : public ZWIERZAK {
 public:
  explicit TickingAnimal(std::string label, bool summons = false)
      : label_(std::move(label)), summons_(summons) {}
  // This replaces the animal's own upkeep without calling it, so a tick does nothing here but
  // record and summon.
  void upkeep() override {
    ticks.push_back(label_);
    if (summons_) {
      // Cleared before the push, so the summoner brings in one newcomer however often it ticks.
      summons_ = false;
      // The list grows while tick_monsters is walking it, so that loop must not hold on to
      // iterators or an end that a push_back can invalidate.
      level.creatures.push_back(new TickingAnimal("newcomer"));
    }
  }

 private:
  std::string label_;
  bool summons_;
};

TEST_F(LevelCreatureTest, TheCreatureTickRunsEveryUpkeepInListOrderNewcomersIncluded) {
  // The record is a global that outlives each test, so it is emptied before use.
  ticks.clear();
  level.creatures.push_back(new TickingAnimal("first", true));
  level.creatures.push_back(new TickingAnimal("second"));
  level.tick_monsters();
  EXPECT_EQ(ticks, (std::vector<std::string>{"first", "second", "newcomer"}));
}

}  // namespace
