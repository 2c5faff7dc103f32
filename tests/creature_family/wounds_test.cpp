// Wounds: hit points lost, hits through armour and skin with their special
// effects, dodging, the wounded tests and the melee ratings.
#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/descriptions.h"
#include "core/globals.h"
#include "core/messages.h"
#include "creature_family/monster.h"
#include "tests/creature_family/creature_fixture.h"

namespace {

// Builds the buffered form of one message: a space, an @, the colour as a raw character and then
// the text. The cast matters: colour 7 must become the character with code 7, not the digit 7.
std::string shown(int colour, const std::string& text) {
  return std::string(" @") + static_cast<char>(colour) + text;
}

// Records the effects it is given instead of suffering them.
struct Target : ZWIERZAK {
  // Keeps each kind and strength in the order of the calls and touches no hit points, so what a
  // test reads from hit_points comes from the wounds alone.
  int32_t apply_effect(int32_t kind, int32_t strength) override {
    effects.push_back({kind, strength});
    return 0;
  }
  std::vector<std::pair<int32_t, int32_t>> effects;
};

// Armour that reports what it is asked to do and answers as told.
struct TestArmour : PANCERZ {
  // The answer matters to the caller: the ammunition test sets damage_result to -1, 2 and 0 to
  // choose which report receive_hit writes.
  int32_t take_damage(int32_t n) override {
    damage.push_back(n);
    return damage_result;
  }
  // Counting the calls lets a test tell a hit that was paid for once from one that cost no power.
  bool drain_power() override {
    ++drains;
    return false;
  }
  std::vector<int32_t> damage;
  int32_t damage_result = 0;
  int drains = 0;
};

// A weapon that keeps its wear in a list instead of suffering it, so an empty list means that
// take_damage was never called.
struct TestWeapon : BRON_RECZNA {
  int32_t take_damage(int32_t n) override {
    damage.push_back(n);
    return 0;
  }
  std::vector<int32_t> damage;
};

class WoundsTest : public CreatureTest {
 protected:
  // Each on a cell of its own along row 5.
  Target* target(int32_t hp = 20) {
    // The counter moves on with every call, so a loop over cases can place a new creature each
    // time without meeting the one before it.
    Target* creature = place<Target>(next_x_++, 5);
    creature->set_name("Rat");
    // Sets value and maximum together, so that the creature starts unhurt.
    creature->hit_points.value = creature->hit_points.maximum = hp;
    // The skin therefore takes 1 off a hit that does not pierce it, and the expected hit points
    // below count on that. A hit of 4 on bare skin costs 3.
    creature->natural_armor.arm = 1;
    return creature;
  }
  TestArmour* wear(MONSTER& creature, int32_t arm, int32_t properties = property::NORMAL) {
    auto* armour = own_item<TestArmour>();
    armour->set_name("Vest");
    armour->arm = arm;
    armour->properties = properties;
    // Armour and wearer must point at each other. Calling wear again for the same creature makes
    // the newer armour the worn one.
    armour->wlasciciel = &creature;
    creature.armor = armour;
    return armour;
  }
  // The type T is part of what is tested, since receive_hit treats ammunition, grenades and hand
  // weapons differently even when their property bits are the same.
  template <typename T = BRON_RECZNA>
  T* missile(int32_t properties, int32_t dmg = 0) {
    T* item = own_item<T>();
    item->properties = properties;
    item->dmg = dmg;
    return item;
  }
  // Grenades carried by the creature, armed or not, in this order.
  std::vector<GRANAT*> carry_grenades(INTELIGENTNY& carrier, std::initializer_list<bool> armed) {
    // The pointers are returned apart from the inventory, so a test can still name a grenade by
    // its index after it has been dropped.
    std::vector<GRANAT*> grenades;
    for (bool is_armed : armed) {
      GRANAT* grenade = own_item<GRANAT>();
      grenade->set_name("Grenade");
      grenade->activated = is_armed;
      grenade->wlasciciel = &carrier;
      carrier.inventory.push_back(grenade);
      // The inventory is filled directly here, so the count has to be raised by hand to stay in
      // step with it.
      ++carrier.carried_count;
      grenades.push_back(grenade);
    }
    return grenades;
  }

 private:
  int32_t next_x_ = 2;
};

TEST_F(WoundsTest, WoundsCostHitPointsAndTheLastOneKills) {
  Target* rat = target(3);
  // The result is the number of wounds taken while the creature lives, and -1 for the blow that
  // kills it.
  EXPECT_EQ(rat->take_wounds(1), 1);
  EXPECT_EQ(rat->hit_points.value, 2);
  EXPECT_FALSE(rat->dead);
  EXPECT_EQ(rat->take_wounds(5), -1);
  // Hit points are not cut off at zero: 2 - 5 leaves -3.
  EXPECT_EQ(rat->hit_points.value, -3);
  EXPECT_TRUE(rat->dead);
  EXPECT_EQ(level.dead_creatures, OBJECT_LIST{rat});
  // A dead creature hit again is not queued twice.
  EXPECT_EQ(rat->take_wounds(1), 1);
  EXPECT_EQ(level.dead_creatures.size(), 1u);
}

TEST_F(WoundsTest, AModifierKeepsACreatureAliveBelowZero) {
  Target* rat = target(1);
  rat->hit_points.modifier = 2;
  // 1 - 2 leaves a value of -1, but with the modifier of 2 the sum is 1, so the creature lives and
  // the wounds are returned as usual.
  EXPECT_EQ(rat->take_wounds(2), 2);
  EXPECT_FALSE(rat->dead);
}

TEST_F(WoundsTest, NoWoundsChangeNothingAndSaySoWhenSeen) {
  Target* rat = target(3);
  EXPECT_EQ(rat->take_wounds(0), 0);
  // A negative number counts as no wounds; it must not heal, so the value is still 3 at the end.
  EXPECT_EQ(rat->take_wounds(-4), 0);
  EXPECT_EQ(message_buffer.pending, "");
  // Both earlier calls left the buffer empty because the creature was unseen. Now exactly one
  // message is expected.
  rat->seen_by_hero = true;
  EXPECT_EQ(rat->take_wounds(0), 0);
  EXPECT_EQ(message_buffer.pending, shown(7, "Rat gains no wounds."));
  EXPECT_EQ(rat->hit_points.value, 3);
}

TEST_F(WoundsTest, AHitWithoutAnItemStopsTheProgram) {
  Target* rat = target();
  // The death test runs the call in a child process and matches the pattern against its error
  // output, so the text of the failed check is part of the expectation.
  EXPECT_DEATH(rat->receive_hit(3, nullptr), "przedmiot!=NULL");
}

TEST_F(WoundsTest, HitsThroughArmourAndSkin) {
  // The strength of the hit, less the worn armour (for items that deal
  // physical damage), less the skin; effects only when something got through.
  struct Case {
    const char* name;
    int32_t n;
    int32_t worn_arm;  // 0: nothing worn
    int32_t properties;
    int32_t expected_result;
    int32_t expected_hp;
    bool expect_effects;
  };
  // In "got through", 4 - 1 for the vest - 1 for the skin gives 2 wounds, and the poison follows.
  // In "stopped by armour", 3 - 3 leaves nothing to carry the poison. Without the NORMAL bit,
  // armour of 5 does not stop the effect, yet no wounds are dealt.
  const Case cases[] = {
      {"plain hit, skin only", 4, 0, property::NORMAL, 3, 17, false},
      {"plain hit through armour", 6, 2, property::NORMAL, 3, 17, false},
      {"stopped by armour: no effects", 3, 3, property::NORMAL | property::CHEM_POISON, 0, 20,
       false},
      {"got through: effects", 4, 1, property::NORMAL | property::CHEM_POISON, 2, 18, true},
      {"effect bits only: no wounds", 4, 5, property::CHEM_POISON, 0, 20, true},
      {"armour-piercing ignores the skin", 4, 0, property::NORMAL | property::ARMOR_PERCING, 4, 16,
       false},
      {"nothing at all", 0, 0, property::NORMAL | property::CHEM_POISON, 0, 20, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new creature for each case, as hit points and recorded effects would otherwise carry over
    // into the next one.
    Target* rat = target();
    if (c.worn_arm > 0) wear(*rat, c.worn_arm);
    BRON_RECZNA* item = missile(c.properties);
    EXPECT_EQ(rat->receive_hit(c.n, item), c.expected_result);
    EXPECT_EQ(rat->hit_points.value, c.expected_hp);
    EXPECT_EQ(!rat->effects.empty(), c.expect_effects);
  }
}

TEST_F(WoundsTest, EffectsComeInTheirOrderWithTheStrengthOfTheHit) {
  Target* rat = target(50);
  // dmg 1: every random strength is random_below(1) = 0.
  BRON_RECZNA* item =
      missile(property::NORMAL | property::INCENDIARY | property::ELECTRIC | property::STUN |
                  property::PARALYZE | property::CHEM_POISON | property::RADIOACTIVE,
              1);
  rat->receive_hit(5, item);
  // Bits joined with | carry no order, so this order is that of receive_hit itself, here the
  // reverse of the way the bits are written above. The first three strengths are fixed, while the
  // last three are random and held at 0 by dmg 1.
  const std::vector<std::pair<int32_t, int32_t>> expected = {
      {property::RADIOACTIVE, 7}, {property::CHEM_POISON, 7}, {property::PARALYZE, 5},
      {property::STUN, 0},        {property::ELECTRIC, 0},    {property::INCENDIARY, 0}};
  EXPECT_EQ(rat->effects, expected);
}

TEST_F(WoundsTest, AGrenadeBringsNoEffectsOfItsOwn) {
  Target* rat = target();
  // A hand weapon with only effect bits does pass its effects on, as the table of hits shows. Here
  // the GRANAT type alone makes the difference, and without the NORMAL bit there are no wounds
  // either.
  GRANAT* grenade = missile<GRANAT>(property::CHEM_POISON | property::STUN, 10);
  EXPECT_EQ(rat->receive_hit(5, grenade), 0);
  EXPECT_TRUE(rat->effects.empty());
}

TEST_F(WoundsTest, ArmourPiercingAmmunitionDamagesArmourThatIsNotMadeAgainstIt) {
  struct Case {
    int32_t damage_result;
    std::string report;
  };
  // The number take_damage returns chooses the words: -1 for armour destroyed, a positive number
  // for armour damaged, 0 for no report at all.
  const Case cases[] = {{-1, ", destroing his Vest,"}, {2, ", damaging his Vest,"}, {0, ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage_result);
    // The store outlives a pass of the loop. Without the reset, the report of an earlier case
    // would still be there when the case with no report is checked.
    description_store.reset();
    Target* rat = target();
    TestArmour* vest = wear(*rat, 3);
    vest->damage_result = c.damage_result;
    AMUNICJA* round = missile<AMUNICJA>(property::NORMAL | property::ARMOR_PERCING);
    // The armour does not soften the hit; the skin does not either.
    EXPECT_EQ(rat->receive_hit(4, round), 4);
    ASSERT_EQ(vest->damage.size(), 1u);
    // Only the bounds are checked, because the amount may differ from hit to hit. It is at least
    // 1, so the armour is always asked to take something.
    EXPECT_GE(vest->damage[0], 1);
    EXPECT_LE(vest->damage[0], 3);
    EXPECT_EQ(description_store.get_named_text("TRAFIENIE"), c.report);
  }
}

TEST_F(WoundsTest, ArmourMadeAgainstPiercingPaysPowerAndSoftensTheHit) {
  Target* rat = target();
  TestArmour* vest = wear(*rat, 3, property::NORMAL | property::ARMOR_PERCING);
  // The armour has the piercing property, is switched on and names the same property as one that
  // costs energy. With the power off, the same hit drains nothing.
  vest->power_state = power_on;
  vest->properties_energy = property::ARMOR_PERCING;
  AMUNICJA* round = missile<AMUNICJA>(property::NORMAL | property::ARMOR_PERCING);
  EXPECT_EQ(rat->receive_hit(5, round), 2);  // 5 - 3, the skin pierced
  EXPECT_TRUE(vest->damage.empty());
  EXPECT_EQ(vest->drains, 1);

  vest->power_state = power_off;
  rat->receive_hit(5, round);
  // The count is never reset, so 1 here means that the second hit added nothing to the first.
  EXPECT_EQ(vest->drains, 1) << "armour that is off pays nothing";
}

TEST_F(WoundsTest, APiercingItemThatIsNotAmmunitionIsSoftenedByArmour) {
  Target* rat = target();
  TestArmour* vest = wear(*rat, 3);
  BRON_RECZNA* spike = missile(property::NORMAL | property::ARMOR_PERCING);
  // The vest takes 3 from 5, and the skin takes nothing because the item pierces. Ammunition with
  // the same bits would keep its full 5 and damage the vest instead.
  EXPECT_EQ(rat->receive_hit(5, spike), 2);
  EXPECT_TRUE(vest->damage.empty());
}

TEST_F(WoundsTest, ACarriedWeaponBluntsOnHarderArmour) {
  // Enough hit points to outlast every blow in this test, the twenty with the fists included.
  Target* rat = target(1000);
  wear(*rat, 4);
  WROGI* wielder = place<WROGI>();
  TestWeapon* club = missile<TestWeapon>(property::NORMAL, 1);
  // The owner makes this a carried weapon. The loose one below has the same dmg of 1 against
  // armour of 4 and takes no wear just because it has none.
  club->wlasciciel = wielder;
  rat->receive_hit(6, club);
  ASSERT_EQ(club->damage.size(), 1u);
  EXPECT_GE(club->damage[0], 0);
  EXPECT_LT(club->damage[0], 3);  // random_below(4 - 1)

  // Lying loose, as hard as the armour, or a creature's own: no wear.
  TestWeapon* loose = missile<TestWeapon>(property::NORMAL, 1);
  // With dmg 4 against armour of 4 there is no difference in hardness left to wear the weapon
  // down.
  TestWeapon* hard = missile<TestWeapon>(property::NORMAL, 4);
  hard->wlasciciel = wielder;
  for (TestWeapon* weapon : {loose, hard}) {
    rat->receive_hit(6, weapon);
    EXPECT_TRUE(weapon->damage.empty());
  }
  BRON_RECZNA& fists = wielder->natural_weapon;
  fists.dmg = 0;
  fists.hit_points = 1000;
  // Wear is a random draw that may come out as 0, so one blow would prove little. Twenty blows
  // with dmg 0 against armour of 4 would almost surely show any wear.
  for (int i = 0; i < 20; ++i) rat->receive_hit(6, &fists);
  EXPECT_EQ(fists.hit_points, 1000);
}

TEST_F(WoundsTest, PlainDamageThroughArmour) {
  Target* rat = target(30);
  // This way of dealing damage returns 0 although the creature is wounded, so its effect has to be
  // read from the hit points: 30 - (3 - 1) = 28.
  EXPECT_EQ(rat->take_damage_through_armor(3), 0);
  EXPECT_EQ(rat->hit_points.value, 28);  // the skin takes 1

  TestArmour* blast_vest = wear(*rat, 2, property::EXPLOSIVE);
  rat->take_damage_through_armor(20);  // 20 - 5 x 2 = 10, then the skin
  // Of the 10 that pass the vest the skin takes 1, so 28 - 9 = 19. Explosive armour counts five
  // times its arm here, while the ordinary vest below counts once.
  EXPECT_EQ(rat->hit_points.value, 19);
  ASSERT_EQ(blast_vest->damage.size(), 1u);
  EXPECT_LT(blast_vest->damage[0], 5);  // random_below(10 / 2)

  // Replaces the explosive vest. 6 - 4 leaves 2, the skin takes 1 of it, and 19 - 1 = 18.
  TestArmour* vest = wear(*rat, 4);
  rat->take_damage_through_armor(6);  // 6 - 4 = 2: not above 4, no damage
  EXPECT_EQ(rat->hit_points.value, 18);
  EXPECT_TRUE(vest->damage.empty());
}

TEST_F(WoundsTest, DodgingDependsOnDexterityAndSkill) {
  struct Case {
    const char* name;
    int32_t stun;
    int32_t dexterity;
    int32_t dodging;
    bool with_attacker;
    bool expected;
  };
  // Chances of 0 and of 1 only, so that the answers are certain.
  const Case cases[] = {
      {"no skill", 0, 10, 0, false, false},
      {"a stunned creature never dodges", 3, 10, 1000, false, false},
      {"a stray shot: c against 100", 0, 10, 1000, false, true},
      {"an attacker without Throwing: c against c", 0, 10, 100, true, true},
      {"stunned against an attacker", 1, 10, 1000, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Target* rat = target();
    rat->status[status_index::STUN] = c.stun;
    // The dodger's c is dexterity x skill / 100. A skill of 1000 gives 10 x 1000 / 100 = 100,
    // certain against 100, and a skill of 100 gives 10, certain only against an attacker who adds
    // nothing.
    rat->dexterity.value = c.dexterity;
    rat->skills[skill_index::DODGING] = c.dodging;
    WROGI* shooter = place<WROGI>();
    // With no skill in Throwing the attacker's share is 0 and the limit is c itself, which makes
    // the dodge certain.
    shooter->skills[skill_index::THROWING] = 0;
    // Repeated because the answer comes from a draw: a chance that was merely high or low would
    // very likely betray itself within 50 tries.
    for (int i = 0; i < 50; ++i) {
      EXPECT_EQ(rat->dodge(c.with_attacker ? shooter : nullptr), c.expected);
    }
  }
}

TEST_F(WoundsTest, ASkilledThrowerIsHarderToDodge) {
  Target* rat = target();
  rat->dexterity.value = 10;
  rat->skills[skill_index::DODGING] = 100;  // c = 10
  WROGI* thrower = place<WROGI>();
  thrower->dexterity.value = 45;
  thrower->skills[skill_index::THROWING] = 100;  // 2 x 45 x 100 / 100 + 10 = 100
  int dodged = 0;
  // With c = 10 against 100, about 200 dodges are expected. The spread is about 13, so bounds 80
  // away on either side leave a chance failure practically impossible.
  for (int i = 0; i < 2000; ++i) dodged += rat->dodge(thrower) ? 1 : 0;
  EXPECT_GT(dodged, 120);  // about one in ten
  EXPECT_LT(dodged, 280);
}

TEST_F(WoundsTest, ADodgeIsReportedWhenSeen) {
  Target* rat = target();
  rat->dexterity.value = 10;
  rat->skills[skill_index::DODGING] = 1000;
  EXPECT_TRUE(rat->dodge(nullptr));
  // The dodge succeeds in both calls; only the message depends on seen_by_hero.
  EXPECT_EQ(message_buffer.pending, "");
  rat->seen_by_hero = true;
  EXPECT_TRUE(rat->dodge(nullptr));
  EXPECT_EQ(message_buffer.pending, shown(7, "Rat dodged."));
}

TEST_F(WoundsTest, ASearchlightNeverDodges) {
  REFLEKTOR* light = place<REFLEKTOR>(3, 3);
  light->dexterity.value = 10;
  // This gives c = 100, with which another creature dodges a stray shot every time, so the refusal
  // comes from the searchlight's own kind and not from poor skill.
  light->skills[skill_index::DODGING] = 1000;
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(light->dodge(nullptr));
}

TEST_F(WoundsTest, HowBadlyACreatureIsWounded) {
  struct Case {
    int32_t value;
    int32_t modifier;
    int32_t maximum;
    bool badly;
    bool near_death;
  };
  // The tests look at value plus modifier against the maximum. Exactly half is already badly
  // wounded (5 of 10, not 6), and near death begins between 3 and 2 of 10. A value of 1 with
  // modifier 4 counts as 5, so it is bad but not near death.
  const Case cases[] = {
      {10, 0, 10, false, false}, {6, 0, 10, false, false}, {5, 0, 10, true, false},
      {3, 0, 10, true, false},   {2, 0, 10, true, true},   {1, 4, 10, true, false},
      {0, 0, 3, true, true},     {-2, 0, 1, true, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << "+" << c.modifier << "/" << c.maximum);
    // A creature that was never placed on the level will do, since only its hit points are set and
    // asked about.
    ZWIERZAK rat;
    rat.hit_points.value = c.value;
    rat.hit_points.modifier = c.modifier;
    rat.hit_points.maximum = c.maximum;
    EXPECT_EQ(rat.is_badly_wounded(), c.badly);
    EXPECT_EQ(rat.is_near_death(), c.near_death);
  }
}

TEST_F(WoundsTest, MeleeRatingsComeFromDexterityTheWeaponAndItsSkill) {
  ZWIERZAK rat;
  rat.dexterity.value = 8;
  rat.natural_weapon.hit = 3;
  rat.natural_weapon.def = 1;
  rat.skills[skill_index::UNARMED] = 20;
  // Dexterity and the weapon's bonus are added before the skill multiplies them: (8 + 3) x 20 =
  // 220 for attack, (8 + 1) x 20 = 180 for defence.
  EXPECT_EQ(rat.attack_rating(), 220);
  EXPECT_EQ(rat.defense_rating(), 180);

  rat.natural_weapon.skill_to_use = 40;  // only from a broken save
  EXPECT_EQ(rat.attack_rating(), 0);
  // Both ratings must accept a missing weapon and answer 0.
  rat.weapon = nullptr;  // a robot between blows
  EXPECT_EQ(rat.attack_rating(), 0);
  EXPECT_EQ(rat.defense_rating(), 0);
}

TEST_F(WoundsTest, AWoundAlertsAnIdleIntelligentCreature) {
  INTELIGENTNY* guard = place<INTELIGENTNY>(4, 4);
  guard->hit_points.value = 10;
  guard->take_wounds(1);
  EXPECT_EQ(guard->ai_state, 4);
  // Any state other than the idle one must survive a wound, so a creature already busy is not
  // thrown back to 4.
  guard->ai_state = 2;
  guard->take_wounds(1);
  EXPECT_EQ(guard->ai_state, 2);
}

TEST_F(WoundsTest, AWoundedIntelligentCreatureDropsOneArmedGrenadeAtMost) {
  INTELIGENTNY* guard = place<INTELIGENTNY>(4, 4);
  guard->set_name("Guard");
  // chance(1, 1) always holds; the modifier keeps the guard alive at 0.
  guard->hit_points.value = 1;
  guard->hit_points.modifier = 10;
  // The unarmed one is passed over, the second is dropped, and the third stays although its chance
  // would be certain too: the search ends with the first drop.
  const std::vector<GRANAT*> grenades = carry_grenades(*guard, {false, true, true});
  EXPECT_EQ(guard->take_wounds(1), 1);
  EXPECT_EQ(guard->inventory, (ITEM_LIST{grenades[0], grenades[2]}));
  // Dropping moves the grenade from the guard to the level: it loses its owner, takes the guard's
  // cell and is marked as lying there.
  EXPECT_EQ(grenades[1]->wlasciciel, nullptr);
  EXPECT_EQ(grenades[1]->x, 4);
  EXPECT_EQ(grenades[1]->y, 4);
  EXPECT_TRUE(grenades[1]->on_level);
  EXPECT_EQ(guard->hit_points.value, 0);
  EXPECT_EQ(message_buffer.pending, "") << "unseen: no word of it";
}

TEST_F(WoundsTest, WhenTheFirstArmedGrenadeHoldsTheNextOneIsTried) {
  INTELIGENTNY* guard = place<INTELIGENTNY>(4, 4);
  guard->set_name("Guard");
  guard->hit_points.value = 10;
  const std::vector<GRANAT*> grenades = carry_grenades(*guard, {true, true, true});
  // A wound of 1 at 10 hit points: the first grenade's draw fails, the
  // second one's succeeds; the third is never tried.
  seed_where([] { return !chance(1, 10) && chance(1, 10); });
  // The seed fits only while take_wounds makes its grenade draws first and in inventory order;
  // another draw before them would upset the test. The chance uses the 10 hit points from before
  // the wound, not the 9 left after it.
  EXPECT_EQ(guard->take_wounds(1), 1);
  EXPECT_EQ(guard->inventory, (ITEM_LIST{grenades[0], grenades[2]}));
  EXPECT_EQ(grenades[1]->wlasciciel, nullptr);
  EXPECT_TRUE(grenades[1]->on_level);
  EXPECT_EQ(guard->hit_points.value, 9);
}

}  // namespace
