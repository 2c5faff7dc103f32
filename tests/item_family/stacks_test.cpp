// Stacks and ammunition: names with counts and tags, losing parts to
// damage, pouring one stack into another, splitting by a clone, and which
// rounds and pills are of the same kind.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "tests/item_family/item_rules_fixture.h"

namespace {

using StackTest = ItemRulesTest;

// The item is made by a function rather than stored, so each case builds its own inside the loop,
// and the loop's unique_ptr frees it.
struct NameCase {
  const char* name;
  std::function<ITEM*()> make;
  const char* shown;
};

// The round is on no level list, so the caller owns it.
AMUNICJA* bullets(int32_t count, int32_t properties) {
  auto* ammo = new AMUNICJA;
  ammo->set_name("Bullets");
  ammo->count = count;
  ammo->properties = properties;
  return ammo;
}

// A count of exactly 1 is left out of the name; 0 and 2 or more are written in front. Tags follow
// in brackets, parted by slashes, and the brackets are dropped when no bit has a tag.
TEST_F(StackTest, NamesShowTheCountAndTheAmmunitionTags) {
  const NameCase cases[] = {
      {"one", [] { return bullets(1, 0); }, "Bullets"},
      {"two", [] { return bullets(2, 0); }, "2 x Bullets"},
      {"AP and CP", [] { return bullets(30, property::ARMOR_PERCING | property::CHEM_POISON); },
       "30 x Bullets (AP/CP)"},
      {"one explosive round", [] { return bullets(1, property::EXPLOSIVE); }, "Bullets (EX)"},
      {"all six, in table order",
       [] {
         // The bits are joined in a different order from the tags expected below, so the order
         // shown must come from the table of tags.
         return bullets(3, property::PARALYZE | property::CHEM_POISON | property::RADIOACTIVE |
                               property::SMOKE | property::EXPLOSIVE | property::ARMOR_PERCING);
       },
       "3 x Bullets (AP/EX/SM/BP/CP/PA)"},
      {"bits without a tag",
       [] { return bullets(2, property::NORMAL | property::STUN | property::INCENDIARY); },
       "2 x Bullets"},
      {"pills",
       [] {
         auto* pills = new PIGULKA;
         pills->set_name("Pills");
         pills->count = 12;
         pills->properties = property::ARMOR_PERCING;  // pills carry no tags
         return pills;
       },
       "12 x Pills"},
      {"empty stack",
       [] {
         auto* stack = new LICZEBNY;
         stack->set_name("Nails");
         // An empty stack is not treated as a single item: its 0 is shown.
         stack->count = 0;
         return stack;
       },
       "0 x Nails"},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<ITEM> item(c.make());
    EXPECT_EQ(item->display_name(), c.shown);
  }
}

// Here n is the number of parts to take, and result is what take_damage returns.
struct StackDamageCase {
  const char* name;
  int32_t count;
  int32_t n;
  int32_t result;
  int32_t count_after;
  bool destroyed;
};

TEST_F(StackTest, DamageTakesPartsAndDestroysTheLastOne) {
  // Taking 3 of 5 leaves 2 and returns the 3 taken. Taking 3 of 3 leaves 0 and returns -1, the
  // sign that the stack is gone. A request of 0 or less takes nothing and returns 0.
  const StackDamageCase cases[] = {
      {"3 of 3", 3, 3, -1, 0, true},
      {"3 of 5", 5, 3, 3, 2, false},
      {"none", 5, 0, 0, 5, false},
      {"negative", 5, -1, 0, 5, false},
  };
  for (const StackDamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto* ammo = lay<AMUNICJA>(5, 7);
    ammo->count = c.count;
    // With a single hit point, damage charged to hit points instead of parts would show at once,
    // since n is 3 in two of the cases.
    ammo->hit_points = 1;
    EXPECT_EQ(ammo->take_damage(c.n), c.result);
    EXPECT_EQ(ammo->count, c.count_after);
    EXPECT_EQ(ammo->hit_points, 1) << "a stack loses parts, not hit points";
    EXPECT_EQ(ammo->destroyed, c.destroyed);
    // A destroyed stack is taken off the level and queued, not deleted on the spot, so its fields
    // can still be read here.
    EXPECT_EQ(is_queued_for_deletion(ammo), c.destroyed);
    EXPECT_EQ(ammo->on_level, !c.destroyed);
  }
}

TEST_F(StackTest, AStackWeighsAsMuchAsItsParts) {
  PIGULKA pills;
  pills.count = 5;
  pills.base_weight = 12;
  // 5 pills of 12 each weigh 60; base_weight is the weight of one part, not of the stack.
  EXPECT_EQ(pills.weight(), 60);
  pills.count = 0;
  EXPECT_EQ(pills.weight(), 0);
}

TEST_F(StackTest, PouringFourIntoSixLeavesOneStackOfTen) {
  auto* poured = lay<AMUNICJA>(5, 7);
  poured->count = 4;
  auto* kept = lay<AMUNICJA>(6, 7);
  kept->count = 6;

  // The stack the call is made on is the one that vanishes; the argument receives its parts. The
  // emptied stack waits in dead_items, so the pointer is still good for the checks below.
  poured->dodaj_do_i_unicestw(kept);
  EXPECT_EQ(kept->count, 10);
  EXPECT_FALSE(kept->destroyed);
  EXPECT_TRUE(poured->destroyed);
  EXPECT_EQ(level.dead_items, (OBJECT_LIST{poured}));
  EXPECT_EQ(level.items, (OBJECT_LIST{kept}));
  EXPECT_EQ(item_count(5, 7), 0);
  EXPECT_EQ(item_count(6, 7), 1);
  // Ten rounds weigh 10, as a round made without further settings weighs 1.
  EXPECT_EQ(kept->weight(), 10);
}

TEST_F(StackTest, PouringIntoACarriedStackKeepsTheInventory) {
  INTELIGENTNY* guard = carrier_with_energy(0);
  auto* carried = carried_by<PIGULKA>(guard);
  carried->count = 6;
  auto* found = lay<PIGULKA>(8, 9);
  found->count = 4;

  found->dodaj_do_i_unicestw(carried);
  EXPECT_EQ(carried->count, 10);
  // The carried stack grows in place, so the guard gains no new entry and carried_count stays at
  // 1. Ten pills at their preset 10 each weigh 100.
  EXPECT_EQ(guard->inventory, (ITEM_LIST{carried}));
  EXPECT_EQ(guard->carried_count, 1);
  EXPECT_EQ(carried->weight(), 100);
  EXPECT_EQ(item_count(8, 9), 0);
}

TEST_F(StackTest, PouringIntoItselfChangesNothing) {
  auto* ammo = lay<AMUNICJA>(5, 7);
  ammo->count = 4;
  // Without this refusal the stack would double its count and then destroy itself. The false
  // return tells the caller that nothing was poured.
  EXPECT_FALSE(ammo->dodaj_do_i_unicestw(ammo));
  EXPECT_EQ(ammo->count, 4);
  EXPECT_FALSE(ammo->destroyed);
}

TEST_F(StackTest, PouringIntoNothingOrIntoANonStackIsAnInternalError) {
  auto* ammo = lay<AMUNICJA>(5, 7);
  auto* gun = lay<BRON_STRZELAJACA>(5, 7);
  // Each death test runs its statement in a child process, so the ammunition is intact for the
  // second one. A gun, which holds no count, ends in the same assertion as a null.
  EXPECT_DEATH(ammo->dodaj_do_i_unicestw(nullptr), "obiekt!=NULL");
  EXPECT_DEATH(ammo->dodaj_do_i_unicestw(gun), "obiekt!=NULL");
}

// How dropping part of a stack splits it: the carried stack is cut to the
// part, cloned onto the map where it is, and given back the rest.
TEST_F(StackTest, SplittingByACloneLaysThePartWhereTheStackIs) {
  INTELIGENTNY* guard = carrier_with_energy(0, 8, 9);
  auto* ammo = carried_by<AMUNICJA>(guard);
  ammo->set_name("Bullets");
  ammo->count = 10;
  ammo->base_weight = 3;
  ammo->pwr = 2;
  ammo->acc = 1;
  ammo->ammo_type = 4;
  ammo->properties = property::NORMAL | property::ARMOR_PERCING;
  ammo->upkeep();  // it stands where its carrier stands

  ammo->count = 4;
  // The clone copies the count it finds, so the cut to 4 must come before this call and the
  // remainder of 6 after it. Swapped, the part would hold all ten rounds.
  auto* part = as_amunicja(ammo->duplikuj());
  ammo->count = 10 - 4;

  ASSERT_NE(part, nullptr);
  EXPECT_EQ(std::make_pair(part->x, part->y), std::make_pair(8, 9));
  EXPECT_TRUE(part->on_level);
  // The original has a carrier but the part lies on the map, so the carrier must not be copied
  // with the other fields. The guard's inventory still holds just the original.
  EXPECT_EQ(part->wlasciciel, nullptr);
  EXPECT_EQ(item_count(8, 9), 1);
  EXPECT_EQ(level.items.back(), part);
  EXPECT_EQ(level.all_items.back(), part);
  EXPECT_EQ(part->count, 4);
  // At 3 a round, the part of 4 weighs 12 and the remaining 6 weigh 18.
  EXPECT_EQ(part->weight(), 12);
  EXPECT_EQ(ammo->weight(), 18);
  EXPECT_TRUE(part->same_kind_as(ammo));
  EXPECT_EQ(part->display_name(), "4 x Bullets (AP)");
  EXPECT_EQ(guard->inventory, (ITEM_LIST{ammo}));
}

struct KindCase {
  const char* name;
  std::function<ITEM*()> make_other;
  bool same;
};

TEST_F(StackTest, RoundsOfOneKindShareTypeAndProperties) {
  AMUNICJA ammo;
  ammo.ammo_type = 2;
  ammo.properties = property::NORMAL;
  ammo.pwr = 1;
  const KindCase cases[] = {
      {"same type and bits, other values",
       [] {
         auto* other = new AMUNICJA;
         other->ammo_type = 2;
         other->properties = property::NORMAL;
         // Power and count differ from the round above (9 against 1, 50 against the preset) and
         // the two still match; for pills, power does count.
         other->pwr = 9;
         other->count = 50;
         return other;
       },
       true},
      {"same type, other bits",
       [] {
         auto* other = new AMUNICJA;
         other->ammo_type = 2;
         // The properties are compared as a whole, so one extra bit makes another kind.
         other->properties = property::NORMAL | property::ARMOR_PERCING;
         return other;
       },
       false},
      {"other type",
       [] {
         auto* other = new AMUNICJA;
         other->ammo_type = 3;
         other->properties = property::NORMAL;
         return other;
       },
       false},
      {"a pill", [] { return new PIGULKA; }, false},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<ITEM> other(c.make_other());
    EXPECT_EQ(ammo.same_kind_as(other.get()), c.same);
  }
  // A null is simply another kind, not an error.
  EXPECT_FALSE(ammo.same_kind_as(nullptr));
}

TEST_F(StackTest, PillsOfOneKindSharePurposeAndPower) {
  PIGULKA pill;
  pill.purpose = purpose::INCRASE_HP;
  pill.pwr = 10;
  const KindCase cases[] = {
      {"same purpose and power",
       [] {
         auto* other = new PIGULKA;
         other->purpose = purpose::INCRASE_HP;
         other->pwr = 10;
         // The price plays no part in the comparison.
         other->price = 7;
         return other;
       },
       true},
      {"other power",
       [] {
         auto* other = new PIGULKA;
         other->purpose = purpose::INCRASE_HP;
         // A difference of one point, 11 against 10, is enough to make another kind.
         other->pwr = 11;
         return other;
       },
       false},
      {"other purpose",
       [] {
         auto* other = new PIGULKA;
         other->purpose = purpose::DECRASE_HP;
         other->pwr = 10;
         return other;
       },
       false},
      {"ammunition", [] { return new AMUNICJA; }, false},
  };
  for (const KindCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::unique_ptr<ITEM> other(c.make_other());
    EXPECT_EQ(pill.same_kind_as(other.get()), c.same);
  }
  EXPECT_FALSE(pill.same_kind_as(nullptr));
}

}  // namespace
