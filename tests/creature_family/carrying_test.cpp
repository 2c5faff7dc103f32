// Carrying within one's strength, picking up (stacks pour together),
// dropping, wielding, readying, wearing, reloading and doors.
#include <gtest/gtest.h>

#include <string>

#include "core/globals.h"
#include "core/messages.h"
#include "hero_player/hero.h"
#include "tests/creature_family/creature_fixture.h"

namespace {

// " @" + colour byte + text: how the message buffer keeps one message.
std::string message(const std::string& text, char colour = '\x03') {
  // Wrapping the literal in std::string makes both + operators append text; " @" + colour on the
  // raw types would be pointer arithmetic. Tests that expect several messages join the results of
  // this helper, because pending holds them back to back.
  return std::string(" @") + colour + text;
}

// A gun whose loading is recorded: the loading rule is the weapon's own.
struct RecordingGun : BRON_STRZELAJACA {
  // This override stands in for the weapon's loading rule, so nothing is moved into the magazine
  // and its count stays as the test set it. An answer of 0 lets reload_weapon announce the reload;
  // with 1 it still returns true but says nothing.
  int32_t zaladuj_amunicje(AMUNICJA* ammo) override {
    loaded = ammo;
    return answer;
  }
  // Null means the loading rule was not called, so a test that reloads twice clears it in between.
  AMUNICJA* loaded = nullptr;
  int32_t answer = 0;
};

// The guard stands at (5, 5) while items lie at (7, 7) by default, so a test can tell the cell an
// item came from and the cell it is dropped on apart.
class CarryingTest : public CreatureTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, before a creature is placed on the level.
    CreatureTest::SetUp();
    guard = place<INTELIGENTNY>(5, 5);
    guard->set_name("Guard");
    // Set by hand because messages about picking up are withheld for a creature the hero does not
    // see.
    guard->seen_by_hero = true;
  }

  // An item lying on the level at (x, y).
  template <typename T>
  T* lying(const char* name, int32_t weight = 100, POINT at = {7, 7}) {
    T* item = own_item<T>(weight);
    item->set_name(name);
    // pick_up_item refuses an item without 'g'. The letter is appended rather than assigned so
    // that letters the item already has survive, such as the 'r' that readying asks for.
    if (item->action_letters.find('g') == std::string::npos) item->action_letters += 'g';
    // The position is set before add_item, so the item joins the level already standing at its
    // cell.
    item->set_position(at.x, at.y);
    level.add_item(item);
    return item;
  }

  // Goes through the real pick-up, so its rules apply: a second AMUNICJA of a name already carried
  // would be poured away, and the returned pointer would be the emptied stack marked destroyed. It
  // uses EXPECT because ASSERT macros cannot be used in a function that returns a value.
  template <typename T>
  T* carried(const char* name, int32_t weight = 100) {
    T* item = lying<T>(name, weight);
    EXPECT_TRUE(guard->pick_up_item(item, false));
    return item;
  }

  // Compares addresses only, so it can be asked about an item that has been taken off the level or
  // marked destroyed without reading the item.
  static bool on_level(const ITEM* item) {
    for (const TOSAVE* entry : level.items) {
      if (entry == item) return true;
    }
    return false;
  }

  INTELIGENTNY* guard = nullptr;
};

// Both limits are strict. With a capacity of 10000, a load of 5000 is exactly half and not yet
// burdened, while 5001 is; 7500 is exactly three quarters and not yet overloaded, while 7501 is.
// An overloaded creature counts as burdened too.
TEST_F(CarryingTest,
       AStrengthOfTwoCarriesTenKilogramsBurdenedAboveHalfOverloadedAboveThreeQuarters) {
  struct Case {
    int32_t grams;
    bool burdened, overloaded;
  };
  const Case cases[] = {
      {5000, false, false}, {5001, true, false}, {7500, true, false}, {7501, true, true}};
  guard->strength.value = 2;
  EXPECT_EQ(guard->carry_capacity(), 10000);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.grams);
    ITEM* load = carried<ITEM>("Sack", c.grams);
    EXPECT_EQ(guard->carried_weight(), c.grams);
    EXPECT_EQ(guard->is_burdened(), c.burdened);
    EXPECT_EQ(guard->is_overloaded(), c.overloaded);
    // Without this the loads would add up: the second case would weigh 5000 + 5001 = 10001 instead
    // of its own 5001.
    guard->drop_item(load, false);
  }
}

// can_carry answers 0 when the item fits, 1 when it is too heavy and 2 when there are too many
// items. A load equal to the capacity of 10000 still fits; one gram more does not.
TEST_F(CarryingTest, CanCarryTellsTooHeavyBeforeTooMany) {
  guard->strength.value = 2;
  // It weighs nothing, so once the guard is full only the number of items can refuse it.
  ITEM* light = lying<ITEM>("Feather", 0);
  ITEM* fitting = lying<ITEM>("Brick", 10000);
  ITEM* heavy = lying<ITEM>("Anvil", 10001);
  EXPECT_EQ(guard->can_carry(fitting), 0);
  EXPECT_EQ(guard->can_carry(heavy), 1);

  // Weightless pebbles fill all 40 places without using up strength. They share a name but are
  // plain items, not stacks, so they do not pour together and each takes a place.
  for (int i = 0; i < 40; ++i) carried<ITEM>("Pebble", 0);
  ASSERT_EQ(guard->carried_count, 40);
  EXPECT_EQ(guard->can_carry(light), 2);
  // Both limits are broken here, and the weight answer wins.
  EXPECT_EQ(guard->can_carry(heavy), 1);
  // The limits are the caller's to test: a pick-up does not refuse.
  EXPECT_TRUE(guard->pick_up_item(heavy, false));
  // One above the limit of 40: a caller that wants the limits kept has to ask can_carry before
  // picking up.
  EXPECT_EQ(guard->carried_count, 41);
}

// A pick-up has to change several records together: the inventory, the carried count, the item's
// owner, the level's list and the map. A change to one of them alone leaves the others
// disagreeing.
TEST_F(CarryingTest, PickingUpTakesTheItemOffTheLevel) {
  ITEM* rifle = lying<ITEM>("Rifle");
  EXPECT_TRUE(guard->pick_up_item(rifle, true));

  EXPECT_EQ(guard->inventory, (ITEM_LIST{rifle}));
  EXPECT_EQ(guard->carried_count, 1);
  EXPECT_EQ(rifle->wlasciciel, guard);
  EXPECT_FALSE(on_level(rifle));
  // The map keeps its own count of items for a cell, apart from level.items, so taking the item
  // off the list is not enough.
  EXPECT_EQ(level.map.get_item_count(7, 7), 0);
  EXPECT_EQ(message_buffer.pending, message("Guard has picked up the Rifle."));
}

// The two silences have different causes: the rifle is taken by a seen guard with telling switched
// off, the pistol with telling switched on by an unseen one. Both items are still picked up, hence
// the count of 2.
TEST_F(CarryingTest, PickingUpIsToldOnlyWhenAskedAndSeen) {
  guard->pick_up_item(lying<ITEM>("Rifle"), false);
  guard->seen_by_hero = false;
  guard->pick_up_item(lying<ITEM>("Pistol"), true);
  EXPECT_EQ(message_buffer.pending, "");
  EXPECT_EQ(guard->carried_count, 2);
}

TEST_F(CarryingTest, WhatCannotBePickedUpStaysWhereItIs) {
  ITEM* statue = lying<ITEM>("Statue");
  // Replaces all the letters, including the 'g' that lying added, so the missing 'g' is what makes
  // the pick-up fail.
  statue->action_letters = "d";
  EXPECT_FALSE(guard->pick_up_item(statue, true));
  EXPECT_FALSE(guard->pick_up_item(nullptr, true));
  EXPECT_TRUE(on_level(statue));
  EXPECT_EQ(guard->carried_count, 0);
  EXPECT_EQ(message_buffer.pending, "");
}

// Unlike a missing 'g' or a null pointer, which return false, an item that already has an owner is
// a broken precondition. It must be dropped before someone else picks it up.
TEST_F(CarryingTest, PickingUpAnItemSomeoneCarriesStopsTheProgram) {
  ITEM* rifle = carried<ITEM>("Rifle");
  auto* other = place<INTELIGENTNY>(6, 6);
  // EXPECT_DEATH runs the call in a child process and searches its error output for the failed
  // condition, so the changed state of that process does not reach this one.
  EXPECT_DEATH(other->pick_up_item(rifle, false), "przedmiot->wlasciciel==NULL");
}

TEST_F(CarryingTest, ASecondStackOfTheSameNamePoursIntoTheFirst) {
  auto* first = carried<AMUNICJA>("Bullets", 2);
  // Counts are set by hand so the sum can be told from either part: 3 + 4 = 7.
  first->count = 3;
  auto* second = lying<AMUNICJA>("Bullets", 2);
  second->count = 4;

  // The result is true although this object never enters the inventory. After a successful pick-up
  // a caller therefore cannot assume that the pointer it passed is a carried item. The message
  // names the 4 that were added, not the 7 now held.
  EXPECT_TRUE(guard->pick_up_item(second, true));
  EXPECT_EQ(guard->inventory, (ITEM_LIST{first}));
  EXPECT_EQ(guard->carried_count, 1);
  EXPECT_EQ(first->count, 7);
  // The poured stack is gone from the level and waits for deletion.
  EXPECT_FALSE(on_level(second));
  EXPECT_EQ(level.map.get_item_count(7, 7), 0);
  EXPECT_EQ(second->wlasciciel, nullptr);
  EXPECT_TRUE(second->destroyed);
  EXPECT_EQ(message_buffer.pending, message("Guard has picked up 4 x Bullets."));
}

// Pouring needs both conditions at once. The darts meet a stack of another name, and the shells
// meet an item of their own name that is not a stack, so both take their own places.
TEST_F(CarryingTest, OnlyAStackOfTheSameNameTakesAStack) {
  auto* bullets = carried<AMUNICJA>("Bullets");
  ITEM* lookalike = carried<ITEM>("Shells");  // not a stack, though named alike
  auto* other = lying<AMUNICJA>("Darts");
  auto* shells = lying<AMUNICJA>("Shells");

  EXPECT_TRUE(guard->pick_up_item(other, false));
  EXPECT_TRUE(guard->pick_up_item(shells, false));
  // The inventory keeps the order of picking up.
  EXPECT_EQ(guard->inventory, (ITEM_LIST{bullets, lookalike, other, shells}));
  EXPECT_EQ(guard->carried_count, 4);
  EXPECT_EQ(bullets->count, 1);
  EXPECT_FALSE(shells->destroyed);
}

TEST_F(CarryingTest, DroppingLaysTheItemOnTheCreaturesCell) {
  ITEM* rifle = carried<ITEM>("Rifle");
  EXPECT_TRUE(guard->drop_item(rifle, true));

  EXPECT_TRUE(guard->inventory.empty());
  EXPECT_EQ(guard->carried_count, 0);
  EXPECT_EQ(rifle->wlasciciel, nullptr);
  EXPECT_TRUE(on_level(rifle));
  // The rifle was picked up from (7, 7), so the drop has to rewrite its position to the guard's
  // cell, (5, 5).
  EXPECT_EQ(rifle->x, 5);
  EXPECT_EQ(rifle->y, 5);
  EXPECT_EQ(level.map.get_item_count(5, 5), 1);
  EXPECT_EQ(message_buffer.pending, message("Guard has dropped the Rifle."));
}

// Three refusals: an item lying on the level, one carried by somebody else, and null. In contrast
// to picking up, a wrong owner here returns false and does not stop the program.
TEST_F(CarryingTest, WhatIsNotCarriedIsNotDropped) {
  ITEM* rifle = lying<ITEM>("Rifle");
  auto* other = place<INTELIGENTNY>(6, 6);
  ITEM* theirs = lying<ITEM>("Pistol");
  other->pick_up_item(theirs, false);

  EXPECT_FALSE(guard->drop_item(rifle, true));
  EXPECT_FALSE(guard->drop_item(theirs, true));
  EXPECT_FALSE(guard->drop_item(nullptr, true));
  // The refused drop must leave the real owner's records untouched.
  EXPECT_EQ(theirs->wlasciciel, other);
  EXPECT_EQ(other->carried_count, 1);
  EXPECT_EQ(message_buffer.pending, "");
}

TEST_F(CarryingTest, DroppingWhatIsInUseLeavesHandsSkinAndNoReadyWeapon) {
  auto* sword = carried<BRON_RECZNA>("Sword");
  auto* axe = carried<BRON_RECZNA>("Axe");
  auto* jacket = carried<PANCERZ>("Jacket");
  // The fields are set directly, so the test depends on drop_item and not on the rules for
  // wielding, readying and wearing.
  guard->weapon = sword;
  guard->ready_weapon = axe;
  guard->armor = jacket;

  guard->drop_item(sword, false);
  // Hands fall back to the creature's own natural weapon and not to null, and the ready axe does
  // not move into the empty hand. Armour falls back the same way to natural_armor; only the ready
  // weapon becomes null.
  EXPECT_TRUE(guard->wields_natural_weapon());
  EXPECT_EQ(guard->ready_weapon, axe);
  guard->drop_item(jacket, false);
  EXPECT_FALSE(guard->wears_armor());
  EXPECT_EQ(guard->armor, &guard->natural_armor);
  guard->drop_item(axe, false);
  EXPECT_EQ(guard->ready_weapon, nullptr);
}

TEST_F(CarryingTest, ABatteryCarriesItsEnergyInAndOut) {
  auto* battery = lying<BATERIA>("Battery");
  battery->capacity = 50;
  battery->charge = 20;

  guard->pick_up_item(battery, false);
  EXPECT_EQ(guard->energy.value, 20);
  EXPECT_EQ(guard->energy.maximum, 50);

  // The pool changes while the battery is carried, and it is the pool that gets written back: the
  // charge becomes 30, not the 20 it came with.
  guard->energy.value = 30;
  guard->drop_item(battery, false);
  EXPECT_EQ(guard->energy.value, 0);
  EXPECT_EQ(guard->energy.maximum, 0);
  EXPECT_EQ(battery->charge, 30);

  // What a full pool leaves in the battery stays in it, and nothing more.
  guard->pick_up_item(battery, false);
  // The pool took in 30 and is lowered to 10. Reading 10 afterwards, and not 30 + 10 = 40, shows
  // that energy moved into the pool is not counted again in the battery.
  guard->energy.value = 10;
  guard->drop_item(battery, false);
  EXPECT_EQ(battery->charge, 10);
}

// The maximum stops at 999 although the capacity is 1200. Subtracting the full capacity on
// dropping would give 999 - 1200 = -201, so the expected 0 pins the lower bound, and the charge of
// 20 still comes back whole.
TEST_F(CarryingTest, DroppingABatteryAboveTheCapNeverLeavesANegativePool) {
  auto* battery = lying<BATERIA>("Big Battery");
  battery->capacity = 1200;
  battery->charge = 20;
  guard->pick_up_item(battery, false);
  ASSERT_EQ(guard->energy.maximum, 999);  // the pool's cap

  guard->drop_item(battery, false);
  EXPECT_EQ(guard->energy.maximum, 0);
  EXPECT_EQ(guard->energy.value, 0);
  EXPECT_EQ(battery->charge, 20);
}

TEST_F(CarryingTest, WieldingTellsTheWeaponsName) {
  auto* sword = carried<BRON_RECZNA>("Sword");
  EXPECT_TRUE(guard->wield_weapon(sword));
  EXPECT_EQ(guard->weapon, sword);
  EXPECT_EQ(message_buffer.pending, message("Guard is using Sword as weapon now."));
  // Null is refused and leaves the sword in hand; it is not a way to empty the hands.
  EXPECT_FALSE(guard->wield_weapon(nullptr));
  EXPECT_EQ(guard->weapon, sword);
}

TEST_F(CarryingTest, ReadyingNeedsTheLetterAndAnotherWeapon) {
  auto* sword = carried<BRON_RECZNA>("Sword");
  auto* axe = carried<BRON_RECZNA>("Axe");
  ITEM* rock = carried<ITEM>("Rock");
  // The sword has to be in hand first, so that its refusal below comes from being wielded.
  guard->wield_weapon(sword);

  EXPECT_FALSE(guard->set_ready_weapon(nullptr));
  EXPECT_FALSE(guard->set_ready_weapon(rock));   // no 'r'
  EXPECT_FALSE(guard->set_ready_weapon(sword));  // the one wielded
  EXPECT_TRUE(guard->set_ready_weapon(axe));
  EXPECT_EQ(guard->ready_weapon, axe);
  // A repeat returns false, so true means that the ready weapon really changed.
  EXPECT_FALSE(guard->set_ready_weapon(axe));  // ready already
}

TEST_F(CarryingTest, SwappingTradesTheWieldedAndTheReadyWeapon) {
  auto* sword = carried<BRON_RECZNA>("Sword");
  auto* axe = carried<BRON_RECZNA>("Axe");
  // With nothing ready the swap is refused and does not put null in the hand.
  EXPECT_FALSE(guard->swap_to_ready_weapon());  // nothing ready

  guard->wield_weapon(sword);
  guard->set_ready_weapon(axe);
  EXPECT_TRUE(guard->swap_to_ready_weapon());
  EXPECT_EQ(guard->weapon, axe);
  EXPECT_EQ(guard->ready_weapon, sword);

  // Wielding the ready weapon readies the one in hand.
  guard->wield_weapon(sword);
  EXPECT_EQ(guard->ready_weapon, axe);

  // Bare hands are never kept ready.
  guard->wield_weapon(&guard->natural_weapon);
  guard->set_ready_weapon(sword);
  EXPECT_TRUE(guard->swap_to_ready_weapon());
  EXPECT_EQ(guard->weapon, sword);
  EXPECT_EQ(guard->ready_weapon, nullptr);
}

TEST_F(CarryingTest, ArmourIsPutOnAndTakenOff) {
  auto* jacket = carried<PANCERZ>("Jacket");
  jacket->mod_str = 2;
  guard->strength.value = 3;

  EXPECT_TRUE(guard->put_on_armor(jacket));
  EXPECT_EQ(guard->armor, jacket);
  // The jacket's modifier counts through effective_value: 3 + 2 = 5.
  EXPECT_EQ(effective_value(guard->strength), 5);
  EXPECT_EQ(message_buffer.pending, message("Guard puts on Jacket."));

  EXPECT_TRUE(guard->take_off_armor());
  EXPECT_EQ(guard->armor, &guard->natural_armor);
  // The guard already wears its natural armour, so there is nothing to take off.
  EXPECT_FALSE(guard->take_off_armor());
  EXPECT_FALSE(guard->put_on_armor(nullptr));

  message_buffer.clear_pending_messages();
  guard->put_on_armor(jacket);
  // Putting on the natural armour succeeds and works as taking the jacket off, with a message of
  // its own.
  EXPECT_TRUE(guard->put_on_armor(&guard->natural_armor));
  EXPECT_EQ(guard->armor, &guard->natural_armor);
  EXPECT_EQ(message_buffer.pending,
            message("Guard puts on Jacket.") + message("Guard is without armor now."));
}

// Each modifier brings exactly one attribute to zero: 4 - 4, 3 - 3 and 2 - 2. The jacket is worn
// beforehand to show that it comes off before the new armour is judged and is not put back after
// the refusal.
TEST_F(CarryingTest, ArmourThatTakesAllOfAnAttributeIsRefusedAndTheOldOneStaysOff) {
  struct Case {
    const char* name;
    int32_t mod_str, mod_dex, mod_spd;
  };
  // The raw values are strength 4, dexterity 3, speed 2.
  const Case cases[] = {{"strength", -4, 0, 0}, {"dexterity", 0, -3, 0}, {"speed", 0, 0, -2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    guard->strength.value = 4;
    guard->dexterity.value = 3;
    guard->speed.value = 2;
    auto* jacket = carried<PANCERZ>("Jacket");
    auto* plate = carried<PANCERZ>("Heavy Plate");
    plate->mod_str = c.mod_str;
    plate->mod_dex = c.mod_dex;
    plate->mod_spd = c.mod_spd;
    guard->put_on_armor(jacket);
    guard->seen_by_hero = false;  // the refusal is told all the same
    // Clears what was told when the jacket went on, leaving only the refusal to compare.
    message_buffer.clear_pending_messages();

    EXPECT_FALSE(guard->put_on_armor(plate));
    EXPECT_EQ(guard->armor, &guard->natural_armor);
    EXPECT_EQ(message_buffer.pending, message("Guard can't put on the Heavy Plate"));
    guard->seen_by_hero = true;
    message_buffer.clear_pending_messages();
  }
  // One point left is enough.
  auto* light_plate = carried<PANCERZ>("Light Plate");
  // Strength is still 4 from the last round, so 4 - 3 = 1 remains and the armour is accepted.
  light_plate->mod_str = -3;
  EXPECT_TRUE(guard->put_on_armor(light_plate));
}

// The class of the item is judged before anything is taken off. That is why the jacket stays on
// here, while armour refused for its modifiers costs the wearer the old one.
TEST_F(CarryingTest, OnlyArmourCanBeWorn) {
  auto* jacket = carried<PANCERZ>("Jacket");
  ITEM* rock = carried<ITEM>("Rock");
  auto* sword = carried<BRON_RECZNA>("Sword");
  guard->put_on_armor(jacket);
  message_buffer.clear_pending_messages();

  EXPECT_FALSE(guard->put_on_armor(rock));
  EXPECT_FALSE(guard->put_on_armor(sword));
  EXPECT_EQ(guard->armor, jacket);  // what was worn stays on
  EXPECT_EQ(message_buffer.pending, "");
}

TEST_F(CarryingTest, UsingAnItemIsTheItemsOwnRule) {
  ITEM* rock = carried<ITEM>("Rock");
  EXPECT_EQ(guard->use_item(nullptr), 0);
  EXPECT_EQ(guard->use_item(rock), 0);
  // A plain item cannot be used: its own rule says so.
  EXPECT_EQ(shadow_row(0).rfind("Method Item: uzyj_na is only virtual for this class right now.", 0),
            0u);
}

TEST_F(CarryingTest, TheHeroWieldsOnlyWithBareHands) {
  auto* hero = place<BOHATER>(8, 8);
  auto* sword = own_item<BRON_RECZNA>();
  sword->set_name("Sword");
  hero->seen_by_hero = true;

  // The name of the hero's natural weapon decides: with "Claws" wielding is refused, with "Bare
  // Hands" it is allowed. Renaming that weapon therefore changes what the hero may wield.
  hero->natural_weapon.set_name("Claws");
  EXPECT_FALSE(hero->wield_weapon(sword));
  EXPECT_TRUE(hero->wields_natural_weapon());
  EXPECT_EQ(message_buffer.pending, message("You have no hands to wield!"));
  message_buffer.clear_pending_messages();
  hero->seen_by_hero = false;  // told all the same
  EXPECT_FALSE(hero->wield_weapon(sword));
  EXPECT_EQ(message_buffer.pending, message("You have no hands to wield!"));

  hero->seen_by_hero = true;
  message_buffer.clear_pending_messages();
  hero->natural_weapon.set_name("Bare Hands");
  EXPECT_TRUE(hero->wield_weapon(sword));
  EXPECT_EQ(hero->weapon, sword);
  EXPECT_EQ(message_buffer.pending, message("Player is using Sword as weapon now."));
}

class ReloadTest : public CarryingTest {
 protected:
  void SetUp() override {
    // The guard must exist before carried can hand it the rifle.
    CarryingTest::SetUp();
    gun = carried<RecordingGun>("Rifle");
    gun->ammo_type = 2;
    gun->magazine.ammo_type = 2;
    gun->magazine.properties = property::ARMOR_PERCING;
    // Assigned directly and not through wield_weapon, which would leave a message in the buffer
    // that the tests compare.
    guard->weapon = gun;
  }

  // Names must differ within a test. A repeated name would pour into the stack already carried,
  // and the type and properties set here would land on the destroyed one.
  AMUNICJA* ammo(const char* name, int32_t type, int32_t properties) {
    auto* stack = carried<AMUNICJA>(name);
    stack->ammo_type = type;
    stack->properties = properties;
    return stack;
  }

  RecordingGun* gun = nullptr;
};

// The order of picking up catches simpler rules. Arrows come first and share the magazine's
// property but are of type 3; plain bullets come next with the right type but another property.
// Only a choice by both reaches the last stack.
TEST_F(ReloadTest, TakesAmmunitionOfTheMagazinesKindFirst) {
  ammo("Arrows", 3, property::ARMOR_PERCING);
  AMUNICJA* plain = ammo("Bullets", 2, property::NORMAL);
  AMUNICJA* piercing = ammo("AP Bullets", 2, property::ARMOR_PERCING);

  EXPECT_TRUE(guard->reload_weapon());
  EXPECT_EQ(gun->loaded, piercing);
  EXPECT_EQ(message_buffer.pending, message("Guard has reloaded weapon."));

  // Without one of the same kind, any of the weapon's type.
  gun->loaded = nullptr;
  // With the piercing stack gone, the plain one of type 2 is the remaining fit. The guard's
  // message does not mention the change of kind.
  guard->drop_item(piercing, false);
  message_buffer.clear_pending_messages();
  EXPECT_TRUE(guard->reload_weapon());
  EXPECT_EQ(gun->loaded, plain);
  EXPECT_EQ(message_buffer.pending, message("Guard has reloaded weapon."));
}

TEST_F(ReloadTest, TheHeroIsToldOfNewAmmunition) {
  auto* hero = place<BOHATER>(8, 8);
  hero->seen_by_hero = true;
  auto* rifle = own_item<RecordingGun>();
  rifle->ammo_type = 2;
  // The magazine is marked armour-piercing and the bullets are normal; this difference is what
  // makes the message speak of new ammo.
  rifle->magazine.properties = property::ARMOR_PERCING;
  auto* bullets = own_item<AMUNICJA>();
  bullets->ammo_type = 2;
  bullets->properties = property::NORMAL;
  // Carried as the creature rule carries them; the hero's own pick-up asks.
  for (ITEM* item : {static_cast<ITEM*>(rifle), static_cast<ITEM*>(bullets)}) {
    // The qualified name switches off virtual dispatch, so INTELIGENTNY's version runs even though
    // the object is a BOHATER.
    ASSERT_TRUE(hero->INTELIGENTNY::pick_up_item(item, false));
  }
  hero->weapon = rifle;

  EXPECT_TRUE(hero->reload_weapon());
  EXPECT_EQ(rifle->loaded, bullets);
  EXPECT_EQ(message_buffer.pending, message("Player has reloaded weapon with new ammo."));
}

TEST_F(ReloadTest, NothingToReloadOrNothingToReloadWith) {
  ammo("Arrows", 3, property::ARMOR_PERCING);
  EXPECT_FALSE(guard->reload_weapon());  // no ammunition of type 2

  // From here on fitting ammunition is carried, so the next two refusals come from the magazine
  // and from the weapon.
  ammo("Bullets", 2, property::NORMAL);
  gun->magazine.count = 5;
  EXPECT_FALSE(guard->reload_weapon());  // still loaded
  // Emptied again, so that the weapon in hand is the one remaining reason to refuse.
  gun->magazine.count = 0;
  guard->weapon = &guard->natural_weapon;
  EXPECT_FALSE(guard->reload_weapon());  // not a shooting weapon
  // Still null after three attempts: the loading rule was not even called.
  EXPECT_EQ(gun->loaded, nullptr);
  EXPECT_EQ(message_buffer.pending, "");
}

TEST_F(ReloadTest, ARefusedLoadIsStillTheAttemptButNotTold) {
  ammo("Bullets", 2, property::ARMOR_PERCING);
  gun->answer = 1;
  // True means that a load was tried, not that it succeeded; a caller cannot learn from it whether
  // the gun is loaded.
  EXPECT_TRUE(guard->reload_weapon());
  EXPECT_NE(gun->loaded, nullptr);
  EXPECT_EQ(message_buffer.pending, "");
}

// In the picture the guard stands at (1, 1), the door is at (2, 1) and free floor at (3, 1). Doors
// are looked for in the next cell along direction, so facing EAST reaches the door.
TEST_F(CarryingTest, DoorsAheadOpenAndCloseUnderTheirOwnName) {
  const MapPicture map = picture({
      "#####",
      "#1+.#",
      "#####",
  });
  guard->set_position(map.at('1').x, map.at('1').y);
  guard->direction = facing::EAST;

  EXPECT_TRUE(guard->open_door());
  EXPECT_TRUE(level.map.is_door_open(2, 1));
  EXPECT_EQ(message_buffer.pending, message("Guard has opened the Door."));
  EXPECT_FALSE(guard->open_door());  // open already

  message_buffer.clear_pending_messages();
  // A creature standing in the doorway keeps the door from closing; moving it on to (3, 1) clears
  // the way.
  auto* in_the_way = place<INTELIGENTNY>(2, 1);
  EXPECT_FALSE(guard->close_door());
  EXPECT_TRUE(level.map.is_door_open(2, 1));
  in_the_way->set_position(3, 1);

  guard->seen_by_hero = false;  // an unseen creature closes it as well, silently
  EXPECT_TRUE(guard->close_door());
  EXPECT_TRUE(level.map.is_door_closed(2, 1));
  EXPECT_EQ(message_buffer.pending, "");

  guard->seen_by_hero = true;
  guard->open_door();
  EXPECT_TRUE(guard->close_door());
  EXPECT_EQ(message_buffer.pending,
            message("Guard has opened the Door.") + message("Guard has closed the Door."));
  // The cell to the north, (1, 0), is a wall, so there is no door to open.
  guard->direction = facing::NORTH;  // a wall
  EXPECT_FALSE(guard->open_door());
}

}  // namespace
