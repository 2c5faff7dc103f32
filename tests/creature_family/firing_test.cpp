// Firing and throwing: the aim error, bursts, the reach of a shot, and the
// flight of a thrown item with its bounces.
#include "creature_family/firing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <deque>
#include <limits>
#include <string>
#include <utility>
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

// ---- aiming with ordinary skills ----

// Dexterity 5, skills of 60, a gun of accuracy 2 with rounds of accuracy 1:
// the gun's accuracy is ((2 + 1) x 5 + 5 x 10) x 60 / 100 = 39, the
// throw's 5 x 10 x 60 / 100 = 30. The whole map is lit.
class AimTest : public ThrowTest {
 protected:
  void SetUp() override {
    ThrowTest::SetUp();
    guard->dexterity.value = guard->dexterity.maximum = 5;
    guard->skills.fill(0);
    guard->skills[skill_index::SMALL_GUNS] = 60;
    guard->skills[skill_index::THROWING] = 60;
    gun->skill_to_use = skill_index::SMALL_GUNS;
    gun->acc = 2;
    gun->magazine.acc = 1;
    gun->fire_modes = fire_single | fire_double | fire_triple | fire_burst;
    for (int32_t x = 0; x < map_width; ++x) {
      for (int32_t y = 0; y < map_height; ++y) level.map.set_lit(x, y);
    }
  }

  // A target far off every line the tests shoot along.
  void aim_at_somebody() { guard->target = creature_at(30, 20, 10); }

  // A throw's draws: no turn, then the spread (long on a coin of 1, short
  // on 0), then what the flight asks.
  static void script_throw(int32_t spread = 0, int32_t coin = 1, const DRAWS& then = {}) {
    DRAWS draws = {{300, 0}, {2, 1}, {70, spread}, {2, coin}};
    draws.insert(draws.end(), then.begin(), then.end());
    use_script(draws);
  }

  // A knife thrown straight at `aim` lands at `landing`.
  void expect_knife_lands(POINT aim, POINT landing) {
    BRON_RECZNA* item = knife(400);
    script_throw();
    EXPECT_TRUE(guard->throw_item(aim.x, aim.y, item));
    expect_lying_at(item, landing);
    item->destroy();
  }

  static int colour_at(int32_t x, int32_t y) {
    SCREEN_IMAGE image{};
    save_screen(image);
    return saved_color_at(x, y, image);
  }
};

// Without a target the first draw is the reach error, below 100 - A; at an
// accuracy of 100 or more there is none and the aim's turn comes first.
TEST_F(AimTest, TheAccuracyBoundsTheReachError) {
  struct Case {
    const char* what;
    int32_t dexterity;
    int32_t skill;
    int32_t aim_spoiled;
    int32_t first_bound;
  };
  const Case cases[] = {
      {"ordinary", 5, 60, 0, 61},
      {"aim spoiled: no dexterity, (3 x 5) x 60 / 100 = 9", 5, 60, 1, 91},
      {"no skill: accuracy 1", 5, 0, 0, 99},
      {"accuracy 215: no error", 20, 100, 0, 360},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    guard->dexterity.value = guard->dexterity.maximum = c.dexterity;
    guard->skills[skill_index::SMALL_GUNS] = c.skill;
    guard->status[status_index::AIM_SPOILED] = c.aim_spoiled;
    use_script({});
    guard->fire_at(15, 5);
    ASSERT_FALSE(asked.empty());
    EXPECT_EQ(asked.front(), c.first_bound);
  }
}

// Reach 10 to the cell aimed at; e := 10 x (a draw below 61) / 100, and the
// reach becomes 10 + (a draw below 2e) - e.
TEST_F(AimTest, WithoutATargetTheShotStopsShortOfOrBeyondTheCell) {
  struct Case {
    DRAWS reach_draws;
    int32_t landing_x;
  };
  for (const Case& c : {Case{{{61, 30}, {6, 5}}, 17}, Case{{{61, 30}, {6, 0}}, 12},
                        Case{{{61, 0}}, 15}}) {
    SCOPED_TRACE(c.landing_x);
    DRAWS draws = c.reach_draws;
    for (auto draw : DRAWS{{360, 0}, {2, 1}, {4, 0}}) draws.push_back(draw);
    use_script(draws);
    EXPECT_FALSE(guard->fire_at(15, 5));
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(shown_at(c.landing_x, 5), '*');
    EXPECT_EQ(shown_at(c.landing_x + 1, 5), ' ');
    clear_shadow();
  }
}

// The turn is a draw below 360 divided by the accuracy, negated on a coin
// flip: fired east from (5, 5), +90 degrees go north, -90 south, +45
// north-east; each shot lands on the wall at the border.
TEST_F(AimTest, TheAimTurnsByADrawOverTheAccuracy) {
  struct Case {
    const char* what;
    int32_t skill;
    int32_t draw;
    int32_t coin;
    POINT landing;
  };
  const Case cases[] = {
      {"accuracy 1, 90 degrees", 0, 90, 1, {5, 0}},
      {"accuracy 1, negated", 0, 90, 0, {5, 23}},
      {"accuracy 65 x 4 / 100 = 2, 45 degrees", 4, 90, 1, {10, 0}},
      {"accuracy 65 x 5 / 100 = 3, 90 degrees", 5, 270, 1, {5, 0}},
  };
  aim_at_somebody();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    guard->skills[skill_index::SMALL_GUNS] = c.skill;
    use_script({{360, c.draw}, {2, c.coin}, {4, 0}});
    EXPECT_FALSE(guard->fire_at(15, 5));
    EXPECT_EQ(shown_at(c.landing.x, c.landing.y), '#');
    EXPECT_EQ(colour_at(c.landing.x, c.landing.y), 14);
    clear_shadow();
  }
}

// The turns of a burst add up: 45 degrees, then 90. A burst ends, before
// any further draw, once the magazine is empty.
TEST_F(AimTest, TheTurnAddsUpOverABurstThatEndsWithTheMagazine) {
  guard->skills[skill_index::SMALL_GUNS] = 0;
  gun->fire_mode = fire_double;
  aim_at_somebody();
  // Per shot: the turn, its sign, the damage (6, then 3 on the wall after
  // K = 3 cells), the items on the landing cell (none) and the terrain.
  const DRAWS shot = {{360, 45}, {2, 1}, {4, 0}, {1, 0}, {3, 0}};
  DRAWS both = shot;
  for (auto draw : shot) both.push_back(draw);
  use_script(both);
  EXPECT_FALSE(guard->fire_at(15, 5));
  EXPECT_TRUE(script.empty());
  EXPECT_EQ(asked.size(), 10u);
  EXPECT_EQ(shown_at(10, 0), '#');
  EXPECT_EQ(shown_at(5, 0), '#');
  EXPECT_EQ(gun->magazine.count, 8);

  gun->magazine.count = 1;
  use_script(shot);
  guard->fire_at(15, 5);
  EXPECT_EQ(asked, (std::vector<int32_t>{360, 2, 4, 1, 3}));
  EXPECT_EQ(gun->magazine.count, 0);
}

// A burst reports its last shot: a hit, then a miss, is a miss.
TEST_F(AimTest, ABurstReportsItsLastShot) {
  guard->skills[skill_index::SMALL_GUNS] = 0;
  gun->fire_mode = fire_double;
  INTELIGENTNY* rat = creature_at(8, 5, 50);
  guard->target = rat;
  // Straight at the rat, which fails its dodge (0 against 6); then 90
  // degrees north.
  use_script({{360, 0}, {2, 1}, {4, 0}, {6, 0}, {360, 90}, {2, 1}, {4, 0}});
  EXPECT_FALSE(guard->fire_at(8, 5));
  EXPECT_EQ(rat->hit_points.value, 50 - 4);
  EXPECT_EQ(shown_at(5, 0), '#');
}

TEST_F(AimTest, TheFireModeSetsTheNumberOfShots) {
  struct Case {
    int32_t mode;
    DRAWS draws;
    int32_t shots;
  };
  const Case cases[] = {
      {fire_single, {}, 1},       {fire_double, {}, 2},       {fire_triple, {}, 3},
      {fire_burst, {{6, 0}}, 6},  {fire_burst, {{6, 5}}, 11},
  };
  aim_at_somebody();
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.mode << " " << c.shots);
    gun->fire_mode = c.mode;
    gun->magazine.count = 20;
    use_script(c.draws);
    guard->fire_at(15, 5);
    EXPECT_EQ(gun->magazine.count, 20 - c.shots);
  }
}

// While seen, the shooter shows in yellow at each shot and the hero's
// repeated action stops; the hero himself practises twice a shot.
TEST_F(AimTest, EachShotShowsTheShooterStopsTheHeroAndTrainsHim) {
  static int stops = 0;
  static std::vector<int32_t> practised;
  stops = 0;
  practised.clear();
  creature_services.stop_repeated_action = [](MONSTER&) { ++stops; };
  creature_services.practice_skill = [](MONSTER&, int32_t skill) { practised.push_back(skill); };
  BOHATER* hero = hero_at({20, 15});
  gun->fire_mode = fire_double;
  aim_at_somebody();
  EXPECT_FALSE(guard->fire_at(15, 5));
  EXPECT_EQ(stops, 2);
  EXPECT_TRUE(practised.empty());
  EXPECT_EQ(shown_at(5, 5), guard->glyph);
  EXPECT_EQ(colour_at(5, 5), 14);

  ASSERT_TRUE(guard->drop_item(gun, false));
  ASSERT_TRUE(hero->pick_up_item(gun, false));
  hero->weapon = gun;
  hero->target = guard->target;
  gun->fire_mode = fire_single;
  hero->fire_at(30, 15);
  EXPECT_EQ(practised, (std::vector<int32_t>{skill_index::SMALL_GUNS, skill_index::SMALL_GUNS}));

  auto* stone = own_item<BRON_RECZNA>(400);
  ASSERT_TRUE(hero->pick_up_item(stone, false));
  practised.clear();
  hero->throw_item(30, 15, stone);
  EXPECT_EQ(practised, (std::vector<int32_t>(3, skill_index::THROWING)));
}

// A creature whose hit makes it speak, as a robot does.
struct Talker : INTELIGENTNY {
  int32_t receive_hit(int32_t n, ITEM* item) override {
    description_store.append_named_text("ROBOTSAYS", "Ouch!");
    return INTELIGENTNY::receive_hit(n, item);
  }
};

// The hit text loses a trailing comma and gains a full stop, in brown but
// for a killing aimed hit; a stray kill is brown too. Speech follows in white.
// The damage is 6 at the muzzle, 4 at (8, 5).
TEST_F(FiringTest, TheHitReportIsShownInTheColourOfWhatHappened) {
  enum class Scene { PIERCED_ARMOUR, STRAY_KILL, SPEECH };
  struct Case {
    Scene scene;
    std::string shown;
  };
  const Case cases[] = {
      {Scene::PIERCED_ARMOUR, message("Bullets hits Rat, damaging his Vest.", '\x06')},
      {Scene::STRAY_KILL, message("Bullets hits Bat killing.", '\x06')},
      {Scene::SPEECH,
       message("Bullets hits Robot for 4 damage.", '\x06') + message("Ouch!", '\x0f')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.scene));
    gun->magazine.properties = property::NORMAL;
    MONSTER* target = nullptr;
    switch (c.scene) {
      case Scene::PIERCED_ARMOUR: {
        // The rounds damage the vest; the skin takes the rest of the blow.
        gun->magazine.properties = property::NORMAL | property::ARMOR_PERCING;
        INTELIGENTNY* rat = creature_at(8, 5, 50);
        wear_pierced_vest(*rat);
        target = rat;
        break;
      }
      case Scene::STRAY_KILL: {
        INTELIGENTNY* bat = creature_at(7, 5, 1);
        bat->set_name("Bat");
        bat->size = 1;
        target = creature_at(9, 5, 50);
        target->size = 0;  // whoever stands in the way is hit
        break;
      }
      case Scene::SPEECH:
        target = place<Talker>(8, 5);
        target->set_name("Robot");
        target->hit_points.value = target->hit_points.maximum = 50;
        break;
    }
    guard->target = target;
    message_buffer.clear_pending_messages();
    // What an earlier shot left unshown is not this one's.
    description_store.append_named_text("TRAFIENIE", "Old news,");
    description_store.append_named_text("ROBOTSAYS", "Old words");
    use_script({{360, 0}, {2, 1}, {4, 0}});
    guard->fire_at(9, 5);
    EXPECT_EQ(message_buffer.pending, c.shown);
    EXPECT_EQ(description_store.get_named_text("ROBOTSAYS"), "");
    for (TOSAVE* entry : level.creatures) {
      auto* other = static_cast<MONSTER*>(entry);
      if (other != guard) other->set_position(-1, -1);
    }
  }
}

// ---- throwing with ordinary skills ----

// The turn's draw below 300 and its sign, then the spread's draw below
// 100 - A and its sign: A is 0 (so 1) while stunned or with a spoiled aim.
TEST_F(AimTest, TheThrowersAccuracyBoundsTheSpreadOfTheFlight) {
  struct Case {
    const char* what;
    int32_t stun;
    int32_t aim_spoiled;
    int32_t dexterity;
    std::vector<int32_t> bounds;
  };
  const Case cases[] = {
      {"ordinary", 0, 0, 5, {300, 2, 70, 2}},
      {"stunned", 1, 0, 5, {300, 2, 99, 2}},
      {"aim spoiled", 0, 1, 5, {300, 2, 99, 2}},
      {"dexterity 17: accuracy 102, no spread", 0, 0, 17, {300, 2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    guard->status[status_index::STUN] = c.stun;
    guard->status[status_index::AIM_SPOILED] = c.aim_spoiled;
    guard->dexterity.value = guard->dexterity.maximum = c.dexterity;
    BRON_RECZNA* item = knife();
    use_script({});
    EXPECT_TRUE(guard->throw_item(12, 5, item));
    EXPECT_EQ(asked, c.bounds);
    item->destroy();
  }
}

// Thrown from (5, 5) at (12, 5): the line holds 8 points, so the flight has
// 8 x p / 100 steps with p = 100 -/+ the spread, at most twice the
// strength less the base weight in whole kilograms.
TEST_F(AimTest, TheFlightLengthComesFromTheSpreadAndTheStrength) {
  struct Case {
    const char* what;
    int32_t strength;
    int32_t weight;
    POINT aim;
    int32_t spread;
    int32_t coin;
    int32_t landing_x;
  };
  const Case cases[] = {
      {"no spread", 40, 400, {12, 5}, 0, 1, 13},
      {"short by half", 40, 400, {12, 5}, 50, 0, 9},
      {"long by half", 40, 400, {12, 5}, 50, 1, 17},
      {"strength 5, 3 kg: 7 steps", 5, 3000, {12, 5}, 0, 1, 12},
      {"strength 5, 2.999 kg: 8 steps", 5, 2999, {12, 5}, 0, 1, 13},
      {"a long throw", 40, 400, {35, 5}, 0, 1, 36},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    guard->strength.value = guard->strength.maximum = c.strength;
    BRON_RECZNA* item = knife(c.weight);
    script_throw(c.spread, c.coin);
    EXPECT_TRUE(guard->throw_item(c.aim.x, c.aim.y, item));
    EXPECT_EQ(POINT(item->x, item->y), POINT(c.landing_x, 5));
    item->destroy();
  }
}

// The one in the way dodges against the thrower's Throwing: the rat's
// 10 x 50 / 100 = 5 against 5 + 2 x 5 x 60 / 100 = 11.
TEST_F(AimTest, ACreatureInTheWayDodgesAgainstTheThrowersSkill) {
  INTELIGENTNY* rat = creature_at(8, 5, 10);
  rat->dexterity.value = rat->dexterity.maximum = 10;
  rat->skills[skill_index::DODGING] = 50;
  struct Case {
    int32_t dodge_draw;
    int32_t hit_points;
    int32_t landing_x;
  };
  for (const Case& c : {Case{4, 10, 13}, Case{5, 9, 8}}) {
    SCOPED_TRACE(c.dodge_draw);
    BRON_RECZNA* item = knife();
    script_throw(0, 1, {{11, c.dodge_draw}});
    EXPECT_TRUE(guard->throw_item(12, 5, item));
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(rat->hit_points.value, c.hit_points);
    EXPECT_EQ(POINT(item->x, item->y), POINT(c.landing_x, 5));
    item->destroy();
  }
}

// Each step the hero sees waits 20 ms; steps he does not see do not.
TEST_F(AimTest, TheHeroWatchesTheStepsHeSees) {
  hero_at({20, 15});
  guard->seen_by_hero = false;  // the flight shows all the same
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) level.map.cells[x][y].lit = false;
  }
  for (int32_t x = 6; x <= 8; ++x) level.map.cells[x][5].visible = true;
  BRON_RECZNA* item = knife();
  script_throw();
  clock->slept = 0;
  EXPECT_TRUE(guard->throw_item(9, 5, item));
  EXPECT_EQ(POINT(item->x, item->y), POINT(10, 5));
  const uint32_t watched = clock->slept;
  clock->slept = 0;
  for (int step = 0; step < 3; ++step) delay_ms(20);
  EXPECT_EQ(watched, clock->slept);
}

// A diagonal throw from (5, 5) at (15, 15) meets the obstacle at (9, 9)
// from (8, 8): off a wall it turns, with 11 - (400 / 400 + 4) = 6 steps
// left; into a corner or a lone pillar it drops in front.
TEST_F(AimTest, ADiagonalThrowTurnsOffAWallButNotOffACornerOrAPillar) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    POINT landing;
  };
  const std::string open(38, '.');
  std::vector<std::string> row_wall(map_height, "#" + open + "#");
  row_wall[9] = std::string(40, '#');
  std::vector<std::string> corner = row_wall;
  for (std::string& row : corner) row[9] = '#';
  std::vector<std::string> pillar(map_height, "#" + open + "#");
  pillar[9][9] = '#';
  const Case cases[] = {
      {"a wall along a row", row_wall, {15, 2}},
      {"a corner", corner, {8, 8}},
      {"a pillar", pillar, {8, 8}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    picture(c.rows);
    expect_knife_lands({15, 15}, c.landing);
  }
}

// The turned flight heads for the aim point mirrored in the wall, which
// decides its next step. Thrown from (5, 5) at (9, 7), aim (405, 205): it
// meets the wall down column 8 at (8, 7) on step 3 and turns at (7, 7)
// towards (2 x 8 - 405 - 1, 205); its one step left (5 - (1 + 3)) goes
// straight west. Thrown at (7, 9), aim (205, 405): it meets the wall along
// row 8 at (7, 8), turns at (7, 7) towards (205, 2 x 8 - 405 + 1) and its
// last step goes diagonally to (8, 6).
TEST_F(AimTest, TheTurnedFlightHeadsForTheAimMirroredInTheWall) {
  struct Case {
    const char* what;
    POINT aim;
    bool wall_down_a_column;
    POINT landing;
  };
  const Case cases[] = {
      {"a wall down column 8", {9, 7}, true, {6, 7}},
      {"a wall along row 8", {7, 9}, false, {8, 6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<std::string> rows(map_height, "#" + std::string(38, '.') + "#");
    rows.front() = rows.back() = std::string(40, '#');
    if (c.wall_down_a_column) {
      for (std::string& row : rows) row[8] = '#';
    } else {
      rows[8] = std::string(40, '#');
    }
    picture(rows);
    expect_knife_lands(c.aim, c.landing);
  }
}

}  // namespace
