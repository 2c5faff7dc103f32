/*
 * Destroys junk items and watches the hero's bomb range, which grows by one for each item, whether
 * it is destroyed directly or broken by damage. The fixture puts the hero and the junk into the
 * level's lists as the game expects them, since the gain goes to the hero registered in the level.
 * A last test runs the upkeep of a carried corpse, which ages and moves with its carrier.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/globals.h"
#include "core/messages.h"
#include "hero_player/hero.h"
#include "item_family/items.h"
#include "tests/support/world_fixture.h"
#include "world/level.h"

namespace {

// Builds the exact pending text: a space, an @, the colour as one raw byte, then the words. Colour
// 11 becomes the single byte of value 11, not the digits "11".
std::string pending_message(int colour, const std::string& text) {
  return std::string(" @") + static_cast<char>(colour) + text;
}

class JunkRangeTest : public WorldTest {
 protected:
  BOHATER* hero_at(int32_t x, int32_t y) {
    auto* hero = new BOHATER;
    hero->set_position(x, y);
    level.creatures.push_back(hero);
    level.hero = hero;
    level.hero_present = true;
    return hero;
  }

  SMIEC* junk_at(int32_t x, int32_t y) {
    auto* junk = new SMIEC;
    junk->set_position(x, y);
    level.all_items.push_back(junk);
    level.add_item(junk);
    return junk;
  }
};

TEST_F(JunkRangeTest, DestroyedJunkWidensTheHerosBombRange) {
  BOHATER* hero = hero_at(2, 2);
  hero->bomb_range = 1;
  SMIEC* first = junk_at(5, 5);
  SMIEC* second = junk_at(6, 5);
  // The buffer is compared whole below, so anything queued earlier would break the match.
  message_buffer.clear_pending_messages();

  first->destroy();
  EXPECT_EQ(hero->bomb_range, 2);
  EXPECT_EQ(message_buffer.pending, pending_message(11, "Your bomb power incrased!"));
  EXPECT_TRUE(first->destroyed);
  EXPECT_EQ(level.map.get_item_count(5, 5), 0);

  second->destroy();
  EXPECT_EQ(hero->bomb_range, 3);

  // Destroying only marks the object and takes it off the map; it is still allocated here, so a
  // second call is possible and must not raise the range to 4.
  first->destroy();
  EXPECT_EQ(hero->bomb_range, 3) << "a junk item counts once";
}

// The blast deals its point of damage through the item's damage slot.
TEST_F(JunkRangeTest, JunkBrokenByDamageCountsToo) {
  BOHATER* hero = hero_at(2, 2);
  hero->bomb_range = 4;
  SMIEC* junk = junk_at(5, 5);
  junk->hit_points = 1;
  junk->take_damage(1);
  EXPECT_TRUE(junk->destroyed);
  EXPECT_EQ(hero->bomb_range, 5);
}

TEST_F(JunkRangeTest, WithoutAHeroJunkIsSimplyDestroyed) {
  SMIEC* junk = junk_at(5, 5);
  message_buffer.clear_pending_messages();
  junk->destroy();
  EXPECT_TRUE(junk->destroyed);
  EXPECT_EQ(message_buffer.pending, "");
}

TEST_F(JunkRangeTest, CarriedCorpseRotsAndFollowsItsCarrier) {
  BOHATER* hero = hero_at(2, 2);
  auto* corpse = new CIALO;
  corpse->creature_name = "Guard";
  // One upkeep from age 999 is enough to turn the corpse rotten.
  corpse->age = 999;
  corpse->wlasciciel = hero;
  level.all_items.push_back(corpse);
  hero->set_position(3, 4);
  corpse->upkeep();
  EXPECT_EQ(corpse->name, "Guard Corpse (rotten)");
  EXPECT_EQ(corpse->x, 3);
  EXPECT_EQ(corpse->y, 4);
  // The owner was set by hand and not through the inventory, so it is also undone by hand before
  // teardown.
  corpse->wlasciciel = nullptr;
}

}  // namespace
