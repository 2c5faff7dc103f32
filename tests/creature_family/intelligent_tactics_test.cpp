// The item tactics of an intelligent creature with ordinary values: which
// grenade it throws or primes and where, when it fires and what a shot
// does to its count of misses, which pill, weapon, armour or item it takes,
// and the robot it turns on.
#include <gtest/gtest.h>

#include <cstdint>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/globals.h"
#include "core/messages.h"
#include "core/random.h"
#include "hero_player/hero.h"
#include "tests/creature_family/intelligent_fixture.h"

namespace {

std::string message(const std::string& text, char colour) {
  return std::string(" @") + colour + text;
}

// A shuffle that leaves every list as it was: the k-th draw below n
// answers k modulo n. Other draws answer 0.
std::map<int32_t, int32_t> draws_of_bound;
int32_t keep_order(int32_t n) {
  asked.push_back(n);
  return draws_of_bound[n]++ % n;
}
void keep_list_order() {
  draws_of_bound.clear();
  asked.clear();
  random_script = keep_order;
}

// A thrower whose search for a grenade target gives what the test says.
struct Thrower : INTELIGENTNY {
  bool found = true;
  POINT cell{12, 5};
  bool choose_grenade_target(int32_t& tx, int32_t& ty) override {
    tx = cell.x;
    ty = cell.y;
    return found;
  }
};

class TacticsTest : public IntelligentTest {
 protected:
  void SetUp() override {
    IntelligentTest::SetUp();
    item_services.unidentified_appearance = [](const std::string&) -> std::optional<std::string> {
      return std::nullopt;
    };
  }

  Thrower* thrower_at(POINT at) {
    auto* thrower = place<Thrower>(at.x, at.y);
    thrower->set_name("Thrower");
    thrower->hit_points.value = thrower->hit_points.maximum = 20;
    thrower->strength.value = thrower->strength.maximum = 20;
    thrower->sight.value = thrower->sight.maximum = 12;
    return thrower;
  }

  static std::vector<std::string> corridor(int32_t rows) {
    std::vector<std::string> map(static_cast<size_t>(rows) + 2, "#" + std::string(38, '.') + "#");
    map.front() = map.back() = std::string(40, '#');
    return map;
  }
};

// ---- grenades ----

// Fit for attack: armed, no sensor, and one of the harmful kinds.
TEST_F(TacticsTest, OnlyAnArmedGrenadeOfAHarmfulKindIsThrown) {
  struct Case {
    int32_t properties;
    bool armed;
    bool thrown;
  };
  const Case cases[] = {
      {property::EXPLOSIVE, true, true},      {property::RADIOACTIVE, true, true},
      {property::CHEM_POISON, true, true},    {property::PARALYZE, true, true},
      {property::STUN, true, true},           {property::INCENDIARY, true, true},
      {property::EXPLOSIVE, false, false},    {property::SMOKE, true, false},
      {property::POWER_SHIELD, true, false},  {property::SENSOR | property::EXPLOSIVE, true, false},
  };
  picture(open_room());
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.properties << (c.armed ? " armed" : ""));
    Thrower* thrower = thrower_at({5, 5});
    GRANAT* grenade = give_grenade(*thrower, false);
    grenade->properties = c.properties;
    if (c.armed) { ASSERT_TRUE(grenade->Aktywuj()); }
    EXPECT_EQ(thrower->throw_grenade(), c.thrown);
    EXPECT_EQ(grenade->wlasciciel == nullptr, c.thrown);
    thrower->set_position(-1, -1);
  }
}

// A failed search still throws near death (a quarter of the hit points),
// not when only badly wounded.
TEST_F(TacticsTest, ABlindThrowNeedsNearDeathNotJustBadWounds) {
  picture(open_room());
  for (const auto& [hit_points, thrown] : {std::pair{10, false}, std::pair{5, true}}) {
    SCOPED_TRACE(hit_points);
    Thrower* thrower = thrower_at({5, 5});
    thrower->found = false;
    thrower->hit_points.value = hit_points;
    GRANAT* grenade = give_grenade(*thrower, true);
    EXPECT_EQ(thrower->throw_grenade(), thrown);
    EXPECT_EQ(grenade->wlasciciel == nullptr, thrown);
    thrower->set_position(-1, -1);
  }
}

// Priming needs an enemy in sight, a target, the enemy's cell in view more
// than 5 away and a good target cell; each unarmed grenade is drawn for
// with 1 in 3 before its kind is looked at.
TEST_F(TacticsTest, AGrenadeIsPrimedOnlyAgainstAnEnemyInSightFarEnough) {
  enum class Change { NONE, NO_ENEMY_IN_SIGHT, ENEMY_CELL_OUT_OF_VIEW, NO_TARGET_CELL };
  struct Case {
    const char* what;
    int32_t hero_x;
    Change change;
    bool primed;
  };
  const Case cases[] = {
      {"6 away", 11, Change::NONE, true},
      {"5 away", 10, Change::NONE, false},
      {"nobody in sight", 11, Change::NO_ENEMY_IN_SIGHT, false},
      {"the enemy's cell out of view", 11, Change::ENEMY_CELL_OUT_OF_VIEW, false},
      {"no good target cell", 11, Change::NO_TARGET_CELL, false},
  };
  picture(open_room());
  BOHATER* hero = hero_at({11, 10});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Thrower* thrower = thrower_at({5, 10});
    hero->set_position(c.hero_x, 10);
    thrower->look_around();
    ASSERT_EQ(thrower->target, hero);
    if (c.change == Change::NO_ENEMY_IN_SIGHT) thrower->visible_enemies.clear();
    if (c.change == Change::ENEMY_CELL_OUT_OF_VIEW) thrower->enemy_x = 35;
    if (c.change == Change::NO_TARGET_CELL) thrower->found = false;
    GRANAT* smoke = give_grenade(*thrower, false);
    smoke->properties = property::SMOKE;
    GRANAT* frag = give_grenade(*thrower, false);
    use_script({{3, 0}, {3, 0}});
    EXPECT_EQ(thrower->prime_grenade(), c.primed);
    EXPECT_EQ(frag->activated, c.primed);
    EXPECT_FALSE(smoke->activated);
    if (c.primed) { EXPECT_EQ(asked, (std::vector<int32_t>{3, 3})); }
    random_script = nullptr;
    thrower->set_position(-1, -1);
  }
}

// Too few cells in sight (fewer than 10 more than 5 away in the square of
// side 2r, r = 15 here, the far column and row left out): any cell of the
// map at least 12 away, drawn x before y.
TEST_F(TacticsTest, WithFewerThanTenCellsInSightTheGrenadeGoesAnywhereFarOff) {
  struct Case {
    const char* what;
    std::vector<std::string> rows;
    bool blind;
  };
  std::vector<std::string> row = corridor(1);
  std::vector<std::string> row_and_one = row;
  row_and_one[2][7] = '.';
  std::vector<std::string> column(map_height, std::string(40, '#'));
  for (int32_t y = 1; y <= 22; ++y) column[static_cast<size_t>(y)][1] = '.';
  const Case cases[] = {
      {"a row: cells 7 to 15, 9 of them", row, true},
      {"a column: cells 7 to 15", column, true},
      {"the row and one more: 10", row_and_one, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    picture(c.rows);
    Thrower* thrower = thrower_at({1, 1});
    thrower->sight.value = thrower->sight.maximum = 16;
    thrower->look_around();
    int32_t tx = -1;
    int32_t ty = -1;
    if (c.blind) {
      DRAWS draws(9, {9, 0});
      for (auto draw : DRAWS{{40, 12}, {24, 1}, {40, 20}, {24, 1}}) draws.push_back(draw);
      use_script(draws);
      EXPECT_TRUE(thrower->INTELIGENTNY::choose_grenade_target(tx, ty));
      EXPECT_TRUE(script.empty());
      // (12, 1) lies 11 away: one draw more.
      EXPECT_EQ(POINT(tx, ty), POINT(20, 1));
    } else {
      keep_list_order();
      EXPECT_FALSE(thrower->INTELIGENTNY::choose_grenade_target(tx, ty));
      EXPECT_EQ(asked, std::vector<int32_t>(10, 10));
      EXPECT_EQ(POINT(tx, ty), POINT(15, 1));  // the farthest, for a throw in despair
    }
    random_script = nullptr;
    thrower->set_position(-1, -1);
  }
}

// Cells nearer the thrower than 6, 8 when badly wounded, 10 near death are
// left out; the chosen one is the nearest to the enemy's cell. The enemy
// stands 6 east.
TEST_F(TacticsTest, TheWoundedThrowTheirGrenadesFarther) {
  struct Case {
    int32_t hit_points;
    int32_t nearest;
  };
  picture(open_room());
  hero_at({11, 10});
  for (const Case& c : {Case{20, 0}, Case{11, 0}, Case{10, 2}, Case{6, 2}, Case{5, 4}}) {
    SCOPED_TRACE(c.hit_points);
    INTELIGENTNY* soldier = soldier_at({5, 10});
    soldier->hit_points.value = c.hit_points;
    soldier->look_around();
    int32_t tx = -1;
    int32_t ty = -1;
    ASSERT_TRUE(soldier->choose_grenade_target(tx, ty));
    EXPECT_EQ(distance(tx, ty, 11, 10), c.nearest);
    EXPECT_GE(distance(tx, ty, 5, 10), 6 + c.nearest);
    soldier->set_position(-1, -1);
  }
}

// With the list in gathering order (columns, then rows): the first of the
// cells nearest to the enemy's cell; without that cell in view, the last
// cell below 6 from a seen enemy; with neither, the first of the farthest.
TEST_F(TacticsTest, TheGrenadeTargetInListOrder) {
  picture(open_room());
  INTELIGENTNY* soldier = soldier_at({5, 10});
  BOHATER* hero = hero_at({10, 10});
  soldier->look_around();
  int32_t tx = -1;
  int32_t ty = -1;
  keep_list_order();
  EXPECT_TRUE(soldier->choose_grenade_target(tx, ty));
  EXPECT_EQ(POINT(tx, ty), POINT(10, 9));

  soldier->enemy_x = 35;  // out of view
  keep_list_order();
  EXPECT_TRUE(soldier->choose_grenade_target(tx, ty));
  EXPECT_EQ(POINT(tx, ty), POINT(15, 10));

  // Walls on three sides of the enemy's cell leave (10, 8) nearest but cut
  // off by the wall at (10, 9): the first open cell as near is (11, 9).
  picture(open_room());
  for (POINT wall : {POINT{10, 9}, POINT{10, 11}, POINT{11, 10}}) {
    level.map.cells[wall.x][wall.y] = level.map.cells[0][0];
  }
  soldier->look_around();
  keep_list_order();
  EXPECT_TRUE(soldier->choose_grenade_target(tx, ty));
  EXPECT_EQ(POINT(tx, ty), POINT(11, 9));

  // Seen from the north, a wall at (12, 10) cuts (15, 10) off from the
  // hero: the last cell that reaches him is (14, 13).
  picture(open_room());
  level.map.cells[12][10] = level.map.cells[0][0];
  soldier->set_position(10, 3);
  soldier->look_around();
  soldier->enemy_x = 35;
  keep_list_order();
  EXPECT_TRUE(soldier->choose_grenade_target(tx, ty));
  EXPECT_EQ(POINT(tx, ty), POINT(14, 13));

  // A cell 6 from the enemy's cell is too far: nothing chosen.
  picture(corridor(2));
  hero->set_position(-1, -1);
  soldier->set_position(1, 1);
  soldier->look_around();
  soldier->enemy_x = 1;
  soldier->enemy_y = 1;
  keep_list_order();
  EXPECT_FALSE(soldier->choose_grenade_target(tx, ty));
  // Neither is one near a cell out of view.
  soldier->enemy_x = 16;
  keep_list_order();
  EXPECT_FALSE(soldier->choose_grenade_target(tx, ty));

  // Three rows, standing in the middle one: (15, 1) and (15, 3) are the
  // farthest, 15 away.
  picture(corridor(3));
  soldier->set_position(1, 2);
  soldier->sight.value = soldier->sight.maximum = 16;
  soldier->look_around();
  soldier->enemy_x = soldier->enemy_y = -1;
  keep_list_order();
  EXPECT_FALSE(soldier->choose_grenade_target(tx, ty));
  EXPECT_EQ(POINT(tx, ty), POINT(15, 1));
}

// ---- firing ----

class FireTacticsTest : public TacticsTest {
 protected:
  // A sure hand two cells from the hero: its shots go straight.
  void SetUp() override {
    TacticsTest::SetUp();
    picture(open_room());
    soldier = soldier_at({5, 5});
    soldier->skills.fill(200);
    soldier->skills[skill_index::THROWING] = 0;
    soldier->dexterity.value = soldier->dexterity.maximum = 20;
    gun = arm_with_gun(*soldier, 12);
    hero = hero_at({7, 5}, 50);
    soldier->look_around();
  }
  INTELIGENTNY* soldier = nullptr;
  BRON_STRZELAJACA* gun = nullptr;
  BOHATER* hero = nullptr;
};

// A hit clears the count of misses; a miss (the hero dodges for sure)
// raises it by one.
TEST_F(FireTacticsTest, AHitClearsTheMissesAndAMissAddsOne) {
  hero->skills[skill_index::DODGING] = 0;
  soldier->missed_shots = 1;
  EXPECT_TRUE(soldier->fire_at_enemy());
  EXPECT_LT(hero->hit_points.value, 50);
  EXPECT_EQ(soldier->missed_shots, 0);

  hero->dexterity.value = hero->dexterity.maximum = 10;
  hero->skills[skill_index::DODGING] = 1000;
  EXPECT_TRUE(soldier->fire_at_enemy());
  EXPECT_EQ(soldier->missed_shots, 1);
  EXPECT_EQ(gun->magazine.count, 10);
}

// Seen, it says so in brown and stops the hero's repeated action; the shot
// stops it again.
TEST_F(FireTacticsTest, AShooterInSightWarnsTheHero) {
  static int stops = 0;
  stops = 0;
  creature_services.stop_repeated_action = [](MONSTER&) { ++stops; };
  soldier->seen_by_hero = true;
  EXPECT_TRUE(soldier->fire_at_enemy());
  EXPECT_EQ(message_buffer.pending.substr(0, message("Soldier fires!", '\x03').size()),
            message("Soldier fires!", '\x03'));
  EXPECT_EQ(stops, 2);
}

// A gun that takes no rounds (no loading letter) is not fired.
TEST_F(FireTacticsTest, AGunWithoutTheLoadingLetterIsNotFired) {
  gun->action_letters = "gwNrm";
  EXPECT_FALSE(soldier->fire_at_enemy());
  EXPECT_EQ(gun->magazine.count, 12);
}

// A target off the map (a cell of -1) is neither fired at nor pursued.
TEST_F(FireTacticsTest, ATargetOffTheMapIsNotFiredAt) {
  hero->set_position(-1, -1);
  soldier->target = hero;
  soldier->next_action = ACT_NONE;
  EXPECT_FALSE(soldier->fire_at_enemy());
  EXPECT_EQ(gun->magazine.count, 12);
  EXPECT_EQ(soldier->next_action, ACT_NONE);  // no pursuit either
}

// The line is blocked when any point after the shooter's own, the target's
// cell included, blocks movement: then it closes in instead.
TEST_F(FireTacticsTest, AShotWhoseTargetCellIsBlockedIsNotFired) {
  level.map.add_blast(7, 5, 3);
  EXPECT_FALSE(soldier->fire_at_enemy());
  EXPECT_EQ(gun->magazine.count, 12);
  EXPECT_EQ(soldier->next_action, ACT_MOVE);
  level.map.clear_blast(7, 5);
}

// A load the magazine refuses is still the attempt, without its message;
// an unload names the gun.
TEST_F(TacticsTest, LoadingAndUnloadingSayWhatHappened) {
  picture(open_room());
  INTELIGENTNY* soldier = soldier_at({5, 5});
  soldier->seen_by_hero = true;
  BRON_STRZELAJACA* gun = arm_with_gun(*soldier, 0, 0);
  give_rounds(*soldier, 5);
  EXPECT_TRUE(soldier->load_weapon());
  EXPECT_EQ(message_buffer.pending, "");
  gun->magazine_capacity = 12;
  EXPECT_TRUE(soldier->load_weapon());
  EXPECT_EQ(message_buffer.pending, message("Soldier has loaded weapon.", '\x03'));
  give_rounds(*soldier, 7);
  EXPECT_FALSE(soldier->load_weapon());  // loaded already
  message_buffer.clear_pending_messages();
  gun->action_letters = "gwLrm";  // no unloading letter
  EXPECT_FALSE(soldier->unload_weapon());
  EXPECT_EQ(gun->magazine.count, 5);
  gun->action_letters += "N";
  EXPECT_TRUE(soldier->unload_weapon());
  EXPECT_EQ(message_buffer.pending,
            message("Soldier has unloaded the " + gun->display_name() + ".\n", '\x03'));
}

// ---- pills ----

TEST_F(TacticsTest, OnlyAPillThatCanBeUsedIsEatenAndTheEatingIsSeen) {
  picture(open_room());
  INTELIGENTNY* soldier = soldier_at({5, 5});
  soldier->seen_by_hero = true;
  soldier->hit_points.value = 5;
  PIGULKA* stuck = give_pill(*soldier, purpose::INCRASE_HP, "Stuck Pill");
  stuck->action_letters = "g";
  PIGULKA* pill = give_pill(*soldier, purpose::INCRASE_HP, "Healing Pill");
  pill->count = 2;
  EXPECT_TRUE(soldier->eat_healing_pill());
  EXPECT_EQ(stuck->count, 1);
  EXPECT_EQ(pill->count, 1);
  EXPECT_EQ(message_buffer.pending.substr(0, message("Soldier ate something.", '\x02').size()),
            message("Soldier ate something.", '\x02'));
}

// ---- weapons ----

// Scores are skill / 2 (halved first) times the rating: a knife of damage 1
// rates 10; an empty gun without rounds scores nothing; of two equal guns
// the first is kept.
TEST_F(TacticsTest, WeaponScoresHalveTheSkillFirstAndNeedRounds) {
  picture(open_room());
  INTELIGENTNY* soldier = soldier_at({5, 5});
  soldier->skills[skill_index::MELEE_WEAPONS] = 3;
  soldier->skills[skill_index::SMALL_GUNS] = 20;
  auto* knife = own_item<BRON_RECZNA>(300);
  knife->dmg = 1;
  ASSERT_TRUE(soldier->pick_up_item(knife, false));
  BRON_STRZELAJACA* empty = arm_with_gun(*soldier, 0);
  auto* spiked = own_item<PANCERZ>(1000);  // armour is no weapon, however it rates
  spiked->hit = 50;
  ASSERT_TRUE(soldier->pick_up_item(spiked, false));
  ITEM* hand = nullptr;
  BRON_STRZELAJACA* best_gun = nullptr;
  int32_t hand_score = -1;
  int32_t gun_score = -1;
  soldier->find_best_weapons(hand, hand_score, best_gun, gun_score);
  EXPECT_EQ(hand, knife);
  EXPECT_EQ(hand_score, 10);
  EXPECT_EQ(best_gun, nullptr);
  EXPECT_EQ(gun_score, 0);

  empty->magazine.count = 12;
  BRON_STRZELAJACA* twin = arm_with_gun(*soldier, 12);
  soldier->find_best_weapons(hand, hand_score, best_gun, gun_score);
  EXPECT_EQ(best_gun, empty);
  EXPECT_EQ(gun_score, 10 * twin->ranged_rating());
}

// The pistol scores 10 x 740 = 7400 (skill 20 halved); a knife of damage d
// scores 10 x 10d. A pursuer weighs the hand score five times, a fighter
// the gun's; equal scores keep what is wielded.
TEST_F(TacticsTest, PursuersAndFightersWeighTheirWeaponsFiveTimes) {
  struct Case {
    const char* what;
    int32_t state;
    int32_t knife_damage;
    bool wields_knife;
    bool knife_after;
  };
  const Case cases[] = {
      {"pursuing: 5 x 1600 > 7400", st::PURSUING, 16, false, true},
      {"pursuing: 5 x 1400 < 7400", st::PURSUING, 14, false, false},
      {"fighting: 5 x 7400 > 30000", st::FIGHTING, 300, true, false},
      {"fighting: 5 x 7400 < 40000", st::FIGHTING, 400, true, true},
      {"idle, equal, with the gun", st::IDLE, 74, false, false},
      {"idle, equal, with the knife", st::IDLE, 74, true, true},
  };
  picture(open_room());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    INTELIGENTNY* soldier = soldier_at({5, 5});
    soldier->skills[skill_index::MELEE_WEAPONS] = 20;
    soldier->skills[skill_index::SMALL_GUNS] = 20;
    BRON_STRZELAJACA* gun = arm_with_gun(*soldier, 12);
    gun->acc = 50;
    ASSERT_EQ(gun->ranged_rating(), 740);
    auto* knife = own_item<BRON_RECZNA>(300);
    knife->dmg = c.knife_damage;
    ASSERT_TRUE(soldier->pick_up_item(knife, false));
    if (c.wields_knife) soldier->weapon = knife;
    soldier->ai_state = c.state;
    EXPECT_EQ(soldier->wield_best_weapon(), c.wields_knife != c.knife_after);
    EXPECT_EQ(soldier->weapon == knife, c.knife_after);
    soldier->set_position(-1, -1);
  }
}

// Worn armour worth more than any other keeps its place, and armour lying
// about that is worth less is not wanted.
TEST_F(TacticsTest, WornArmourIsMeasuredByItsOwnWorth) {
  picture(open_room());
  INTELIGENTNY* soldier = soldier_at({5, 5});
  // A thick skin, worth 30, beats a vest worth 20 and is not changed for
  // one of equal worth.
  soldier->natural_armor.arm = 3;
  auto* thin = own_item<PANCERZ>(1000);
  thin->arm = 2;
  ASSERT_TRUE(soldier->pick_up_item(thin, false));
  EXPECT_FALSE(soldier->wear_best_armor());
  thin->arm = 3;
  EXPECT_FALSE(soldier->wear_best_armor());
  EXPECT_FALSE(soldier->wears_armor());
  soldier->natural_armor.arm = 0;
  thin->arm = 2;
  auto* worn = own_item<PANCERZ>(1000);
  worn->arm = 5;
  ASSERT_TRUE(soldier->pick_up_item(worn, false));
  soldier->put_on_armor(worn);
  auto* spare = own_item<PANCERZ>(1000);
  spare->arm = 2;
  ASSERT_TRUE(soldier->pick_up_item(spare, false));
  EXPECT_FALSE(soldier->wear_best_armor());
  EXPECT_EQ(soldier->armor, worn);
  auto* lying = lay<PANCERZ>({8, 5}, 1000);
  lying->arm = 2;
  soldier->look_around();
  EXPECT_EQ(soldier->find_wanted_item(), nullptr);
}

// ---- equipment ----

// Weapons, hand weapons and guns, are switched on whether enemies are in
// sight or not; the message is red.
TEST_F(TacticsTest, AWeaponIsSwitchedOnWithoutAnEnemyInSight) {
  picture(open_room());
  INTELIGENTNY* soldier = soldier_at({5, 5});
  soldier->seen_by_hero = true;
  soldier->energy.value = soldier->energy.maximum = 100;
  auto* sword = own_item<BRON_RECZNA>(1000);
  sword->set_name("Power Sword");
  sword->power_state = power_off;
  ASSERT_TRUE(soldier->pick_up_item(sword, false));
  EXPECT_TRUE(soldier->activate_equipment());
  EXPECT_EQ(sword->power_state, power_on);
  EXPECT_EQ(message_buffer.pending,
            message("Soldier has activated his " + sword->display_name(), '\x0c'));
  BRON_STRZELAJACA* gun = arm_with_gun(*soldier, 12);
  gun->power_state = power_off;
  EXPECT_TRUE(soldier->activate_equipment());
  EXPECT_EQ(gun->power_state, power_on);
}

// ---- items in sight ----

TEST_F(TacticsTest, EachKindOfItemIsWantedByItsOwnRule) {
  enum class Kind { PILL, GUN, AMMO, GRENADE, HAND, ARMOUR, BATTERY };
  struct Case {
    const char* what;
    Kind kind;
    int32_t value;  // price, damage or armour
    int32_t restriction;
    bool wanted;
  };
  const Case cases[] = {
      {"a pill", Kind::PILL, 10, 0, true},
      {"a worthless pill", Kind::PILL, 0, 0, false},
      {"a gun", Kind::GUN, 0, 0, true},
      {"a gun, no guns", Kind::GUN, 0, ai_restriction::NO_GUNS, false},
      {"rounds", Kind::AMMO, 10, 0, true},
      {"rounds, no guns", Kind::AMMO, 10, ai_restriction::NO_GUNS, false},
      {"a grenade", Kind::GRENADE, 10, 0, true},
      {"a grenade, no grenades", Kind::GRENADE, 10, ai_restriction::NO_GRENADES, false},
      {"a knife no better than bare hands", Kind::HAND, 0, 0, false},
      {"a better knife", Kind::HAND, 1, 0, true},
      {"armour", Kind::ARMOUR, 2, 0, true},
      {"armour, no armour changes", Kind::ARMOUR, 2, ai_restriction::NO_ARMOUR_CHANGES, false},
      {"a battery", Kind::BATTERY, 10, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    picture(open_room());
    INTELIGENTNY* soldier = soldier_at({5, 5});
    soldier->skills[skill_index::MELEE_WEAPONS] = 20;
    soldier->skills[skill_index::SMALL_GUNS] = 20;
    soldier->ai_restrictions = c.restriction;
    ITEM* item = nullptr;
    switch (c.kind) {
      case Kind::PILL: {
        auto* pill = lay<PIGULKA>({8, 5});
        pill->purpose = purpose::INCRASE_HP;
        pill->price = c.value;
        item = pill;
        break;
      }
      case Kind::GUN: {
        auto* gun = lay<BRON_STRZELAJACA>({8, 5});
        gun->acc = 5;
        gun->skill_to_use = skill_index::SMALL_GUNS;
        item = gun;
        break;
      }
      case Kind::AMMO: {
        auto* rounds = lay<AMUNICJA>({8, 5});
        rounds->price = c.value;
        rounds->count = 5;
        item = rounds;
        break;
      }
      case Kind::GRENADE:
        item = lay<GRANAT>({8, 5});
        item->price = c.value;
        break;
      case Kind::HAND:
        item = lay<BRON_RECZNA>({8, 5});
        item->dmg = c.value;
        break;
      case Kind::ARMOUR: {
        auto* vest = lay<PANCERZ>({8, 5});
        vest->arm = c.value;
        item = vest;
        break;
      }
      case Kind::BATTERY: {
        auto* battery = lay<BATERIA>({8, 5});
        battery->capacity = c.value;
        item = battery;
        break;
      }
    }
    soldier->look_around();
    soldier->next_action = ACT_NONE;
    EXPECT_EQ(soldier->find_wanted_item() == item, c.wanted);
    EXPECT_EQ(soldier->next_action, c.wanted ? ACT_MOVE : ACT_NONE);
    if (c.wanted) {
      EXPECT_EQ(soldier->go_for_items(), 2);
      EXPECT_EQ(soldier->idle_turns, 51u);
    }
    level.clear_level();
  }
}

// An item no step leads to is passed over for the next one; one lying on
// its own cell is picked up, and a creature in sight is seen to do it.
TEST_F(TacticsTest, AnUnreachableItemIsPassedOverAndAnItemUnderfootPickedUp) {
  picture(open_room());
  INTELIGENTNY* soldier = soldier_at({5, 5});
  soldier->seen_by_hero = true;
  auto* ringed = lay<BATERIA>({10, 5});
  ringed->capacity = 10;
  for (int32_t dx = -1; dx <= 1; ++dx) {
    for (int32_t dy = -1; dy <= 1; ++dy) {
      if (dx != 0 || dy != 0) level.map.add_blast(10 + dx, 5 + dy, 5);
    }
  }
  auto* battery = lay<BATERIA>({5, 8});
  battery->set_name("Battery");
  battery->capacity = 10;
  soldier->look_around();
  ASSERT_EQ(soldier->visible_items, (ITEM_LIST{ringed, battery}));
  EXPECT_EQ(soldier->find_wanted_item(), battery);
  // With its hands full nothing is wanted.
  soldier->max_items = 0;
  EXPECT_EQ(soldier->find_wanted_item(), nullptr);
  soldier->max_items = 40;

  battery->set_position(5, 5);
  soldier->look_around();
  soldier->idle_turns = 51;
  EXPECT_EQ(soldier->go_for_items(), 1);
  EXPECT_EQ(battery->wlasciciel, soldier);
  EXPECT_EQ(soldier->idle_turns, 0u);
  EXPECT_NE(message_buffer.pending.find("Soldier has picked up "), std::string::npos);
  for (int32_t dx = -1; dx <= 1; ++dx) {
    for (int32_t dy = -1; dy <= 1; ++dy) level.map.clear_blast(10 + dx, 5 + dy);
  }
}

// ---- robots ----

// The robot takes the first free cell of its shell's cell, east, west,
// then the row below and the row above, and starts out remembering its
// own cell as the enemy's.
TEST_F(TacticsTest, ATurnedOnRobotStandsOnTheFirstFreeCellAroundItsShell) {
  struct Case {
    std::vector<POINT> taken;
    POINT robot;
  };
  const Case cases[] = {
      {{}, {10, 10}},
      {{{10, 10}}, {11, 10}},
      {{{10, 10}, {11, 10}}, {9, 10}},
      {{{10, 10}, {11, 10}, {9, 10}}, {10, 11}},
      {{{10, 10}, {11, 10}, {9, 10}, {10, 11}, {11, 11}, {9, 11}}, {10, 9}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.taken.size());
    picture(open_room());
    for (POINT at : c.taken) soldier_at(at);
    auto* shell = lay<POWLOKA_ROBOTA>({10, 10}, 4000);
    shell->hit_points = shell->max_hit_points = 20;
    auto* brain = own_item<PROCESOR>(100);
    brain->quality = 40;
    brain->hit_points = brain->max_hit_points = 8;
    shell->install_cpu(brain);
    INTELIGENTNY mechanic;
    mechanic.skills[skill_index::MECHANIC] = 10;
    ASSERT_EQ(mechanic.turn_on_robot(shell), 1);
    auto* robot = as_robot(as_creature_entry(level.creatures.back()));
    ASSERT_NE(robot, nullptr);
    EXPECT_EQ(POINT(robot->x, robot->y), c.robot);
    EXPECT_EQ(POINT(robot->enemy_x, robot->enemy_y), c.robot);
    level.clear_level();
  }
}

}  // namespace
