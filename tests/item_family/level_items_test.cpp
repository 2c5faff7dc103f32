// The level's item list: laying items down and taking them off keeps the
// cells' item counts, the cell query, the per-turn pass and the weights the
// map asks for.
#include <gtest/gtest.h>

#include <list>
#include <string>
#include <vector>

#include "tests/item_family/item_fixture.h"

namespace {

using LevelItemsTest = ItemTest;

// The null added last must change nothing: the list keeps the two items in laying order and the
// cell's count stays at 2.
TEST_F(LevelItemsTest, AddItemAppendsAndCountsTheCell) {
  auto* first = own<SMIEC>(5, 7);
  auto* second = own<GRANAT>(5, 7);
  level.add_item(first);
  level.add_item(second);
  level.add_item(nullptr);
  EXPECT_EQ(level.items, (OBJECT_LIST{first, second}));
  EXPECT_TRUE(first->on_level);
  EXPECT_TRUE(second->on_level);
  EXPECT_EQ(item_count(5, 7), 2);
}

TEST_F(LevelItemsTest, RemoveItemTakesEveryEntryAndLowersTheCellOnce) {
  auto* bomb = lay<GRANAT>(5, 7);
  auto* junk = lay<SMIEC>(5, 7);
  level.items.push_back(bomb);  // a second entry of the same item
  // The list holds bomb, junk, bomb here, but the direct push_back raised no count, so the cell
  // still stands at 2. Both bomb entries must go while the count drops by one, to 1.
  level.remove_item(bomb);
  EXPECT_EQ(level.items, (OBJECT_LIST{junk}));
  EXPECT_FALSE(bomb->on_level);
  EXPECT_EQ(item_count(5, 7), 1);
  EXPECT_EQ(level.all_items.size(), 2u) << "the level still owns it";
}

TEST_F(LevelItemsTest, RemovingAnItemOffTheLevelChangesNoCount) {
  lay<SMIEC>(5, 7);
  auto* carried = own<GRANAT>(5, 7);
  // The carried grenade has the same coordinates as the junk on the floor. A count lowered by
  // position alone would fall to 0 here.
  level.remove_item(carried);
  level.remove_item(nullptr);
  EXPECT_EQ(item_count(5, 7), 1);
  EXPECT_FALSE(carried->on_level);
}

TEST_F(LevelItemsTest, RemovingTwiceLowersTheCountOnce) {
  lay<SMIEC>(5, 7);
  auto* bomb = lay<GRANAT>(5, 7);
  level.remove_item(bomb);
  // The count goes 2, 1, 1: the second call finds the item already off the level.
  level.remove_item(bomb);
  EXPECT_EQ(item_count(5, 7), 1);
}

TEST_F(LevelItemsTest, RemoveLastItemTakesTheNewestEntry) {
  auto* older = lay<SMIEC>(5, 7);
  auto* newest = lay<GRANAT>(6, 7);
  level.remove_last_item();
  EXPECT_EQ(level.items, (OBJECT_LIST{older}));
  EXPECT_FALSE(newest->on_level);
  EXPECT_EQ(item_count(6, 7), 0);
  EXPECT_EQ(item_count(5, 7), 1);
  level.remove_last_item();
  level.remove_last_item();  // empty: nothing happens
  EXPECT_TRUE(level.items.empty());
  EXPECT_EQ(item_count(5, 7), 0);
}

TEST_F(LevelItemsTest, CloneTakenOffAgainLeavesTheCellAsItWas) {
  auto* leg = lay<NOGA_ROBOTA>(5, 7);
  // The clone lands on the leg's own cell at the end of the list, so remove_last_item takes the
  // clone and leaves the leg. Both stay in all_items, which is why its size is still 2.
  leg->duplikuj();
  ASSERT_EQ(item_count(5, 7), 2);
  level.remove_last_item();
  EXPECT_EQ(item_count(5, 7), 1);
  EXPECT_EQ(level.items, (OBJECT_LIST{leg}));
  EXPECT_EQ(level.all_items.size(), 2u);
}

TEST_F(LevelItemsTest, ItemsAtListsTheCellsItemsInListOrderWithoutMechanisms) {
  auto* junk = lay<SMIEC>(5, 7);
  lay<GRANAT>(6, 7);
  lay<PRZEDMIOT_STERUJACY>(5, 7);
  auto* pill = lay<PIGULKA>(5, 7);
  own<BATERIA>(5, 7);  // carried, not on the list

  std::list<ITEM*> found;
  found.push_back(pill);  // the query appends
  level.items_at(found, 5, 7);
  // The leading pill is the one put in beforehand. After it come the junk and the pill lying at
  // (5, 7); the grenade lies on another cell, the mechanism is left out, and the battery is on no
  // list.
  EXPECT_EQ(found, (std::list<ITEM*>{pill, junk, pill}));

  std::list<ITEM*> none;
  level.items_at(none, 8, 8);
  // Cells off the map give an empty answer, both below zero and at column 40, one past the last.
  level.items_at(none, -1, -1);
  level.items_at(none, 40, 0);
  EXPECT_TRUE(none.empty());
}

// Records its turn; the first one to run lays a new item, which must have
// its turn in the same pass.
class RecordingItem : public ITEM {
 public:
  explicit RecordingItem(std::vector<std::string>& log, bool spawns = false)
      : log_(log), spawns_(spawns) {}
  void upkeep() override {
    log_.push_back(name);
    if (!spawns_) return;
    // Cleared before the new item is made, so this item spawns once. The new one is built with
    // spawns false, so the pass comes to an end.
    spawns_ = false;
    auto* late = new RecordingItem(log_);
    late->set_name("late");
    level.all_items.push_back(late);
  }

 private:
  std::vector<std::string>& log_;
  bool spawns_;
};

TEST_F(LevelItemsTest, TickItemsRunsEveryItemsHookInAllItemsOrder) {
  std::vector<std::string> log;
  for (const char* name : {"first", "carried", "second"}) {
    auto* item = new RecordingItem(log, std::string(name) == "first");
    item->set_name(name);
    level.all_items.push_back(item);
  }
  // None of these items is on level.items, so the pass must walk all_items, and it must cope with
  // that list growing under it.
  level.tick_items();
  EXPECT_EQ(log, (std::vector<std::string>{"first", "carried", "second", "late"}));
}

TEST_F(LevelItemsTest, MapAsksForTheWeightsOfTheItemsOnACell) {
  ASSERT_NE(map_services.item_weights_at, nullptr);
  auto* bomb = lay<GRANAT>(5, 7);
  auto* junk = lay<SMIEC>(5, 7);
  junk->base_weight = 30;
  lay<PRZEDMIOT_STERUJACY>(5, 7)->base_weight = 9000;
  lay<SMIEC>(6, 7);
  // The grenade's 400 is the weight it came with, the junk's 30 was set above, and the mechanism's
  // 9000 is left out. The order is that of the list.
  EXPECT_EQ(map_services.item_weights_at(5, 7), (std::vector<int32_t>{400, 30}));
  bomb->base_weight = 5000;
  EXPECT_EQ(map_services.item_weights_at(5, 7), (std::vector<int32_t>{5000, 30}));
  EXPECT_TRUE(map_services.item_weights_at(9, 9).empty());
}

TEST_F(LevelItemsTest, AHeavyPileKeepsADoorOpen) {
  level.map.cells[5][7] = test_terrain("Door (opened)");
  auto* bomb = lay<GRANAT>(5, 7);
  bomb->base_weight = 5001;
  // The limit is 5000: a pile of 5001 blocks the door and one of exactly 5000 lets it close. The
  // refused call must leave the door open for the second try.
  EXPECT_FALSE(level.map.close_door_at(5, 7));
  bomb->base_weight = 5000;
  EXPECT_TRUE(level.map.close_door_at(5, 7));
}

TEST_F(LevelItemsTest, ClearingTheLevelGivesEveryCellItsCountBack) {
  lay<GRANAT>(5, 7);
  lay<SMIEC>(5, 7)->duplikuj();
  own<BATERIA>(6, 6);
  // Grenade, junk and the junk's clone make 3. The battery is carried, so cell (6, 6) was never
  // raised and must not fall below 0 when the level is cleared.
  ASSERT_EQ(item_count(5, 7), 3);
  level.clear_level();
  EXPECT_EQ(item_count(5, 7), 0);
  EXPECT_EQ(item_count(6, 6), 0);
  EXPECT_TRUE(level.items.empty());
  EXPECT_TRUE(level.all_items.empty());
}

}  // namespace
