// Powered weapons and armour: the bonuses and property bits while on, the
// toggle, paying one energy point per use, the creature's energy pool, and
// the per-turn hooks of power armour and batteries.
#include <gtest/gtest.h>

#include <string>

#include "hero_player/hero.h"
#include "tests/item_family/item_rules_fixture.h"

namespace {

using ItemPowerTest = ItemRulesTest;

// Switching on adds each energy bonus to its base value, for example dmg 2 + 5 = 7, and xors the
// property bits; switching off must restore every value exactly. Both calls return whether the
// state changed, so a repeated call reports false and leaves the numbers alone.
TEST_F(ItemPowerTest, HandWeaponAddsItsBonusesAndXorsItsProperties) {
  BRON_RECZNA fist;
  fist.power_state = power_off;
  fist.dmg = 2;
  fist.hit = 1;
  fist.def = 0;
  fist.dmg_energy = 5;
  fist.hit_energy = 2;
  fist.def_energy = 1;
  fist.base_properties = property::NORMAL;
  fist.properties = property::NORMAL;
  fist.properties_energy = property::NORMAL | property::ARMOR_PERCING;

  EXPECT_FALSE(fist.wylacz_energie()) << "it is not on";
  ASSERT_TRUE(fist.wlacz_energie());
  EXPECT_EQ(fist.power_state, power_on);
  EXPECT_EQ(fist.dmg, 7);
  EXPECT_EQ(fist.hit, 3);
  EXPECT_EQ(fist.def, 1);
  // Because of the xor, a bit set in both masks is cleared: NORMAL is lost while the power is on,
  // and ARMOR_PERCING alone remains.
  EXPECT_EQ(fist.properties, property::ARMOR_PERCING) << "0x3 xor 0x1";
  EXPECT_FALSE(fist.wlacz_energie()) << "already on: the bonuses are not added twice";
  EXPECT_EQ(fist.dmg, 7);

  ASSERT_TRUE(fist.wylacz_energie());
  EXPECT_EQ(fist.power_state, power_off);
  EXPECT_EQ(fist.dmg, 2);
  EXPECT_EQ(fist.hit, 1);
  EXPECT_EQ(fist.def, 0);
  EXPECT_EQ(fist.properties, property::NORMAL);
}

// Unlike the hand weapon, armour combines its bits with or, so NORMAL survives next to
// ARMOR_PERCING. The dexterity modifier starts at -1 to show that the bonus is added to it and not
// put in its place: -1 + 2 = 1, and back to -1 afterwards.
TEST_F(ItemPowerTest, ArmourAddsItsBonusesAndOrsItsProperties) {
  PANCERZ suit;
  suit.power_state = power_off;
  suit.arm = 4;
  suit.mod_dex = -1;
  suit.arm_energy = 3;
  suit.str_energy = 1;
  suit.dex_energy = 2;
  suit.spd_energy = 5;
  suit.base_properties = property::NORMAL;
  suit.properties_energy = property::NORMAL | property::ARMOR_PERCING;

  ASSERT_TRUE(suit.wlacz_energie());
  EXPECT_EQ(suit.arm, 7);
  EXPECT_EQ(suit.mod_str, 1);
  EXPECT_EQ(suit.mod_dex, 1);
  EXPECT_EQ(suit.mod_spd, 5);
  EXPECT_EQ(suit.properties, property::NORMAL | property::ARMOR_PERCING) << "0x3 or 0x1";

  ASSERT_TRUE(suit.wylacz_energie());
  EXPECT_EQ(suit.arm, 4);
  EXPECT_EQ(suit.mod_str, 0);
  EXPECT_EQ(suit.mod_dex, -1);
  EXPECT_EQ(suit.mod_spd, 0);
  EXPECT_EQ(suit.properties, property::NORMAL);
}

TEST_F(ItemPowerTest, GunAddsPowerAndAccuracyButKeepsItsProperties) {
  BRON_STRZELAJACA gun;
  gun.power_state = power_off;
  gun.pwr = 3;
  gun.acc = 1;
  gun.pwr_energy = 2;
  gun.acc_energy = 4;
  // A bit other than NORMAL is used so that any reset or mixing of the properties would show up;
  // the gun has to keep it through both switches.
  gun.properties = property::CHEM_POISON;

  ASSERT_TRUE(gun.wlacz_energie());
  EXPECT_EQ(gun.pwr, 5);
  EXPECT_EQ(gun.acc, 5);
  EXPECT_EQ(gun.properties, property::CHEM_POISON);
  ASSERT_TRUE(gun.wylacz_energie());
  EXPECT_EQ(gun.pwr, 3);
  EXPECT_EQ(gun.acc, 1);
  EXPECT_EQ(gun.properties, property::CHEM_POISON);
}

TEST_F(ItemPowerTest, AnItemThatCannotBePoweredNeverSwitches) {
  BRON_RECZNA fist;
  fist.dmg_energy = 5;
  // This is the state the constructor leaves, so an item has to be set to power_off before it can
  // be switched on, as the other tests do. The dmg_energy of 5 must stay unused.
  ASSERT_EQ(fist.power_state, power_not_powerable);
  EXPECT_FALSE(fist.wlacz_energie());
  EXPECT_FALSE(fist.wylacz_energie());
  EXPECT_FALSE(fist.Aktywuj());
  EXPECT_FALSE(fist.drain_power());
  EXPECT_EQ(fist.power_state, power_not_powerable);
  EXPECT_EQ(fist.dmg, 0);
}

// Extreme data bonuses stop at the int32 bounds instead of overflowing.
TEST_F(ItemPowerTest, BonusesStopAtTheIntegerBounds) {
  BRON_RECZNA fist;
  fist.power_state = power_off;
  fist.dmg = 2'147'483'000;
  fist.dmg_energy = 1'000'000;
  // The plain sum would be 2,148,483,000, which is 999,353 above the int32 maximum, so the result
  // is held at 2,147,483,647.
  ASSERT_TRUE(fist.wlacz_energie());
  EXPECT_EQ(fist.dmg, 2'147'483'647);
}

// Aktywuj() flips the state and charges the carrier when the item goes on: 10 becomes 9. The
// second call switches it off and leaves the 9 untouched.
TEST_F(ItemPowerTest, ToggleOnACarriedItemPaysOnePointAndToggleOffIsFree) {
  INTELIGENTNY* guard = carrier_with_energy(10);
  auto* gun = carried_by<BRON_STRZELAJACA>(guard);
  gun->power_state = power_off;

  EXPECT_TRUE(gun->Aktywuj());
  EXPECT_EQ(gun->power_state, power_on);
  EXPECT_EQ(guard->energy.value, 9);

  EXPECT_TRUE(gun->Aktywuj());
  EXPECT_EQ(gun->power_state, power_off);
  EXPECT_EQ(guard->energy.value, 9);
}

// Nobody pays for an item lying on the map: it goes off at once.
TEST_F(ItemPowerTest, ToggleOnAnItemNobodyCarriesFails) {
  auto* gun = lay<BRON_STRZELAJACA>(5, 7);
  gun->power_state = power_off;
  gun->pwr_energy = 4;
  // False means the item did not stay on. The pwr check then shows that the bonus of 4 is not left
  // behind by the failed attempt.
  EXPECT_FALSE(gun->Aktywuj());
  EXPECT_EQ(gun->power_state, power_off);
  EXPECT_EQ(gun->pwr, 0);
}

// With 0 energy the toggle fails just as it does without a carrier, but here the owner is the
// hero, so a message naming the item is queued as well.
TEST_F(ItemPowerTest, TheHeroWithoutEnergyIsToldHisItemIsOutOfPower) {
  auto* hero = place<BOHATER>(8, 9);
  hero->energy.value = 0;
  auto* fist = own<BRON_RECZNA>();
  fist->set_name("Power Fist");
  fist->wlasciciel = hero;
  fist->power_state = power_off;
  fist->dmg_energy = 5;

  EXPECT_FALSE(fist->Aktywuj());
  EXPECT_EQ(fist->power_state, power_off);
  EXPECT_EQ(fist->dmg, 0);
  EXPECT_EQ(message_buffer.pending, pending_message(13, "Your Power Fist is out of power!"));
}

// switched_off is also the expected return value of drain_power(): true means the power went off,
// not that a point was paid. energy_after belongs to the guard, whether or not he carries the
// suit.
struct DrainCase {
  const char* name;
  int32_t energy;
  bool carried;
  bool switched_off;
  int32_t energy_after;
};

TEST_F(ItemPowerTest, DrainChargesOnePointOrSwitchesOff) {
  const DrainCase cases[] = {
      {"paid", 5, true, false, 4},
      // Spending the last point already fails.
      {"the last point", 1, true, true, 0},
      {"no energy", 0, true, true, 0},
      {"not carried", 5, false, true, 5},
  };
  for (const DrainCase& c : cases) {
    SCOPED_TRACE(c.name);
    INTELIGENTNY* guard = carrier_with_energy(c.energy);
    auto* suit = own<PANCERZ>();
    if (c.carried) suit->wlasciciel = guard;
    suit->power_state = power_off;
    suit->arm_energy = 2;
    // wlacz_energie() charges nothing by itself, so the drain below is the only payment: 5 becomes
    // 4 in the paid case.
    ASSERT_TRUE(suit->wlacz_energie());

    EXPECT_EQ(suit->drain_power(), c.switched_off);
    EXPECT_EQ(suit->power_state, c.switched_off ? power_off : power_on);
    EXPECT_EQ(suit->arm, c.switched_off ? 0 : 2);
    EXPECT_EQ(guard->energy.value, c.energy_after);
    EXPECT_EQ(message_buffer.pending, "") << "only the hero is told";
  }
}

// False here means there was nothing to switch off. It is the same answer as for a successful
// payment, so the return value alone does not tell whether a point was spent; the unchanged 5
// does.
TEST_F(ItemPowerTest, DrainOnAnItemThatIsOffDoesNothing) {
  INTELIGENTNY* guard = carrier_with_energy(5);
  auto* suit = carried_by<PANCERZ>(guard);
  suit->power_state = power_off;
  EXPECT_FALSE(suit->drain_power());
  EXPECT_EQ(suit->power_state, power_off);
  EXPECT_EQ(guard->energy.value, 5);
}

// Shared by the use_energy and add_energy tests. n is the amount passed, result the returned
// value, and the _after fields the pool expected afterwards.
struct EnergyCase {
  const char* name;
  int32_t value;
  int32_t maximum;
  int32_t n;
  bool result;
  int32_t value_after;
  int32_t maximum_after;
};

// The result tells whether anything is left, not whether the cost could be met: using 3 of 3
// returns false even though it was covered. This is why an item goes off on its carrier's last
// point. Using 10 of 3 stops at 0 instead of going negative.
TEST_F(ItemPowerTest, UseEnergyFailsOnceThePoolIsEmpty) {
  const EnergyCase cases[] = {
      {"enough", 5, 10, 1, true, 4, 10},
      {"down to nothing", 3, 10, 3, false, 0, 10},
      {"more than there is", 3, 10, 10, false, 0, 10},
      {"empty", 0, 10, 1, false, 0, 10},
  };
  for (const EnergyCase& c : cases) {
    SCOPED_TRACE(c.name);
    MONSTER creature;
    creature.energy.value = c.value;
    creature.energy.maximum = c.maximum;
    EXPECT_EQ(creature.use_energy(c.n), c.result);
    EXPECT_EQ(creature.energy.value, c.value_after);
  }
}

// The maximum is first cut to 999 and the value then limited by it: 995 + 10 would fit under 1200
// but ends at 999. A full pool returns false, which tells the caller that nothing was added.
TEST_F(ItemPowerTest, AddEnergyFillsUpToTheMaximumAndNoMaximumAbove999) {
  const EnergyCase cases[] = {
      {"below the maximum", 5, 10, 3, true, 8, 10},
      {"past the maximum", 8, 10, 5, true, 10, 10},
      {"full", 10, 10, 5, false, 10, 10},
      {"a huge maximum is cut", 20, 1200, 5, true, 25, 999},
      {"cut below the value", 995, 1200, 10, true, 999, 999},
  };
  for (const EnergyCase& c : cases) {
    SCOPED_TRACE(c.name);
    MONSTER creature;
    creature.energy.value = c.value;
    creature.energy.maximum = c.maximum;
    EXPECT_EQ(creature.add_energy(c.n), c.result);
    EXPECT_EQ(creature.energy.value, c.value_after);
    EXPECT_EQ(creature.energy.maximum, c.maximum_after);
  }
}

// Three points keep the suit on for two turns: 3 to 2, then 2 to 1. The third upkeep takes the
// last point, which counts as failure, so the suit goes off and its armour bonus of 2 is removed.
TEST_F(ItemPowerTest, WornPowerArmourPaysEachTurnUntilTheEnergyRunsOut) {
  INTELIGENTNY* guard = carrier_with_energy(3);
  auto* suit = carried_by<PANCERZ>(guard);
  suit->power_state = power_off;
  suit->arm_energy = 2;
  ASSERT_TRUE(suit->wlacz_energie());

  suit->upkeep();
  EXPECT_EQ(guard->energy.value, 2);
  suit->upkeep();
  EXPECT_EQ(guard->energy.value, 1);
  EXPECT_EQ(suit->power_state, power_on);
  suit->upkeep();
  EXPECT_EQ(suit->power_state, power_off);
  EXPECT_EQ(guard->energy.value, 0);
  EXPECT_EQ(suit->arm, 0);
}

struct ArmourHookCase {
  const char* name;
  int32_t arm_energy, str_energy, dex_energy, spd_energy;
  bool pays;
};

// A speed penalty costs a point but a dexterity penalty does not, so the sign matters for
// dexterity alone. A suit with no bonus at all is free to wear even while it is on.
TEST_F(ItemPowerTest, OnlyAPositiveDexterityBonusCostsOnItsOwn) {
  const ArmourHookCase cases[] = {
      {"armour bonus", 1, 0, 0, 0, true},     {"strength bonus", 0, 1, 0, 0, true},
      {"speed penalty", 0, 0, 0, -1, true},   {"dexterity bonus", 0, 0, 1, 0, true},
      {"dexterity penalty", 0, 0, -1, 0, false}, {"no bonus", 0, 0, 0, 0, false},
  };
  for (const ArmourHookCase& c : cases) {
    SCOPED_TRACE(c.name);
    INTELIGENTNY* guard = carrier_with_energy(5);
    auto* suit = carried_by<PANCERZ>(guard);
    // The state is set directly, without wlacz_energie(), since this test looks at the upkeep
    // charge and not at the modifiers.
    suit->power_state = power_on;
    suit->arm_energy = c.arm_energy;
    suit->str_energy = c.str_energy;
    suit->dex_energy = c.dex_energy;
    suit->spd_energy = c.spd_energy;
    suit->upkeep();
    EXPECT_EQ(guard->energy.value, c.pays ? 4 : 5);
  }
}

// Nobody carries these two, so upkeep finds no one to pay and switches them off, taking the
// bonuses back. The weapon is included to show that the rule is not limited to armour.
TEST_F(ItemPowerTest, PowerLeftOnOnTheMapGoesOffAtTheNextTurn) {
  auto* suit = lay<PANCERZ>(5, 7);
  suit->power_state = power_off;
  suit->arm_energy = 2;
  ASSERT_TRUE(suit->wlacz_energie());
  auto* fist = lay<BRON_RECZNA>(6, 7);
  fist->power_state = power_off;
  fist->dmg_energy = 4;
  ASSERT_TRUE(fist->wlacz_energie());

  suit->upkeep();
  fist->upkeep();
  EXPECT_EQ(suit->power_state, power_off);
  EXPECT_EQ(suit->arm, 0);
  EXPECT_EQ(fist->power_state, power_off);
  EXPECT_EQ(fist->dmg, 0);
}

TEST_F(ItemPowerTest, ABatteryTopsUpItsCarrierOnlyBelowItsCapacity) {
  INTELIGENTNY* guard = carrier_with_energy(7);
  // Kept well above the battery's capacity of 10, so that it is the capacity and not the guard's
  // own limit that stops the charging.
  guard->energy.maximum = 20;
  auto* battery = carried_by<BATERIA>(guard);
  battery->capacity = 10;
  battery->recharge_rate = 2;
  battery->charge = 33;

  battery->upkeep();
  EXPECT_EQ(guard->energy.value, 9);
  // The capacity is compared before the points are given: 9 is below 10, so the full rate of 2
  // goes in and the pool ends at 11, one above the capacity.
  battery->upkeep();
  EXPECT_EQ(guard->energy.value, 11) << "below the capacity it gives the whole rate";
  battery->upkeep();
  EXPECT_EQ(guard->energy.value, 11) << "at the capacity it gives nothing";
  EXPECT_EQ(battery->charge, 33);
}

struct BatteryCase {
  const char* name;
  int32_t rate;
  bool carried;
  int32_t energy_after_three_turns;
};

// A negative rate of -n gives one point with a chance of one in n, so -1 gives a point every turn
// and three turns give 3. The loose battery has a good rate of 5, yet the guard gets nothing
// because wlasciciel is not set.
TEST_F(ItemPowerTest, BatteryRatesAndALooseBattery) {
  const BatteryCase cases[] = {
      {"one in one", -1, true, 3},
      {"rate 0", 0, true, 0},
      {"not carried", 5, false, 0},
  };
  for (const BatteryCase& c : cases) {
    SCOPED_TRACE(c.name);
    INTELIGENTNY* guard = carrier_with_energy(0);
    guard->energy.maximum = 50;
    auto* battery = own<BATERIA>();
    if (c.carried) battery->wlasciciel = guard;
    battery->capacity = 50;
    battery->recharge_rate = c.rate;
    for (int turn = 0; turn < 3; ++turn) battery->upkeep();
    EXPECT_EQ(guard->energy.value, c.energy_after_three_turns);
  }
}

TEST_F(ItemPowerTest, ANegativeRateGivesOnePointOnlySometimes) {
  INTELIGENTNY* guard = carrier_with_energy(0);
  guard->energy.maximum = 1000;
  auto* battery = carried_by<BATERIA>(guard);
  // Far above the 400 points that could be gained at most, so the capacity cannot cut the count
  // short.
  battery->capacity = 1000;
  battery->recharge_rate = -4;
  for (int turn = 0; turn < 400; ++turn) battery->upkeep();
  // One in four over 400 turns: about 100 points, never more than one a turn.
  EXPECT_GT(guard->energy.value, 50);
  // The draws are random, so the limits are wide. With a chance of 1/4 the standard deviation is
  // about 8.7 points, which puts 50 and 150 more than five deviations from the mean; narrower
  // limits would make chance failures more likely.
  EXPECT_LT(guard->energy.value, 150);
}

}  // namespace
