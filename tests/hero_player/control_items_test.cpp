/*
 * Drives upkeep() of control items placed on small drawn maps and checks what each purpose does to
 * doors, creatures, gas and the message buffer. The fixture helpers put a hero, a mechanism or
 * plain creatures on the shared global level; a test then calls upkeep() by hand, once per
 * simulated turn, and reads the results back. The message buffer is global as well, so pending
 * text is cleared before each step whose exact text is compared.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/globals.h"
#include "core/messages.h"
#include "hero_player/hero.h"
#include "item_family/items.h"
#include "tests/support/world_fixture.h"
#include "world/level.h"

namespace {

// The colour goes in as one raw byte after the space and '@', so colour 7 is the byte 7 and not
// the digit '7'. Tests compare the whole pending buffer with this, so one extra message also fails
// them.
std::string pending_message(int colour, const std::string& text) {
  return std::string(" @") + static_cast<char>(colour) + text;
}

// Records what the ceiling does to it instead of dying for real.
class CrushedCreature : public MONSTER {
 public:
  // The base die() is not called, so a test can still read the flag afterwards.
  bool die() override {
    died = true;
    return true;
  }
  // Keeps each amount in order, which lets a test check both how often and how hard the creature
  // was hit. Hit points stay as they were.
  int32_t take_wounds(int32_t n) override {
    wounds.push_back(n);
    return 0;
  }
  bool died = false;
  std::vector<int32_t> wounds;
};

class ControlItemTest : public WorldTest {
 protected:
  BOHATER* hero_at(int32_t x, int32_t y) {
    auto* hero = new BOHATER;
    hero->set_position(x, y);
    level.creatures.push_back(hero);
    level.hero = hero;
    level.hero_present = true;
    return hero;
  }

  // add_item gets no coordinates, so the position has to be set before the call.
  PRZEDMIOT_STERUJACY* mechanism_at(int32_t x, int32_t y, int32_t purpose) {
    auto* mechanism = new PRZEDMIOT_STERUJACY;
    mechanism->purpose = purpose;
    mechanism->set_position(x, y);
    level.all_items.push_back(mechanism);
    level.add_item(mechanism);
    return mechanism;
  }

  // Returns the concrete type, so a test can read died and wounds without a cast.
  template <typename T>
  T* creature_at(int32_t x, int32_t y, const std::string& name) {
    auto* creature = new T;
    creature->name = name;
    creature->set_position(x, y);
    level.creatures.push_back(creature);
    return creature;
  }
};

// The door at (5, 2) between two floor cells.
TEST_F(ControlItemTest, AutomaticDoorOpensForANeighbourAndClosesWhenLeft) {
  picture({"#########", "#.......#", "#....+..#", "#.......#", "#########"});
  BOHATER* hero = hero_at(1, 2);
  // The closing and opening lines below depend on this: the heavy-item test leaves it out and
  // expects the door to close without a word.
  level.map.set_seen(5, 2);
  PRZEDMIOT_STERUJACY* mechanism = mechanism_at(5, 2, purpose::AUTO_DOOR_OPEN);
  message_buffer.clear_pending_messages();

  mechanism->upkeep();
  EXPECT_TRUE(level.map.is_door_closed(5, 2));
  EXPECT_EQ(message_buffer.pending, "");

  // (4, 3) touches the door at (5, 2) only by a corner, so diagonal neighbours count too.
  hero->set_position(4, 3);
  mechanism->upkeep();
  EXPECT_TRUE(level.map.is_door_open(5, 2));
  EXPECT_EQ(message_buffer.pending, pending_message(7, "The door draws aside."));

  message_buffer.clear_pending_messages();
  mechanism->upkeep();
  EXPECT_EQ(message_buffer.pending, "") << "an open door is not opened again";

  hero->set_position(1, 2);
  mechanism->upkeep();
  EXPECT_TRUE(level.map.is_door_closed(5, 2));
  EXPECT_EQ(message_buffer.pending, pending_message(7, "The door has closed."));
  EXPECT_FALSE(mechanism->destroyed);
}

TEST_F(ControlItemTest, HeavyItemsKeepTheDoorOpenAndDamageBreaksTheMechanism) {
  picture({"#########", "#.......#", "#....'..#", "#.......#", "#########"});
  // Two rows or columns away would still be no neighbour; at (1, 1) the hero cannot be what holds
  // the door open.
  hero_at(1, 1);
  PRZEDMIOT_STERUJACY* mechanism = mechanism_at(5, 2, purpose::AUTO_DOOR_OPEN);
  auto* crate = new ITEM;
  // One gram above the 5000 g limit, the smallest weight that must hold the door.
  crate->base_weight = 5001;
  crate->set_position(5, 2);
  level.all_items.push_back(crate);
  level.add_item(crate);
  message_buffer.clear_pending_messages();

  mechanism->upkeep();
  EXPECT_TRUE(level.map.is_door_open(5, 2)) << "over 5000 g in the doorway";
  EXPECT_EQ(message_buffer.pending, "");

  level.remove_item(crate);
  // Damage comes after the crate is gone, so a single upkeep() has to both close the door and
  // destroy the mechanism.
  ASSERT_TRUE(level.map.damage_terrain(5, 2, 1));  // 10 percent
  mechanism->upkeep();
  EXPECT_TRUE(level.map.is_door_closed(5, 2));
  EXPECT_EQ(message_buffer.pending, "") << "the hero does not see the door";
  EXPECT_TRUE(mechanism->destroyed);
}

TEST_F(ControlItemTest, WeakCeilingCollapsesOnceTheCellIsDamaged) {
  picture({"#########", "#.......#", "#....'..#", "#.......#", "#########"});
  PRZEDMIOT_STERUJACY* mechanism = mechanism_at(5, 2, purpose::WEAK_CORRIDOR_IN_MINES);
  auto* under = creature_at<CrushedCreature>(5, 2, "Miner");
  // (6, 3) is a diagonal neighbour of the weak cell and gets wounds, while the Bat at (7, 2) is
  // two columns away and must stay unhurt.
  auto* beside = creature_at<CrushedCreature>(6, 3, "Rat");
  under->seen_by_hero = true;
  auto* away = creature_at<CrushedCreature>(7, 2, "Bat");
  message_buffer.clear_pending_messages();

  mechanism->upkeep();
  EXPECT_FALSE(mechanism->destroyed) << "undamaged, nothing happens";
  EXPECT_FALSE(under->died);

  ASSERT_TRUE(level.map.damage_terrain(5, 2, 1));
  mechanism->upkeep();
  EXPECT_TRUE(under->died);
  ASSERT_EQ(beside->wounds.size(), 1u);
  // The wound is random, so only its bounds, 50 to 99 inclusive, are checked.
  EXPECT_GE(beside->wounds[0], 50);
  EXPECT_LE(beside->wounds[0], 99);
  EXPECT_FALSE(beside->died);
  EXPECT_TRUE(away->wounds.empty());
  // Only the Miner is marked as seen, and his is the only line expected.
  EXPECT_EQ(message_buffer.pending, pending_message(4, "Miner has been crushed by collapsed ceiling."));
  EXPECT_TRUE(mechanism->destroyed);
  // Cells holding a creature block movement, so only the empty ones fell in.
  EXPECT_EQ(level.map.place_name(4, 1), "Collapsed Ceiling");
  EXPECT_TRUE(level.map.blocks_move(4, 1));
}

TEST_F(ControlItemTest, SmokeGeneratorPuffsNowAndThenForever) {
  PRZEDMIOT_STERUJACY* mechanism = mechanism_at(5, 5, purpose::SMOKE_GENERATOR);
  // Gas is read only after the whole run, so the check does not depend on the turn of any single
  // puff.
  for (int turn = 0; turn < 300; ++turn) mechanism->upkeep();
  EXPECT_GT(level.gas_density_at(5, 5), 0);
  EXPECT_FALSE(mechanism->destroyed);
}

}  // namespace
