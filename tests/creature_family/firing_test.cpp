// Firing and throwing: the aim error, bursts, the reach of a shot, and the
// flight of a thrown item with its bounces.
#include "creature_family/firing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <string>
#include <vector>

#include "core/clock.h"
#include "core/descriptions.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/screen.h"
#include "tests/creature_family/creature_fixture.h"

namespace {

std::string message(const std::string& text, char colour) {
  return std::string(" @") + colour + text;
}

TEST(DeviateAimTest, TurnsThePointAboutTheShooterAndPushesItOut) {
  struct Case {
    POINT target;
    double angle;
    POINT expected;
  };
  // About (10, 10); 0 degrees points south (+y), 90 east (+x).
  const Case cases[] = {
      {{10, 15}, 0, {10, 510}},  {{10, 15}, 90, {510, 10}},  {{10, 15}, 180, {10, -490}},
      {{15, 10}, 0, {510, 10}},  {{15, 10}, 90, {10, -490}}, {{10, 5}, 0, {10, -490}},
      {{10, 5}, 90, {-490, 10}}, {{5, 10}, 0, {-490, 10}},   {{5, 10}, -90, {10, -490}},
      {{13, 14}, 0, {310, 410}}, {{7, 6}, 180, {310, 410}},  {{10, 10}, 45, {10, 10}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.target.x << "," << c.target.y << " by " << c.angle);
    int32_t x = c.target.x;
    int32_t y = c.target.y;
    deviate_aim(10, 10, x, y, c.angle);
    EXPECT_EQ(POINT(x, y), c.expected);
  }
}

// A target point from a crafted save far off the map still gives a point
// that a line can be drawn to.
TEST(DeviateAimTest, AFarOffTargetStaysInRange) {
  int32_t x = 2'000'000'000;
  int32_t y = -2'000'000'000;
  deviate_aim(10, 10, x, y, 30);
  EXPECT_LE(std::abs(int64_t{x}), 10'000'010);
  EXPECT_LE(std::abs(int64_t{y}), 10'000'010);
}

class FiringTest : public CreatureTest {
 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    for (int32_t x = 0; x < map_width; ++x) level.map.set_lit(x, 5);
    guard = place<INTELIGENTNY>(5, 5);
    guard->set_name("Guard");
    guard->seen_by_hero = true;
    // Sure-handed: the aim error and the reach error come to nothing.
    guard->dexterity.value = guard->dexterity.maximum = 10;
    guard->strength.value = guard->strength.maximum = 40;
    guard->skills.fill(100000);
    gun = own_item<BRON_STRZELAJACA>();
    gun->magazine.set_name("Bullets");
    gun->magazine.properties = property::NORMAL;
    gun->magazine.pwr = 9;
    gun->magazine.count = 10;
    gun->fire_modes = fire_single | fire_burst;
    ASSERT_TRUE(guard->pick_up_item(gun, false));
    guard->weapon = gun;
  }

  INTELIGENTNY* creature_at(int32_t x, int32_t y, int32_t hit_points) {
    auto* rat = place<INTELIGENTNY>(x, y);
    rat->set_name("Rat");
    rat->hit_points.value = rat->hit_points.maximum = hit_points;
    return rat;
  }

  static char shown_at(int32_t x, int32_t y) {
    SCREEN_IMAGE image{};
    save_screen(image);
    return saved_char_at(x, y, image);
  }

  INTELIGENTNY* guard = nullptr;
  BRON_STRZELAJACA* gun = nullptr;
};

TEST_F(FiringTest, ABurstStopsWhenTheMagazineEmpties) {
  gun->fire_mode = fire_burst;
  gun->magazine.count = 3;
  // Aimed at nobody's cell on an empty row: every shot lands on the border.
  guard->target = creature_at(20, 20, 10);
  EXPECT_FALSE(guard->fire_at(30, 5));
  EXPECT_EQ(gun->magazine.count, 0);
  // Three shots with their 50 ms each and the pause after the burst, not
  // the six or more that the burst drew.
  const uint32_t burst = clock->slept;
  clock->slept = 0;
  for (uint32_t pause : {50u, 50u, 50u, 200u}) delay_ms(pause);
  EXPECT_EQ(burst, clock->slept);
}

TEST_F(FiringTest, WithATargetTheShotFliesOnWithoutOneItStopsAtTheCell) {
  EXPECT_FALSE(guard->fire_at(10, 5));  // no target: the reach is the distance
  EXPECT_EQ(shown_at(10, 5), '*');
  EXPECT_EQ(shown_at(39, 5), ' ');

  guard->target = creature_at(20, 20, 10);
  EXPECT_FALSE(guard->fire_at(10, 5));
  EXPECT_EQ(shown_at(39, 5), '#');
  EXPECT_EQ(gun->magazine.count, 8);
}

TEST_F(FiringTest, TheHitTextIsRedOnlyWhenTheShotKilled) {
  INTELIGENTNY* rat = creature_at(8, 5, 100);
  guard->target = rat;
  EXPECT_TRUE(guard->fire_at(8, 5));
  const std::string wounded = description_store.get_named_text("TRAFIENIE");
  EXPECT_EQ(wounded, "");  // shown and emptied
  ASSERT_NE(message_buffer.pending.find("Bullets hits Rat for "), std::string::npos);
  EXPECT_NE(message_buffer.pending.find(" damage."), std::string::npos);
  EXPECT_EQ(message_buffer.pending.substr(0, 3), std::string(" @\x06"));

  message_buffer.clear_pending_messages();
  rat->hit_points.value = 1;
  EXPECT_TRUE(guard->fire_at(8, 5));
  EXPECT_EQ(message_buffer.pending, message("Bullets hits Rat killing it.", '\x04'));
}

// Values from data or a save: a skill index off the table counts as no
// skill (accuracy 1, the shot goes anywhere), and an absurd accuracy still
// aims without overflowing.
TEST_F(FiringTest, BadDataStillFires) {
  gun->skill_to_use = 99;
  EXPECT_FALSE(guard->fire_at(10, 5));
  gun->skill_to_use = skill_index::SMALL_GUNS;
  gun->acc = std::numeric_limits<int32_t>::min();
  EXPECT_FALSE(guard->fire_at(10, 5));
  EXPECT_EQ(gun->magazine.count, 8);

  guard->skills[skill_index::THROWING] = std::numeric_limits<int32_t>::min();
  auto* item = own_item<BRON_RECZNA>(400);
  ASSERT_TRUE(guard->pick_up_item(item, false));
  EXPECT_TRUE(guard->throw_item(12, 5, item));
  EXPECT_EQ(item->wlasciciel, nullptr);
}

TEST_F(FiringTest, FiringWithoutAGunIsADevelopersError) {
  guard->weapon = &guard->natural_weapon;
  EXPECT_DEATH(guard->fire_at(10, 5), "monster:[0-9]+: Assertion `strzelba!=NULL' failed\\.");
}

// ---- throwing ----

class ThrowTest : public FiringTest {
 protected:
  BRON_RECZNA* knife(int32_t weight = 400) {
    auto* item = own_item<BRON_RECZNA>(weight);
    item->set_name("Knife");
    EXPECT_TRUE(guard->pick_up_item(item, false));
    return item;
  }

  static void expect_lying_at(ITEM* item, POINT at) {
    EXPECT_EQ(item->wlasciciel, nullptr);
    EXPECT_TRUE(item->on_level);
    EXPECT_EQ(POINT(item->x, item->y), at);
    EXPECT_EQ(level.map.get_item_count(at.x, at.y), 1);
  }
};

TEST_F(ThrowTest, AStraightThrowIntoAWallLandsInFrontOfIt) {
  picture({"", "", "", "", "", "#........#......#"});
  BRON_RECZNA* item = knife();
  EXPECT_TRUE(guard->throw_item(12, 5, item));
  EXPECT_EQ(message_buffer.pending, message("Guard throws Knife.", '\x03'));
  expect_lying_at(item, {8, 5});
  EXPECT_TRUE(std::find(guard->inventory.begin(), guard->inventory.end(), item) ==
              guard->inventory.end());
}

// Thrown from (5, 5) towards (15, 15) at a wall down column 9: the item
// meets it at (9, 9), turns off it at (8, 9) heading down and to the west,
// and flies on for what is left of its 11 steps.
TEST_F(ThrowTest, ADiagonalThrowBouncesOffAStraightWall) {
  std::vector<std::string> rows(map_height, "#........#");
  picture(rows);
  struct Case {
    int32_t weight;
    POINT landing;
  };
  // 11 - (400 / 400 + 4) leaves 6 steps; 11 - (4000 / 400 + 4) none at all,
  // so the item falls where it turned.
  for (const Case& c : {Case{400, {2, 15}}, Case{4000, {8, 9}}}) {
    SCOPED_TRACE(c.weight);
    BRON_RECZNA* item = knife(c.weight);
    EXPECT_TRUE(guard->throw_item(15, 15, item));
    expect_lying_at(item, c.landing);
    item->destroy();
  }
}

TEST_F(ThrowTest, AnItemTooHeavyToThrowLandsOnTheThrower) {
  guard->strength.value = guard->strength.maximum = 10;
  BRON_RECZNA* item = knife(20000);  // 20 kg against twice 10 strength
  EXPECT_TRUE(guard->throw_item(12, 5, item));
  expect_lying_at(item, {5, 5});
}

TEST_F(ThrowTest, ACreatureInTheWayDodgesOrIsStruck) {
  INTELIGENTNY* rat = creature_at(8, 5, 10);
  rat->dexterity.value = rat->dexterity.maximum = 10;
  rat->skills[skill_index::DODGING] = 0;
  BRON_RECZNA* first = knife();
  EXPECT_TRUE(guard->throw_item(12, 5, first));
  EXPECT_EQ(rat->hit_points.value, 9);
  expect_lying_at(first, {8, 5});

  // A dodger lets it fly past, to the end of its 8 steps: one beyond the
  // cell aimed at, since the count includes the thrower's own cell.
  rat->skills[skill_index::DODGING] = 1000;
  seed_where([] {
    random_below(300);
    coin_flip();
    coin_flip();
    return chance(100, 100 + 20000);  // the rat's dodge against the guard's throwing
  });
  BRON_RECZNA* second = knife();
  EXPECT_TRUE(guard->throw_item(12, 5, second));
  EXPECT_EQ(rat->hit_points.value, 9);
  EXPECT_EQ(POINT(second->x, second->y), POINT(13, 5));
}

}  // namespace
