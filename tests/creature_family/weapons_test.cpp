// Guns: loading and unloading the magazine, stepping the fire modes, and
// the flight of one shot with its hit report.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "core/descriptions.h"
#include "core/globals.h"
#include "core/messages.h"
#include "core/screen.h"
#include "tests/creature_family/creature_fixture.h"

namespace {

class GunTest : public CreatureTest {
 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    shooter = place<INTELIGENTNY>(5, 5);
    shooter->set_name("Guard");
    gun = own_item<BRON_STRZELAJACA>();
    gun->set_name("Pistol");
    gun->ammo_type = 1;
    gun->magazine_capacity = 10;
    ASSERT_TRUE(shooter->pick_up_item(gun, false));
    shooter->weapon = gun;
  }

  // A loose stack of rounds lying on the level.
  AMUNICJA* rounds(const char* name, int32_t count, int32_t type = 1, POINT at = {20, 20}) {
    auto* stack = own_item<AMUNICJA>();
    stack->set_name(name);
    stack->count = count;
    stack->ammo_type = type;
    stack->pwr = 9;
    stack->acc = 2;
    stack->properties = property::NORMAL;
    stack->set_position(at.x, at.y);
    level.add_item(stack);
    return stack;
  }

  AMUNICJA* carried_rounds(const char* name, int32_t count) {
    AMUNICJA* stack = rounds(name, count);
    EXPECT_TRUE(shooter->pick_up_item(stack, false));
    return stack;
  }

  INTELIGENTNY* shooter = nullptr;
  BRON_STRZELAJACA* gun = nullptr;
};

TEST_F(GunTest, LoadingFillsTheMagazineUpToItsCapacity) {
  struct Case {
    int32_t stack;
    int32_t loaded;
    int32_t left;  // 0: the stack is used up and destroyed
  };
  for (const Case& c : {Case{25, 10, 15}, Case{7, 7, 0}, Case{10, 10, 0}}) {
    SCOPED_TRACE(c.stack);
    gun->magazine.count = 0;
    AMUNICJA* stack = rounds("Bullets", c.stack);
    EXPECT_EQ(gun->zaladuj_amunicje(stack), 0);
    EXPECT_EQ(gun->magazine.count, c.loaded);
    EXPECT_EQ(gun->magazine.name, "Bullets");
    EXPECT_EQ(gun->magazine.pwr, 9);
    EXPECT_EQ(gun->magazine.acc, 2);
    EXPECT_EQ(gun->magazine.loaded_in, gun);
    EXPECT_EQ(stack->count, c.left);
    EXPECT_EQ(stack->destroyed, c.left == 0);
    EXPECT_TRUE(is_loaded(gun));
  }
}

// The stack may lie on the level or sit in a robot shell: the rounds in the
// magazine take none of that along, or deleting the shell or the gun would
// reach freed memory or a cell count.
TEST_F(GunTest, TheLoadedMagazineBelongsToTheGunAlone) {
  AMUNICJA* stack = carried_rounds("Bullets", 25);
  auto* shell = own_item<POWLOKA_ROBOTA>();
  stack->installed_in = shell;
  stack->on_level = true;
  ASSERT_EQ(gun->zaladuj_amunicje(stack), 0);
  stack->installed_in = nullptr;
  stack->on_level = false;
  EXPECT_EQ(gun->magazine.wlasciciel, nullptr);
  EXPECT_EQ(gun->magazine.installed_in, nullptr);
  EXPECT_FALSE(gun->magazine.on_level);
  EXPECT_FALSE(gun->magazine.destroyed);
}

TEST_F(GunTest, LoadingIsRefusedWithoutChangingAnything) {
  AMUNICJA* arrows = rounds("Arrows", 5, 2);
  EXPECT_EQ(gun->zaladuj_amunicje(arrows), 1);  // another ammunition type

  AMUNICJA* bullets = rounds("Bullets", 5);
  gun->magazine.count = 1;
  EXPECT_EQ(gun->zaladuj_amunicje(bullets), 2);  // still holds a round

  gun->magazine.count = 0;
  for (int32_t capacity : {0, -3}) {
    gun->magazine_capacity = capacity;
    EXPECT_EQ(gun->zaladuj_amunicje(bullets), 1) << capacity;  // no room at all
  }
  EXPECT_EQ(gun->magazine.count, 0);
  EXPECT_EQ(gun->magazine.name, "");
  EXPECT_EQ(arrows->count, 5);
  EXPECT_EQ(bullets->count, 5);
  EXPECT_FALSE(bullets->destroyed);
}

TEST_F(GunTest, UnloadingPoursIntoACarriedStackOfTheSameName) {
  AMUNICJA* carried = carried_rounds("Bullets", 3);
  ASSERT_EQ(gun->zaladuj_amunicje(rounds("Bullets", 5)), 0);
  const size_t items_before = level.all_items.size();

  EXPECT_TRUE(gun->wyladuj_amunicje(shooter));
  EXPECT_EQ(carried->count, 8);
  EXPECT_EQ(gun->magazine.count, 0);
  EXPECT_EQ(level.all_items.size(), items_before);
  EXPECT_FALSE(gun->wyladuj_amunicje(shooter));  // empty now
  EXPECT_EQ(carried->count, 8);
  // A single round is unloaded too.
  ASSERT_EQ(gun->zaladuj_amunicje(rounds("Bullets", 1)), 0);
  EXPECT_TRUE(gun->wyladuj_amunicje(shooter));
  EXPECT_EQ(carried->count, 9);
}

// Matching is by name alone; the new stack is made on the creature's cell,
// not where the rounds lay when they were loaded.
TEST_F(GunTest, UnloadingMakesANewStackInTheCreaturesHands) {
  AMUNICJA* piercing = carried_rounds("AP Bullets", 3);
  ASSERT_EQ(gun->zaladuj_amunicje(rounds("Bullets", 5, 1, {20, 20})), 0);

  EXPECT_TRUE(gun->wyladuj_amunicje(shooter));
  EXPECT_EQ(piercing->count, 3);
  AMUNICJA* unloaded = as_amunicja(shooter->inventory.back());
  ASSERT_NE(unloaded, nullptr);
  EXPECT_NE(unloaded, piercing);
  EXPECT_EQ(unloaded->name, "Bullets");
  EXPECT_EQ(unloaded->count, 5);
  EXPECT_EQ(unloaded->pwr, 9);
  EXPECT_EQ(unloaded->ammo_type, 1);
  EXPECT_EQ(unloaded->loaded_in, nullptr);
  EXPECT_EQ(unloaded->wlasciciel, shooter);
  EXPECT_EQ(POINT(unloaded->x, unloaded->y), POINT(5, 5));
  EXPECT_EQ(level.map.get_item_count(20, 20), 0);
  EXPECT_EQ(gun->magazine.count, 0);
}

TEST_F(GunTest, FireModesStepThroughTheModesOnOffer) {
  gun->fire_modes = fire_single | fire_triple | fire_burst;
  gun->fire_mode = fire_single;
  std::vector<int32_t> seen;
  for (int i = 0; i < 3; ++i) {
    gun->next_fire_mode();
    seen.push_back(gun->fire_mode);
  }
  for (int i = 0; i < 3; ++i) {
    gun->previous_fire_mode();
    seen.push_back(gun->fire_mode);
  }
  EXPECT_EQ(seen, (std::vector<int32_t>{4, 8, 8, 4, 1, 1}));

  gun->fire_mode = 3;  // no mode at all
  gun->next_fire_mode();
  gun->previous_fire_mode();
  EXPECT_EQ(gun->fire_mode, 3);
}

// ---- the flight of a shot ----

// The shooter at (5, 5) fires east along row 5, every cell of it lit.
class ShotTest : public GunTest {
 protected:
  void SetUp() override {
    GunTest::SetUp();
    for (int32_t x = 0; x < map_width; ++x) level.map.set_lit(x, 5);
    gun->pwr = 3;
    gun->magazine.set_name("Bullets");
    gun->magazine.pwr = 9;
    gun->magazine.count = 5;
    gun->magazine.properties = property::NORMAL;
  }

  // public: the outcome table builds its scenes with these.
 public:
  INTELIGENTNY* rat_at(int32_t x, int32_t hit_points, bool dodges = false) {
    auto* rat = place<INTELIGENTNY>(x, 5);
    rat->set_name("Rat");
    rat->hit_points.value = rat->hit_points.maximum = hit_points;
    // Dodging skill x dexterity against nobody's throwing: always or never.
    rat->dexterity.value = rat->dexterity.maximum = 10;
    rat->skills[skill_index::DODGING] = dodges ? 1000 : 0;
    rat->size = 1;
    return rat;
  }

  MapPicture picture(const std::vector<std::string>& rows) { return GunTest::picture(rows); }

 protected:
  static char shown_at(int32_t x) {
    SCREEN_IMAGE image{};
    save_screen(image);
    return saved_char_at(x, 5, image);
  }
  static int shown_colour_at(int32_t x) {
    SCREEN_IMAGE image{};
    save_screen(image);
    return saved_color_at(x, 5, image);
  }
};

struct ShotCase {
  const char* what;
  std::function<MONSTER*(ShotTest&)> scene;  // returns the target, or null
  int32_t range;
  bool hit;
  std::string report;
  int32_t mark_x;  // where the hit or the landing shows on row 5
  char mark;
  int colour;
};

void PrintTo(const ShotCase& c, std::ostream* out) { *out << c.what; }

class ShotOutcomeTest : public ShotTest, public ::testing::WithParamInterface<ShotCase> {};

// The damage is a draw below M / 2 + W plus 2M / 3: with M = 9 and W = 3
// between 6 and 12. The draws here give 12, which loses one for each of the
// first cells passed.
TEST_P(ShotOutcomeTest, OneShot) {
  const ShotCase& c = GetParam();
  MONSTER* target = c.scene(*this);
  seed_where([] { return random_below(7) == 6; });

  EXPECT_EQ(gun->fire_shot(5, 5, 15, 5, target, c.range), c.hit);
  EXPECT_EQ(description_store.get_named_text("TRAFIENIE"), c.report);
  EXPECT_EQ(gun->magazine.count, 4);
  EXPECT_EQ(shown_at(c.mark_x), c.mark);
  EXPECT_EQ(shown_colour_at(c.mark_x), c.colour);
}

INSTANTIATE_TEST_SUITE_P(
    Shots, ShotOutcomeTest,
    ::testing::ValuesIn(std::vector<ShotCase>{
        {"aimed hit", [](ShotTest& t) { return t.rat_at(8, 50); }, 1000, true,
         "Bullets hits Rat for 10 damage", 8, '*', 4},
        {"without a target the first one in the way",
         [](ShotTest& t) -> MONSTER* {
           t.rat_at(8, 50);
           return nullptr;
         },
         1000, true, "Bullets hits Rat for 10 damage", 8, '*', 4},
        {"aimed kill", [](ShotTest& t) { return t.rat_at(8, 5); }, 1000, true,
         "Bullets hits Rat killing it", 8, '*', 4},
        {"the target dodges and the shot flies on to the border",
         [](ShotTest& t) { return t.rat_at(8, 50, true); }, 1000, false, "", 39, '#', 14},
        {"a stray hit on one in the way",
         [](ShotTest& t) -> MONSTER* {
           t.rat_at(7, 1);
           MONSTER* target = t.rat_at(10, 50);
           target->size = 0;  // the one in the way is always the likelier
           return target;
         },
         1000, false, "Bullets hits Rat killing", 7, '*', 4},
        {"the reach ends before the creature on its last point",
         [](ShotTest& t) { return t.rat_at(8, 50); }, 3, false, "", 8, '*', 14},
        {"the reach without a target", [](ShotTest&) -> MONSTER* { return nullptr; }, 4, false, "",
         9, '*', 14},
        {"a wall stops the shot and shows itself",
         [](ShotTest& t) -> MONSTER* {
           t.picture({"", "", "", "", "", "#........W"});
           return nullptr;
         },
         1000, false, "", 9, '#', 14},
    }));

// Where the worked example and the formula part, the formula holds: with
// M = 9 and W = 3 a draw below 7 plus 6.
TEST_F(ShotTest, TheDamageAtTheMuzzleLiesBetween6And12) {
  INTELIGENTNY* rat = rat_at(6, 1'000'000);
  int32_t lowest = 100;
  int32_t highest = 0;
  for (int shot = 0; shot < 300; ++shot) {
    gun->magazine.count = 1;
    const int32_t before = rat->hit_points.value;
    ASSERT_TRUE(gun->fire_shot(5, 5, 15, 5, rat, 1000));
    lowest = std::min(lowest, before - rat->hit_points.value);
    highest = std::max(highest, before - rat->hit_points.value);
  }
  EXPECT_EQ(lowest, 6);
  EXPECT_EQ(highest, 12);
}

// D = 12 at the muzzle; it falls by one for each cell passed, but only for
// the first K = (M + W) / 3 = 4 of them.
TEST_F(ShotTest, TheDamageFallsOverTheFirstKCellsOnly) {
  struct Case {
    int32_t x;
    int32_t damage;
  };
  for (const Case& c : {Case{6, 12}, Case{9, 9}, Case{10, 8}, Case{11, 8}, Case{18, 8}}) {
    SCOPED_TRACE(c.x);
    INTELIGENTNY* rat = rat_at(c.x, 50);
    use_script({{7, 6}});
    EXPECT_TRUE(gun->fire_shot(5, 5, 30, 5, rat, 1000));
    EXPECT_EQ(rat->hit_points.value, 50 - c.damage);
    rat->set_position(-1, -1);
  }
}

// The hit rules with every draw scripted: the shooter's Throwing counts
// against an aimed dodge (the bat's 5 against 5 + 10, the rat's 0 against
// 0 + 10), nobody's against a stray one (5 against 100), and one in the way
// is hit by chance(size, size + 2 x the target's size): the bat by
// chance(3, 7), the rat behind a dodging target by chance(2, 8).
struct HitRuleCase {
  const char* what;
  bool aimed_at_bat;     // else at the rat behind it
  bool without_target;   // neither
  std::deque<std::pair<int32_t, int32_t>> draws;  // after the damage draw
  bool result;
  const char* report;
};

void PrintTo(const HitRuleCase& c, std::ostream* out) { *out << c.what; }

class HitRuleTest : public ShotTest, public ::testing::WithParamInterface<HitRuleCase> {};

TEST_P(HitRuleTest, OneCreatureInTheWay) {
  const HitRuleCase& c = GetParam();
  shooter->dexterity.value = shooter->dexterity.maximum = 10;
  shooter->skills[skill_index::THROWING] = 50;
  INTELIGENTNY* bat = rat_at(7, 3);
  bat->set_name("Bat");
  bat->skills[skill_index::DODGING] = 50;
  bat->size = 3;
  INTELIGENTNY* rat = rat_at(10, 50);
  rat->size = 2;
  MONSTER* target = c.without_target ? nullptr : c.aimed_at_bat ? bat : rat;
  std::deque<std::pair<int32_t, int32_t>> draws = c.draws;
  draws.push_front({7, 6});
  use_script(draws);
  EXPECT_EQ(gun->fire_shot(5, 5, 15, 5, target, 1000), c.result);
  EXPECT_EQ(description_store.get_named_text("TRAFIENIE"), c.report);
  EXPECT_TRUE(script.empty()) << script.size() << " scripted draws left";
}

INSTANTIATE_TEST_SUITE_P(
    Rules, HitRuleTest,
    ::testing::ValuesIn(std::vector<HitRuleCase>{
        {"the target fails its dodge", true, false, {{15, 5}}, true, "Bullets hits Bat killing it"},
        {"the target dodges, the one behind it is not in the way", true, false, {{15, 4}, {8, 2}},
         false, ""},
        {"one in the way by chance, not dodging", false, false, {{7, 2}, {100, 5}}, false,
         "Bullets hits Bat killing"},
        {"one in the way by chance, dodging", false, false, {{7, 2}, {100, 4}, {10, 9}}, true,
         "Bullets hits Rat for 8 damage"},
        {"not in the way", false, false, {{7, 3}, {10, 9}}, true, "Bullets hits Rat for 8 damage"},
        {"no target: the first one met, not dodging", false, true, {{15, 5}}, true,
         "Bullets hits Bat killing it"},
        {"no target: dodging the aimed hit, not the stray one", false, true,
         {{15, 4}, {100, 5}}, false, "Bullets hits Bat killing"},
        {"no target: dodging both", false, true, {{15, 4}, {100, 4}, {10, 9}}, true,
         "Bullets hits Rat for 8 damage"},
    }));

// A shot aimed at its own shooter hits whatever it meets first, dodging or
// not, as an aimed hit.
TEST_F(ShotTest, AShotAimedAtTheShooterHitsTheFirstCreatureItMeets) {
  INTELIGENTNY* rat = rat_at(8, 5, true);
  EXPECT_TRUE(gun->fire_shot(5, 5, 15, 5, shooter, 1000));
  EXPECT_EQ(description_store.get_named_text("TRAFIENIE"), "Bullets hits Rat killing it");
  EXPECT_TRUE(rat->dead);
}

// Armour-piercing rounds damage the worn vest, which says so; the skin then
// takes all of the blow, and " without damage" is not added to that text.
TEST_F(ShotTest, ABlowTheArmourReportedHasNoWithoutDamage) {
  gun->magazine.properties = property::NORMAL | property::ARMOR_PERCING;
  INTELIGENTNY* rat = rat_at(8, 50);
  wear_pierced_vest(*rat);
  EXPECT_TRUE(gun->fire_shot(5, 5, 15, 5, rat, 1000));
  EXPECT_EQ(description_store.get_named_text("TRAFIENIE"), "Bullets hits Rat, damaging his Vest,");
  EXPECT_EQ(rat->hit_points.value, 50);
}

// Landing where items lie: a draw below the number of items (hidden
// mechanisms left out) plus one picks the one damaged, 0 none; it takes
// half a draw below D plus half of D, and so does the terrain.
TEST_F(ShotTest, ALandingShotMayDamageOneOfTheItemsThere) {
  struct Case {
    int32_t pick;
    int32_t first_lost;
    int32_t second_lost;
  };
  for (const Case& c : {Case{0, 0, 0}, Case{1, 7, 0}, Case{2, 0, 7}}) {
    SCOPED_TRACE(c.pick);
    auto* first = own_item<BRON_RECZNA>();
    auto* mechanism = own_item<PRZEDMIOT_STERUJACY>();
    auto* second = own_item<BRON_RECZNA>();
    for (ITEM* item : {static_cast<ITEM*>(first), static_cast<ITEM*>(mechanism),
                       static_cast<ITEM*>(second)}) {
      item->hit_points = item->max_hit_points = 50;
      item->set_position(8, 5);
      level.add_item(item);
    }
    level.map.cells[8][5].hp = 100;
    // 12 at the muzzle, 10 on point 3 where the reach ends.
    std::deque<std::pair<int32_t, int32_t>> draws = {{7, 6}, {3, c.pick}};
    if (c.pick != 0) draws.push_back({10, 4});
    draws.push_back({10, 9});
    use_script(draws);
    EXPECT_FALSE(gun->fire_shot(5, 5, 15, 5, nullptr, 3));
    EXPECT_TRUE(script.empty());
    EXPECT_EQ(first->hit_points, 50 - c.first_lost);
    EXPECT_EQ(second->hit_points, 50 - c.second_lost);
    EXPECT_EQ(mechanism->hit_points, 50);
    EXPECT_EQ(level.map.cells[8][5].hp, 100 - 9);
    for (ITEM* item : {static_cast<ITEM*>(first), static_cast<ITEM*>(mechanism),
                       static_cast<ITEM*>(second)}) {
      level.remove_item(item);
    }
  }
}

// Seen by the hero without a light on it, the landing still shows; a cell
// neither seen nor lit shows nothing.
TEST_F(ShotTest, TheLandingShowsWhereTheHeroSeesIt) {
  hero_at({30, 15});
  for (int32_t x = 0; x < map_width; ++x) level.map.cells[x][5].lit = false;
  level.map.cells[8][5].visible = true;
  EXPECT_FALSE(gun->fire_shot(5, 5, 15, 5, nullptr, 3));
  EXPECT_EQ(shown_at(8), '*');
  EXPECT_EQ(shown_colour_at(8), 14);
  EXPECT_FALSE(gun->fire_shot(5, 5, 15, 5, nullptr, 4));
  EXPECT_EQ(shown_at(9), ' ');
}

// A powered gun pays a point of its carrier's energy for every round.
TEST_F(ShotTest, EachShotDrainsThePowerOfAPoweredGun) {
  shooter->energy.value = shooter->energy.maximum = 5;
  gun->power_state = power_on;
  EXPECT_FALSE(gun->fire_shot(5, 5, 15, 5, nullptr, 3));
  EXPECT_EQ(shooter->energy.value, 4);
  EXPECT_EQ(gun->power_state, power_on);
}

TEST_F(ShotTest, AShotIntoAWallDamagesItsTerrain) {
  picture({"", "", "", "", "", "#........W"});
  level.map.cells[9][5].hp = 100;
  // 12 at the muzzle, 9 at the wall; no item there; 8 / 2 + 9 / 2 to the wall.
  seed_where([] { return random_below(7) == 6 && random_below(1) == 0 && random_below(9) == 8; });
  EXPECT_FALSE(gun->fire_shot(5, 5, 15, 5, nullptr, 1000));
  EXPECT_EQ(level.map.cells[9][5].hp, 92);
}

TEST_F(ShotTest, APowerlessShotHitsWithoutDamage) {
  gun->pwr = 0;
  gun->magazine.pwr = 0;
  INTELIGENTNY* rat = rat_at(8, 50);
  EXPECT_TRUE(gun->fire_shot(5, 5, 15, 5, rat, 1000));
  EXPECT_EQ(description_store.get_named_text("TRAFIENIE"), "Bullets hits Rat without damage");
  EXPECT_EQ(rat->hit_points.value, 50);
}

// Powers from data or a save may be negative: the draw then uses 0 and the
// shot does no harm, rather than healing the wall it strikes.
TEST_F(ShotTest, NegativePowersDoNoHarmAndHealNothing) {
  picture({"", "", "", "", "", "#........W"});
  level.map.cells[9][5].hp = 100;
  gun->pwr = -1000;
  gun->magazine.pwr = -2'000'000'000;
  EXPECT_FALSE(gun->fire_shot(5, 5, 15, 5, nullptr, 1000));
  EXPECT_EQ(level.map.cells[9][5].hp, 100);
}

TEST_F(ShotTest, AnEmptyMagazineFiresNothing) {
  gun->magazine.count = 0;
  INTELIGENTNY* rat = rat_at(8, 50);
  EXPECT_FALSE(gun->fire_shot(5, 5, 15, 5, rat, 1000));
  EXPECT_EQ(gun->magazine.count, 0);
  EXPECT_EQ(rat->hit_points.value, 50);
  EXPECT_EQ(shown_at(8), ' ');
}

TEST_F(GunTest, AThrownItemAlwaysCostsOneHitPoint) {
  auto* rat = place<INTELIGENTNY>(7, 7);
  rat->hit_points.value = rat->hit_points.maximum = 10;
  for (ITEM* item : {static_cast<ITEM*>(gun), static_cast<ITEM*>(own_item<SMIEC>(50000))}) {
    EXPECT_EQ(item->hit_when_thrown(shooter, rat, 5), 0);
  }
  EXPECT_EQ(rat->hit_points.value, 8);
}

}  // namespace
