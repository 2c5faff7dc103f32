// Effects on creatures: each property bit through resistances and armour
// onto the status counters, with what it tells the player; the effects of
// clouds and fires; and mutations.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "core/globals.h"
#include "core/messages.h"
#include "core/random.h"
#include "hero_player/hero.h"
#include "item_family/items.h"
#include "tests/creature_family/creature_fixture.h"

namespace {

// A row that expects silence uses an empty string instead, because this would still produce the
// prefix.
std::string shown(int colour, const std::string& text) {
  return std::string(" @") + static_cast<char>(colour) + text;
}

// Static, so that the lambdas set as services can write to it without capturing the fixture; SetUp
// empties it.
std::vector<std::string>& hero_calls() {
  static std::vector<std::string> calls;
  return calls;
}

// True when no draw was made since the generator was seeded with `seed`.
bool no_draw_since(uint32_t seed) {
  // Compares the next number with the first one the seed gives: a draw made in between would have
  // moved the sequence on. The check leaves the generator reseeded and one draw along, so it
  // belongs after the code under test.
  const uint32_t next = genrand_int32();
  init_genrand(seed);
  return next == genrand_int32();
}

using STATUS = std::array<int32_t, status_count>;

// Armour that records the damage it is asked to take.
struct TestArmour : PANCERZ {
  // Returning 0 and changing nothing keeps the vest intact, so the list of amounts is the whole
  // record.
  int32_t take_damage(int32_t n) override {
    damage.push_back(n);
    return 0;
  }
  std::vector<int32_t> damage;
};

class EffectsTest : public CreatureTest {
 protected:
  void SetUp() override {
    CreatureTest::SetUp();
    hero_calls().clear();
    creature_services.stop_repeated_action = [](MONSTER& who) {
      hero_calls().push_back("stop " + who.name);
    };
    // Does nothing, so that a creature can die here without an experience service behind it.
    creature_services.add_experience = [](MONSTER&, int32_t) {};
    // The tests compare the whole pending buffer, so it has to start empty.
    message_buffer.clear_pending_messages();
  }

  // Each animal gets the next column of row 5, starting at 2, so a loop can place many without two
  // sharing a cell. The 35 rows of the large effect table use columns 2 to 36; a longer table has
  // to stay within map_width.
  ZWIERZAK* animal(int32_t hp = 20, bool seen = true) {
    auto* creature = place<ZWIERZAK>(next_x_++, 5);
    creature->set_name("Rat");
    creature->hit_points.value = creature->hit_points.maximum = hp;
    creature->seen_by_hero = seen;
    return creature;
  }

  // Puts the armour on directly, past the inventory, so a test controls its protection and
  // property bits alone. The owner link and the armor pointer are set together.
  TestArmour* wear(MONSTER& creature, int32_t arm, int32_t properties) {
    auto* armour = own_item<TestArmour>();
    armour->set_name("Vest");
    armour->arm = arm;
    armour->properties = properties;
    armour->wlasciciel = &creature;
    creature.armor = armour;
    return armour;
  }

 private:
  int32_t next_x_ = 2;
};

struct EffectCase {
  const char* name;
  // kind is a set of property bits and may hold several; strength is the force before resistance
  // and endurance are taken off.
  int32_t kind, strength;
  // Resistance is a percentage taken off the strength first: 10 at 50 leaves 5, at 100 nothing. A
  // negative one adds: 7 at -50 is 10.5, kept as 10.
  int resist_index, resist;  // resist_index -1: no resistance set
  // Endurance counts against stun and shock. Stun is three times the strength less endurance: 3 *
  // 10 - 6 = 24, or 3 * 5 - 6 = 9 at half resistance. A shock loses half the endurance: 10 - 4 / 2
  // = 8 wounds, 5 - 4 / 2 = 3 at half resistance, and 2 - 4 / 2 = 0 does nothing.
  int32_t endurance;
  int counter;  // the status counter under test, -1 for none
  // The old value matters differently by effect. Radiation adds up. Poison adds when it exceeds
  // half the counter: against 10, a 5 changes nothing and a 6 gives 16. Stun keeps the larger
  // value. Paralysis subtracts, 9 - 10 = -1, unless haste is above the strength. Fire closes half
  // the gap to its strength: 8 + (10 - 8) / 2 = 9, and -10 + 20 / 2 = 0.
  int32_t before, after;
  std::string messages;
  int32_t hp_after;
};

TEST_F(EffectsTest, EachEffectBitActsOnItsCounterThroughItsResistance) {
  using namespace property;
  using status_index::PARALYSIS_HASTE, status_index::POISON, status_index::RADIATION,
      status_index::TEMPERATURE;
  // Property and status index both have a STUN. Importing the index by its own name would hide the
  // property bit that the rows need, hence the alias.
  constexpr int STUNNED = status_index::STUN;
  namespace r = resist_index;
  // Rows with the same counter differ in one input at a time, so a failing row points at one rule.
  // An empty message means the player is told nothing, which for fire holds even when the
  // temperature changes.
  const EffectCase cases[] = {
      {"radiation", RADIOACTIVE, 10, -1, 0, 1, RADIATION, 0, 10,
       shown(14, "Rat has been radiated."), 20},
      {"radiation adds up", RADIOACTIVE, 10, -1, 0, 1, RADIATION, 4, 14,
       shown(14, "Rat has been radiated."), 20},
      {"radiation 10 at resistance 50", RADIOACTIVE, 10, r::RADIATION, 50, 1, RADIATION, 0, 5,
       shown(14, "Rat has been radiated."), 20},
      {"radiation 10 at resistance 100", RADIOACTIVE, 10, r::RADIATION, 100, 1, RADIATION, 0, 0, "",
       20},
      {"a negative resistance adds, truncated", RADIOACTIVE, 7, r::RADIATION, -50, 1, RADIATION, 0,
       10, shown(14, "Rat has been radiated."), 20},
      {"poison", CHEM_POISON, 10, -1, 0, 1, POISON, 0, 10, shown(2, "Rat has been poisoned."), 20},
      {"poison not above half the counter is still told", CHEM_POISON, 5, -1, 0, 1, POISON, 10, 10,
       shown(2, "Rat has been poisoned."), 20},
      {"poison above half the counter adds", CHEM_POISON, 6, -1, 0, 1, POISON, 10, 16,
       shown(2, "Rat has been poisoned."), 20},
      {"poison resisted", CHEM_POISON, 10, r::POISON, 100, 1, POISON, 0, 0, "", 20},
      {"stun: three times less endurance", STUN, 10, -1, 0, 6, STUNNED, 0, 24,
       shown(8, "Rat has been stunned."), 20},
      {"stun does not add up", STUN, 10, -1, 0, 6, STUNNED, 24, 24, "", 20},
      {"a heavier stun replaces", STUN, 10, -1, 0, 6, STUNNED, 23, 24,
       shown(8, "Rat has been stunned."), 20},
      {"stun resisted by half", STUN, 10, r::STUN, 50, 6, STUNNED, 0, 9,
       shown(8, "Rat has been stunned."), 20},
      {"stun shrugged off", STUN, 2, -1, 0, 6, STUNNED, 0, 0, "", 20},
      {"paralyse", PARALYZE, 10, -1, 0, 4, PARALYSIS_HASTE, 0, -10,
       shown(1, "Rat has been slowed."), 20},
      {"paralysis piles up", PARALYZE, 10, -1, 0, 4, PARALYSIS_HASTE, -5, -15,
       shown(1, "Rat has been slowed."), 20},
      {"haste above the strength holds", PARALYZE, 10, -1, 0, 4, PARALYSIS_HASTE, 20, 20, "", 20},
      {"haste below the strength gives way", PARALYZE, 10, -1, 0, 4, PARALYSIS_HASTE, 9, -1,
       shown(1, "Rat has been slowed."), 20},
      {"paralysis resisted by half", PARALYZE, 10, r::PARALYSIS, 50, 4, PARALYSIS_HASTE, 0, -5,
       shown(1, "Rat has been slowed."), 20},
      {"fire heats halfway, untold", INCENDIARY, 10, -1, 0, 1, TEMPERATURE, 0, 5, "", 20},
      {"a hotter fire heats more", INCENDIARY, 10, -1, 0, 1, TEMPERATURE, 8, 9, "", 20},
      {"a cooler fire does nothing", INCENDIARY, 4, -1, 0, 1, TEMPERATURE, 8, 8, "", 20},
      {"fire thaws the frozen", INCENDIARY, 10, -1, 0, 1, TEMPERATURE, -10, 0, "", 20},
      {"fire resisted by half", INCENDIARY, 10, r::FIRE, 50, 1, TEMPERATURE, 0, 2, "", 20},
      {"electric wounds at once", ELECTRIC, 10, -1, 0, 4, -1, 0, 0,
       shown(5, "Rat has been shocked for 8 damage."), 12},
      {"electric resisted by half", ELECTRIC, 10, r::ELECTRIC, 50, 4, -1, 0, 0,
       shown(5, "Rat has been shocked for 3 damage."), 17},
      {"a weak shock does nothing", ELECTRIC, 2, -1, 0, 4, -1, 0, 0, "", 20},
      // One effect per call, the first present in the order fire,
      // radiation, poison, stun, electric, paralyse.
      {"fire before radiation", INCENDIARY | RADIOACTIVE, 10, -1, 0, 1, TEMPERATURE, 0, 5, "", 20},
      {"radiation before paralysis", RADIOACTIVE | PARALYZE, 10, -1, 0, 1, RADIATION, 0, 10,
       shown(14, "Rat has been radiated."), 20},
      {"poison before stun", CHEM_POISON | STUN | ELECTRIC, 10, -1, 0, 1, POISON, 0, 10,
       shown(2, "Rat has been poisoned."), 20},
      {"stun before electric", STUN | ELECTRIC | PARALYZE, 10, -1, 0, 6, STUNNED, 0, 24,
       shown(8, "Rat has been stunned."), 20},
      {"electric before paralysis", ELECTRIC | PARALYZE, 10, -1, 0, 4, -1, 0, 0,
       shown(5, "Rat has been shocked for 8 damage."), 12},
      {"stunning smoke", SMOKE | STUN, 10, -1, 0, 6, STUNNED, 0, 24,
       shown(8, "Rat has been stunned."), 20},
      {"plain smoke does nothing", SMOKE, 10, -1, 0, 1, -1, 0, 0, "", 20},
      {"no effect bit", NORMAL | ARMOR_PERCING | EXPLOSIVE | VAMPIRIC, 10, -1, 0, 1, -1, 0, 0, "",
       20},
  };
  for (const EffectCase& c : cases) {
    SCOPED_TRACE(c.name);
    message_buffer.clear_pending_messages();
    // A new rat per row, so counters, resistances and wounds do not carry over.
    ZWIERZAK* rat = animal();
    rat->endurance.value = c.endurance;
    if (c.resist_index >= 0) rat->resists[static_cast<size_t>(c.resist_index)] = c.resist;
    // The whole array is compared, so an effect that spills into a counter other than the one
    // under test fails too. With counter -1 all of them must stay at zero.
    STATUS expected{};
    if (c.counter >= 0) {
      rat->status[static_cast<size_t>(c.counter)] = c.before;
      expected[static_cast<size_t>(c.counter)] = c.after;
    }
    // The result is 0 whether the effect acted, was resisted or had no bit to act on.
    EXPECT_EQ(rat->apply_effect(c.kind, c.strength), 0);
    EXPECT_EQ(STATUS(rat->status), expected);
    EXPECT_EQ(message_buffer.pending, c.messages);
    EXPECT_EQ(rat->hit_points.value, c.hp_after);
  }
  // None of them stops the hero's repeated command.
  EXPECT_TRUE(hero_calls().empty());
}

TEST_F(EffectsTest, OfSeveralEffectBitsOnlyTheFirstInPriorityOrderActs) {
  using namespace property;
  using status_index::PARALYSIS_HASTE, status_index::POISON, status_index::RADIATION,
      status_index::TEMPERATURE;
  constexpr int STUNNED = status_index::STUN;
  // Each row carries its own bit and every bit after it in the order.
  struct Case {
    const char* name;
    int32_t kind;
    int counter;  // -1: the electric shock, which wounds instead
    int32_t after;
    std::string messages;
    int32_t hp_after;
  };
  // Going down the table, each row drops the leading bit of the row above, so every effect takes
  // its turn as the first. Stun gives 26 here and not 24 because endurance is 4: 3 * 10 - 4.
  const Case cases[] = {
      {"fire", INCENDIARY | RADIOACTIVE | CHEM_POISON | STUN | ELECTRIC | PARALYZE, TEMPERATURE, 5, "",
       20},
      {"radiation", RADIOACTIVE | CHEM_POISON | STUN | ELECTRIC | PARALYZE, RADIATION, 10,
       shown(14, "Rat has been radiated."), 20},
      {"poison", CHEM_POISON | STUN | ELECTRIC | PARALYZE, POISON, 10, shown(2, "Rat has been poisoned."),
       20},
      {"stun", STUN | ELECTRIC | PARALYZE, STUNNED, 26, shown(8, "Rat has been stunned."), 20},
      {"electric", ELECTRIC | PARALYZE, -1, 0, shown(5, "Rat has been shocked for 8 damage."), 12},
      {"paralyse", PARALYZE, PARALYSIS_HASTE, -10, shown(1, "Rat has been slowed."), 20},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    message_buffer.clear_pending_messages();
    ZWIERZAK* rat = animal();
    rat->endurance.value = 4;
    STATUS expected{};
    // The electric row leaves every expected counter at zero; its proof is the hit points, 20 - 8
    // = 12.
    if (c.counter >= 0) expected[static_cast<size_t>(c.counter)] = c.after;
    EXPECT_EQ(rat->apply_effect(c.kind, 10), 0);
    EXPECT_EQ(STATUS(rat->status), expected);
    EXPECT_EQ(message_buffer.pending, c.messages);
    EXPECT_EQ(rat->hit_points.value, c.hp_after);
  }
}

TEST_F(EffectsTest, AnUnseenCreatureSuffersWithoutAWord) {
  ZWIERZAK* rat = animal(20, false);
  rat->endurance.value = 4;
  // One bit per call, since a single call would act on the first bit alone. The six effects touch
  // separate counters or the hit points, so their order does not alter the totals.
  for (int32_t kind : {property::RADIOACTIVE, property::CHEM_POISON, property::STUN,
                       property::PARALYZE, property::ELECTRIC, property::INCENDIARY}) {
    rat->apply_effect(kind, 10);
  }
  EXPECT_EQ(rat->status[status_index::RADIATION], 10);
  EXPECT_EQ(rat->status[status_index::POISON], 10);
  EXPECT_EQ(rat->status[status_index::STUN], 26);
  EXPECT_EQ(rat->status[status_index::PARALYSIS_HASTE], -10);
  EXPECT_EQ(rat->status[status_index::TEMPERATURE], 5);
  EXPECT_EQ(rat->hit_points.value, 12);
  EXPECT_EQ(message_buffer.pending, "");
}

TEST_F(EffectsTest, FireproofArmourTakesItsProtectionOffTheHeat) {
  struct Case {
    int32_t arm, strength, temperature;
  };
  // The protection comes off before the halving: (10 - 4) / 2 = 3. With 12 against 10 nothing is
  // left, and the temperature must stay at 0 and not fall below it.
  for (const Case c : {Case{4, 10, 3}, Case{12, 10, 0}}) {
    SCOPED_TRACE(c.arm);
    auto* guard = place<INTELIGENTNY>(3, 3);
    // The INCENDIARY bit on an armour marks it as fireproof; on an effect the same bit means fire.
    TestArmour* vest = wear(*guard, c.arm, property::NORMAL | property::INCENDIARY);
    // The seed must be set right before the effect, or no_draw_since would count draws made while
    // setting up.
    init_genrand(test_seed);
    guard->apply_effect(property::INCENDIARY, c.strength);
    EXPECT_EQ(guard->status[status_index::TEMPERATURE], c.temperature);
    EXPECT_TRUE(vest->damage.empty());
    EXPECT_TRUE(no_draw_since(test_seed));
    // Clears (3, 3) for the guard of the next round.
    guard->set_position(-1, -1);
  }
}

TEST_F(EffectsTest, OtherArmourIsScorchedOneTimeInFive) {
  for (bool scorched : {true, false}) {
    SCOPED_TRACE(scorched);
    auto* guard = place<INTELIGENTNY>(3, 3);
    TestArmour* vest = wear(*guard, 4, property::NORMAL);
    // The condition repeats the one draw the effect makes, so the seed found decides beforehand
    // whether the vest is scorched.
    seed_where([&] { return (random_below(5) == 0) == scorched; });
    guard->apply_effect(property::INCENDIARY, 11);
    // The armour does not soften the heat.
    EXPECT_EQ(guard->status[status_index::TEMPERATURE], 5);
    // The vest is asked to take 5, half the strength rounded down, and not the full 11.
    EXPECT_EQ(vest->damage, scorched ? std::vector<int32_t>{5} : std::vector<int32_t>{});
    guard->set_position(-1, -1);
  }
  // The skin is no worn armour: neither a shield nor scorched, and no draw.
  ZWIERZAK* rat = animal();
  // Natural armour gets the same fireproof bit as the vest. If it shielded, the heat would be (10
  // - 5) / 2 = 2 and not 5.
  rat->natural_armor.arm = 5;
  rat->natural_armor.properties = property::INCENDIARY;
  init_genrand(test_seed);
  rat->apply_effect(property::INCENDIARY, 10);
  EXPECT_EQ(rat->status[status_index::TEMPERATURE], 5);
  EXPECT_TRUE(no_draw_since(test_seed));
}

TEST_F(EffectsTest, AShockThatKillsGoesThroughDeath) {
  ZWIERZAK* rat = animal(3);
  rat->endurance.value = 4;
  rat->apply_effect(property::ELECTRIC, 10);
  // The shock does 10 - 4 / 2 = 8 wounds to 3 hit points; the value goes below zero and is not
  // clamped.
  EXPECT_EQ(rat->hit_points.value, -5);
  EXPECT_TRUE(rat->dead);
  EXPECT_EQ(rat->x, -1);
  ASSERT_EQ(level.dead_creatures.size(), 1u);
  EXPECT_EQ(level.dead_creatures.front(), rat);
  // Still seen when it fell: the shock is told.
  EXPECT_EQ(message_buffer.pending, shown(5, "Rat has been shocked for 8 damage."));
}

TEST_F(EffectsTest, CloudsAndFiresPassTheirEffectOn) {
  ZWIERZAK* rat = animal();
  // SMOKE has no effect of its own on a creature, so the cloud poisons through its second bit.
  level.add_gas(rat->x, rat->y, property::SMOKE | property::CHEM_POISON, 1000);
  auto* cloud = static_cast<GAZ*>(level.gases.back());
  cloud->affect_creature();
  EXPECT_EQ(cloud->density, 200);
  EXPECT_EQ(rat->status[status_index::POISON], 5);
  EXPECT_EQ(message_buffer.pending, shown(2, "Rat has been poisoned."));

  ZWIERZAK* mouse = animal();
  level.add_gas(mouse->x, mouse->y, property::INCENDIARY, 40);
  // The cast relies on add_gas making an OGIEN for the INCENDIARY bit, where the smoke above gave
  // a GAZ.
  auto* fire = static_cast<OGIEN*>(level.gases.back());
  // The fire's heat is 40 / 4 + random_below(10).
  seed_where([] { return random_below(10) == 6; });
  fire->affect_creature();
  // The heat is 40 / 4 + 6 = 16, and a creature at temperature 0 takes half of it, 8.
  EXPECT_EQ(mouse->status[status_index::TEMPERATURE], 8);
}

struct MutationCase {
  int32_t which;  // random_below(8)
  bool gain;      // chance(25, 100)
  // A pointer to member lets one loop check any attribute: the row names the one that should move
  // and the others must hold still.
  ATRYBUT MONSTER::*attribute;
  int32_t step;  // on value and maximum
};

TEST_F(EffectsTest, AMutationChangesOneAttributeByItsStep) {
  // Draws 1 to 4 move an attribute by 1, while 5 and 6 both mean speed and 7 metabolism, by 3.
  // Draw 0 changes the body and has its own test, as it needs a third draw.
  const MutationCase cases[] = {
      {1, true, &MONSTER::strength, 1},     {1, false, &MONSTER::strength, -1},
      {2, true, &MONSTER::dexterity, 1},    {3, false, &MONSTER::endurance, -1},
      {4, true, &MONSTER::intelligence, 1}, {5, true, &MONSTER::speed, 3},
      {6, false, &MONSTER::speed, -3},      {7, true, &MONSTER::metabolism, 3},
      {7, false, &MONSTER::metabolism, -3},
  };
  ATRYBUT MONSTER::*const every[] = {
      &MONSTER::sight,        &MONSTER::hit_points, &MONSTER::energy,
      &MONSTER::strength,     &MONSTER::dexterity,  &MONSTER::endurance,
      &MONSTER::intelligence, &MONSTER::speed,      &MONSTER::metabolism};
  for (const MutationCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "case " << c.which << (c.gain ? " up" : " down"));
    ZWIERZAK* rat = animal(20, false);
    // All nine start at the same 10, value and maximum, so a change to the wrong attribute shows
    // at once.
    for (auto member : every) (rat->*member).value = (rat->*member).maximum = 10;
    // The draws must be in the order mutate makes them: first the attribute, then the sign. If
    // that order changes, the seed found no longer selects the case.
    seed_where([&] { return random_below(8) == c.which && chance(25, 100) == c.gain; });
    EXPECT_TRUE(rat->mutate(0));
    for (auto member : every) {
      const int32_t expected = member == c.attribute ? 10 + c.step : 10;
      EXPECT_EQ((rat->*member).value, expected);
      EXPECT_EQ((rat->*member).maximum, expected);
    }
  }
}

TEST_F(EffectsTest, AMutationOfTheBodyLeavesTheWoundsAsTheyAre) {
  for (bool gain : {true, false}) {
    SCOPED_TRACE(gain);
    ZWIERZAK* rat = animal(10, false);
    // Wounded on purpose: with the value at 7 and the maximum at 10, a change applied to both
    // would be seen.
    rat->hit_points.value = 7;
    seed_where(
        [&] { return random_below(8) == 0 && chance(25, 100) == gain && random_below(3) == 2; });
    rat->mutate(0);
    // A third draw of 2 goes with a change of 3, so the maximum becomes 13 or 7. After the loss it
    // just meets the current value.
    EXPECT_EQ(rat->hit_points.maximum, gain ? 13 : 7);
    EXPECT_EQ(rat->hit_points.value, 7);
  }
}

TEST_F(EffectsTest, TheKindSetsTheOddsOfAGain) {
  // A sign draw between 25 and 50 in 100: a loss for radiation and for an
  // unknown kind, a gain for kinds 1 and 2.
  struct Case {
    int32_t kind;
    int32_t strength_after;
  };
  for (const Case c : {Case{0, 9}, Case{1, 11}, Case{2, 11}, Case{9, 9}}) {
    SCOPED_TRACE(c.kind);
    ZWIERZAK* rat = animal(20, false);
    rat->strength.value = rat->strength.maximum = 10;
    seed_where([] {
      if (random_below(8) != 1) return false;
      // The sign is drawn raw, not through chance(), because the odds differ by kind and one
      // condition has to serve all four. The bounds are a quarter and a half of the 32-bit range.
      const uint32_t sign = genrand_int32();
      return sign >= 0x40000000u && sign < 0x80000000u;  // 25 % to 50 %
    });
    rat->mutate(c.kind);
    EXPECT_EQ(rat->strength.value, c.strength_after);
  }
}

TEST_F(EffectsTest, ASeenMutationIsToldAndStopsTheHero) {
  auto* hero = place<BOHATER>(2, 8);
  // The name ends up in the log entry, "stop Player", and so proves that the hero was stopped and
  // not the rat.
  hero->set_name("Player");
  ZWIERZAK* rat = animal();
  // No seed is needed: whichever attribute changes, the message and the stop are the same.
  rat->mutate(0);
  EXPECT_EQ(message_buffer.pending, shown(14, "Rat mutates!"));
  EXPECT_EQ(hero_calls(), std::vector<std::string>{"stop Player"});

  // Both records are emptied so that the second half shows what the unseen mutation alone causes.
  message_buffer.clear_pending_messages();
  hero_calls().clear();
  ZWIERZAK* unseen = animal(20, false);
  unseen->mutate(0);
  EXPECT_EQ(message_buffer.pending, "");
  EXPECT_TRUE(hero_calls().empty());
}

}  // namespace
