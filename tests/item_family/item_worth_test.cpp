// The numbers intelligent creatures compare items by: worth of every class
// (a weapon with any damage or no maximum is worth nothing), the melee and
// ranged ratings, and the weights carrying is measured by.
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>

#include "tests/item_family/item_fixture.h"

namespace {

using ItemWorthTest = ItemTest;

// The two values that results are held at when the exact product leaves the 32-bit range.
constexpr int32_t int_max = std::numeric_limits<int32_t>::max();
constexpr int32_t int_min = std::numeric_limits<int32_t>::min();

// A maker and the worth its item must have. The maker returns a new item that the caller has to
// delete.
struct WorthCase {
  const char* name;
  std::function<ITEM*()> make;
  int32_t worth;
};

// A whole sword is worth 65, which equals 5 + 10 x (1 + 2 + 3). The state of repair then acts as a
// whole-number quotient: 9 / 10 gives 0 and so no worth, 20 / 10 gives 2 and so 130.
BRON_RECZNA* hand_weapon(int32_t hit_points, int32_t max_hit_points) {
  auto* sword = new BRON_RECZNA;
  sword->price = 5;
  sword->dmg = 1;
  sword->hit = 2;
  sword->def = 3;
  sword->hit_points = hit_points;
  sword->max_hit_points = max_hit_points;
  return sword;
}

// The expected 130 equals 100 + 10 x 3. Power is set high so that counting it by mistake could not
// go unnoticed.
BRON_STRZELAJACA* gun(int32_t hit_points, int32_t max_hit_points) {
  auto* rifle = new BRON_STRZELAJACA;
  rifle->price = 100;
  rifle->acc = 3;
  rifle->pwr = 50;  // not part of its worth
  rifle->hit_points = hit_points;
  rifle->max_hit_points = max_hit_points;
  return rifle;
}

// Sets no price, so the 100 expected for harmless pills is the one a new PIGULKA starts with.
PIGULKA* pill(int32_t purpose) {
  auto* pill = new PIGULKA;
  pill->purpose = purpose;
  return pill;
}

// Sets nothing but the price. With 99 as the price and 0 as the expected worth, the table shows
// for which classes price does not count at all.
template <typename T>
T* priced(int32_t price) {
  auto* item = new T;
  item->price = price;
  return item;
}

TEST_F(ItemWorthTest, WorthOfEveryClass) {
  const WorthCase cases[] = {
      {"hand weapon, whole", [] { return hand_weapon(10, 10); }, 65},
      {"hand weapon, 9 of 10", [] { return hand_weapon(9, 10); }, 0},
      {"hand weapon, no maximum", [] { return hand_weapon(5, 0); }, 0},
      {"hand weapon, negative maximum", [] { return hand_weapon(5, -1); }, 0},
      {"hand weapon, twice its maximum", [] { return hand_weapon(20, 10); }, 130},
      {"gun, whole", [] { return gun(1, 1); }, 130},
      {"gun, no maximum", [] { return gun(0, 0); }, 0},
      {"ammunition",
       [] {
         // Unlike a gun, rounds count their power, and the stack counts as a whole: 30 x (1 + 10 x
         // (2 + 1)) = 930.
         auto* ammo = priced<AMUNICJA>(1);
         ammo->pwr = 2;
         ammo->acc = 1;
         ammo->count = 30;
         return ammo;
       },
       930},
      {"armour",
       [] {
         // 26 equals 10 x 3 for the armour value plus the modifiers as they are, -1 + 2 - 5, so
         // bad modifiers lower the worth.
         auto* suit = new PANCERZ;
         suit->arm = 3;
         suit->mod_str = -1;
         suit->mod_dex = 2;
         suit->mod_spd = -5;
         return suit;
       },
       26},
      {"grenade",
       [] {
         // Price, power and range simply add up: 1 + 3 + 4.
         auto* bomb = priced<GRANAT>(1);
         bomb->pwr = 3;
         bomb->rng = 4;
         return bomb;
       },
       8},
      {"armed grenade",
       [] {
         // Arming takes away the whole worth, price included.
         auto* bomb = priced<GRANAT>(1);
         bomb->pwr = 3;
         bomb->activated = true;
         return bomb;
       },
       0},
      {"corpse", [] { return priced<CIALO>(77); }, 77},
      {"battery without recharge",
       [] {
         // The capacity alone makes the worth here; no price is set.
         auto* battery = new BATERIA;
         battery->capacity = 50;
         return battery;
       },
       50},
      {"recharging battery",
       [] {
         // A negative rate is a slow recharge, not a loss, so it raises the worth from 50 to 150.
         auto* battery = new BATERIA;
         battery->capacity = 50;
         battery->recharge_rate = -4;
         return battery;
       },
       150},
      {"plain item", [] { return priced<ITEM>(99); }, 0},
      {"plain stack", [] { return priced<LICZEBNY>(99); }, 0},
      {"programmer", [] { return priced<PROGRAMATOR>(99); }, 0},
      {"repair kit", [] { return priced<ZESTAW_NAPRAWCZY>(99); }, 0},
      {"junk", [] { return priced<SMIEC>(99); }, 0},
      {"mechanism", [] { return priced<PRZEDMIOT_STERUJACY>(99); }, 0},
      {"robot shell", [] { return priced<POWLOKA_ROBOTA>(99); }, 0},
      {"CPU", [] { return priced<PROCESOR>(99); }, 0},
      {"leg", [] { return priced<NOGA_ROBOTA>(99); }, 0},
  };
  for (const WorthCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each item lives for one turn of the loop and is freed even when the check fails.
    std::unique_ptr<ITEM> item(c.make());
    EXPECT_EQ(item->worth(), c.worth);
  }
}

struct PillCase {
  int32_t purpose;
  int32_t worth;
};

// Pills that harm the eater are worth nothing; the others their price.
TEST_F(ItemWorthTest, HarmfulPillsAreWorthNothing) {
  // Neither the range nor even against odd decides: 102 and 108 keep their price while 150 and 152
  // lose it, and 151 and 153 keep it while 101 and 103 do not. The rule goes by single values.
  const PillCase cases[] = {
      {100, 100}, {101, 0}, {102, 100}, {103, 0}, {105, 0}, {107, 0}, {108, 100}, {109, 0},
      {111, 0},   {113, 0}, {150, 0},   {151, 100}, {152, 0}, {153, 100},
  };
  for (const PillCase& c : cases) {
    SCOPED_TRACE(c.purpose);
    std::unique_ptr<PIGULKA> item(pill(c.purpose));
    EXPECT_EQ(item->worth(), c.worth);
  }
}

TEST_F(ItemWorthTest, HugeValuesStopAtTheIntegerBounds) {
  AMUNICJA ammo;
  ammo.price = int_max;
  ammo.pwr = int_max;
  ammo.count = int_max;
  EXPECT_EQ(ammo.worth(), int_max);
  // A negative count turns the product negative, so the lower bound is tested with the same price
  // and power.
  ammo.count = -2;
  EXPECT_EQ(ammo.worth(), int_min);

  // Here the quotient of hit points and maximum is itself the largest integer, so the overflow
  // comes from multiplying by it.
  std::unique_ptr<BRON_RECZNA> sword(hand_weapon(int_max, 1));
  sword->price = int_max;
  EXPECT_EQ(sword->worth(), int_max);

  // The weight of a stack is held at the bound in the same way as worth.
  LICZEBNY stack;
  stack.count = int_max;
  stack.base_weight = 1000;
  EXPECT_EQ(stack.weight(), int_max);
}

struct RatingCase {
  const char* name;
  int32_t hit, def, dmg, properties;
  int32_t rating;
};

TEST_F(ItemWorthTest, MeleeRating) {
  // Armour piercing doubles the rating and each of the four other effects adds half: 80 becomes
  // 120 for the radiation and 240 for the piercing.
  const RatingCase cases[] = {
      {"plain", 1, 1, 2, property::NORMAL, 80},
      {"armour piercing and radioactive", 1, 1, 2, property::ARMOR_PERCING | property::RADIOACTIVE,
       240},
      // 10, 15, 22, 33, 49: truncated at each step.
      {"all four effects", 0, 0, 1,
       property::RADIOACTIVE | property::CHEM_POISON | property::PARALYZE | property::STUN, 49},
      {"other bits count for nothing", 0, 0, 1, property::SMOKE | property::INCENDIARY, 10},
  };
  for (const RatingCase& c : cases) {
    SCOPED_TRACE(c.name);
    BRON_RECZNA sword;
    sword.hit = c.hit;
    sword.def = c.def;
    sword.dmg = c.dmg;
    sword.properties = c.properties;
    EXPECT_EQ(sword.melee_rating(), c.rating);
  }
  GRANAT bomb;  // one rule for every class
  bomb.dmg = 1;
  EXPECT_EQ(bomb.melee_rating(), 10);
}

// The gun's own values and its rounds', the effect bits the rounds'.
TEST_F(ItemWorthTest, RangedRatingOfAGunAndItsMagazine) {
  // The gun's own STUN bit is set to show that it is ignored: the rating is 110 and not half as
  // much again.
  BRON_STRZELAJACA rifle;
  rifle.acc = 2;
  rifle.pwr = 3;
  rifle.properties = property::STUN;
  rifle.magazine.acc = 1;
  rifle.magazine.pwr = 1;
  rifle.magazine.properties = property::NORMAL;
  EXPECT_EQ(rifle.ranged_rating(), 110);
  // With the bits on the rounds they do count: 110 x 2 x 1.5 = 330.
  rifle.magazine.properties = property::ARMOR_PERCING | property::CHEM_POISON;
  EXPECT_EQ(rifle.ranged_rating(), 330);

  // A weapon that does not shoot has no ranged rating, however good its melee values.
  BRON_RECZNA sword;
  sword.hit = 9;
  EXPECT_EQ(sword.ranged_rating(), 0);
}

TEST_F(ItemWorthTest, WeightsOfStacksGunsAndRobotShells) {
  LICZEBNY stack;
  stack.count = 5;
  stack.base_weight = 12;
  EXPECT_EQ(stack.weight(), 60);

  // 500 for the gun and 7 rounds of 3 grams give 521.
  BRON_STRZELAJACA rifle;
  rifle.base_weight = 500;
  rifle.magazine.count = 7;
  rifle.magazine.base_weight = 3;
  EXPECT_EQ(rifle.weight(), 521);

  // Weighed empty first, then with parts. The CPU is reached through its own pointer and the rest
  // through the two lists, and the gun brings its rounds along, so its part is 521 and not 500.
  POWLOKA_ROBOTA shell;
  shell.base_weight = 1000;
  EXPECT_EQ(shell.weight(), 1000);
  PROCESOR cpu;
  cpu.base_weight = 50;
  NOGA_ROBOTA left;
  NOGA_ROBOTA right;
  left.base_weight = right.base_weight = 200;
  shell.cpu = &cpu;
  shell.move_items = {&left, &right};
  shell.action_items = {&rifle};
  EXPECT_EQ(shell.weight(), 1000 + 50 + 400 + 521);
}

}  // namespace
