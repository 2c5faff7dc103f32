// Damage, destruction, repair and repair kits, and the common per-turn hook:
// where a destroyed item goes (off the map, out of its carrier's hands and
// its robot shell, onto the pending-delete list) and where a carried one
// follows.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/random.h"
#include "item_family/item_repair.h"
#include "hero_player/hero.h"
#include "item_family/item_rules.h"
#include "tests/item_family/item_rules_fixture.h"

namespace {

// A shell that notes which slot each part left by.
class RecordingShell : public POWLOKA_ROBOTA {
 public:
  // Like the two removals below, this notes the slot and then really empties it, so the shell ends
  // up without the part, as a working one would.
  bool remove_cpu() override {
    removed.push_back("cpu");
    cpu = nullptr;
    return true;
  }
  bool remove_action_item(ITEM* item) override {
    removed.push_back("action");
    action_items.remove(item);
    return true;
  }
  bool remove_move_item(ITEM* item) override {
    removed.push_back("move");
    move_items.remove(item);
    return true;
  }

  // Slot names in the order the parts left. The test compares the whole list, so a wrong slot, a
  // wrong order and a second removal all show up.
  std::vector<std::string> removed;
};

// A creature that only counts its wounds.
class WoundRecorder : public WROGI {
 public:
  // Keeps the amount and lowers nothing. The fixed -1 is also the value the skin's take_damage is
  // expected to return.
  int32_t take_wounds(int32_t n) override {
    wounds.push_back(n);
    return -1;
  }

  std::vector<int32_t> wounds;
};

// Adds a log of practised skills and a maker of charged repair kits to the rules fixture. SetUp
// points the practice hook at the log, so a test can count practices without any skill changing.
class ItemDamageTest : public ItemRulesTest {
 protected:
  void SetUp() override {
    ItemRulesTest::SetUp();
    // The log is static and outlives each test, so calls left by an earlier test would otherwise
    // be counted here. The hook is set after the base set-up, so that nothing done there can
    // replace it.
    practised().clear();
    creature_services.practice_skill = _note_practice;
  }

  // (creature, skill index) for every practice, in order.
  static std::vector<std::pair<MONSTER*, int32_t>>& practised() {
    // Held in a function so that the static hook, which has no fixture object, and the tests reach
    // the same list.
    static std::vector<std::pair<MONSTER*, int32_t>> calls;
    return calls;
  }

  // Makes a kit whose counter already equals its time, so it is ready for a first use. The tests
  // use three sorts of time: -1 for a kit that is destroyed by its use, 0 for one whose counter is
  // full again even when a use sets it to 0, and a positive number of turns to wait.
  ZESTAW_NAPRAWCZY* kit(int32_t purpose, int32_t regeneration_time) {
    auto* kit = own<ZESTAW_NAPRAWCZY>();
    kit->purpose = purpose;
    kit->regeneration_time = regeneration_time;
    kit->regeneration = regeneration_time;
    return kit;
  }

 private:
  static void _note_practice(MONSTER& hero, int32_t skill) {
    practised().push_back({&hero, skill});
  }
};

// ---- damage ----

struct DamageCase {
  const char* name;
  int32_t hit_points;
  int32_t n;
  // The points taken, 0 when there was nothing to take, or -1 when the item was destroyed.
  int32_t result;
  // Not held at 0: 7 points on an item with 5 leave -2.
  int32_t hit_points_after;
  bool destroyed;
};

TEST_F(ItemDamageTest, DamageTakesHitPointsAndDestroysAtZero) {
  const DamageCase cases[] = {
      {"all of them", 5, 5, -1, 0, true}, {"more than all", 5, 7, -1, -2, true},
      {"some", 5, 3, 3, 2, false},        {"none", 5, 0, 0, 5, false},
      {"negative", 5, -2, 0, 5, false},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets new items, because a destroyed one stays destroyed and would spoil the next
    // case. The two classes must answer alike.
    ITEM* items[] = {own<PROGRAMATOR>(), own<BRON_STRZELAJACA>()};
    for (ITEM* item : items) {
      SCOPED_TRACE(item->class_name);
      item->hit_points = c.hit_points;
      item->max_hit_points = 10;
      EXPECT_EQ(item->take_damage(c.n), c.result);
      EXPECT_EQ(item->hit_points, c.hit_points_after);
      EXPECT_EQ(item->destroyed, c.destroyed);
      EXPECT_EQ(is_queued_for_deletion(item), c.destroyed);
    }
  }
}

TEST_F(ItemDamageTest, TheSkinPassesDamageToItsWearer) {
  auto* rat = place<WoundRecorder>(2, 2);
  EXPECT_EQ(rat->natural_armor.take_damage(7), -1);
  EXPECT_EQ(rat->wounds, std::vector<int32_t>{7});
  // The skin's own points play no part: 7 points against its 1 would destroy an ordinary item, yet
  // it stays at 1 and whole.
  EXPECT_EQ(rat->natural_armor.hit_points, 1);
  EXPECT_FALSE(rat->natural_armor.destroyed);

  NO_ARMOR loose_skin;  // a definition's: nobody wears it
  // With no wearer to pass the 3 points to, the call has to come back with 0 instead of reaching
  // for a creature.
  EXPECT_EQ(loose_skin.take_damage(3), 0);
}

// ---- destruction ----

TEST_F(ItemDamageTest, DestroyingAnItemOnTheMapQueuesItOnce) {
  auto* bomb = lay<GRANAT>(5, 7);
  // A second item on the same cell shows that only the destroyed one leaves: the count must fall
  // from 2 to 1, not to 0.
  auto* junk = lay<PROGRAMATOR>(5, 7);
  bomb->destroy();
  EXPECT_TRUE(bomb->destroyed);
  EXPECT_EQ(bomb->action_letters, "") << "a destroyed item allows nothing";
  EXPECT_FALSE(bomb->on_level);
  EXPECT_EQ(level.items, (OBJECT_LIST{junk}));
  EXPECT_EQ(item_count(5, 7), 1);
  EXPECT_EQ(level.dead_items, (OBJECT_LIST{bomb}));
  EXPECT_EQ(level.all_items.size(), 2u) << "the purge deletes it, not destroy";

  // A second entry in the queue would have the purge delete the same object twice, and a second
  // removal would lower the cell's count for the item still lying there.
  bomb->destroy();
  EXPECT_EQ(level.dead_items.size(), 1u) << "never destroyed twice";
  EXPECT_EQ(item_count(5, 7), 1);
}

TEST_F(ItemDamageTest, DestroyingACarriedItemTakesItFromItsCarrier) {
  INTELIGENTNY* guard = carrier_with_energy(0);
  auto* gun = carried_by<BRON_STRZELAJACA>(guard);
  auto* spare = carried_by<BRON_RECZNA>(guard);
  auto* cpu = carried_by<PROCESOR>(guard);
  guard->weapon = gun;
  guard->ready_weapon = spare;

  gun->destroy();
  // The weapon slot falls back to the creature's own weapon, while an emptied ready_weapon below
  // becomes null.
  EXPECT_EQ(guard->weapon, &guard->natural_weapon);
  EXPECT_EQ(guard->inventory, (ITEM_LIST{spare, cpu}));
  // The count is kept beside the inventory list and must follow it: three items, then 2, then 1.
  EXPECT_EQ(guard->carried_count, 2);
  EXPECT_EQ(gun->wlasciciel, nullptr);
  EXPECT_FALSE(gun->on_level);
  EXPECT_EQ(item_count(8, 9), 0) << "it passes over the carrier's cell without staying";
  EXPECT_TRUE(is_queued_for_deletion(gun));

  spare->destroy();
  EXPECT_EQ(guard->ready_weapon, nullptr);
  EXPECT_EQ(guard->inventory, (ITEM_LIST{cpu}));
  EXPECT_EQ(guard->carried_count, 1);
  EXPECT_EQ(level.dead_items, (OBJECT_LIST{gun, spare}));
}

TEST_F(ItemDamageTest, AWieldedHandWeaponLeavesItsCarrierWithBareHands) {
  INTELIGENTNY* guard = carrier_with_energy(0);
  // The message expected below is put together from the guard's name and the name of its natural
  // weapon.
  guard->set_name("Guard");
  guard->seen_by_hero = true;
  guard->natural_weapon.set_name("Bare Hands");
  auto* sword = carried_by<BRON_RECZNA>(guard);
  guard->weapon = sword;

  sword->destroy();
  EXPECT_EQ(guard->weapon, &guard->natural_weapon);
  EXPECT_TRUE(guard->inventory.empty());
  EXPECT_EQ(message_buffer.pending, pending_message(3, "Guard is using Bare Hands as weapon now."));
  EXPECT_TRUE(is_queued_for_deletion(sword));
}

TEST_F(ItemDamageTest, WornArmourLeavesItsWearerInItsSkin) {
  INTELIGENTNY* guard = carrier_with_energy(0);
  guard->set_name("Guard");
  guard->seen_by_hero = true;
  auto* suit = carried_by<PANCERZ>(guard);
  guard->armor = suit;

  suit->destroy();
  // As with weapons, the slot returns to the creature's own armour and is not left null, so code
  // that reads armor still finds an object.
  EXPECT_EQ(guard->armor, &guard->natural_armor);
  EXPECT_TRUE(guard->inventory.empty());
  EXPECT_EQ(message_buffer.pending, pending_message(3, "Guard is without armor now."));
  EXPECT_TRUE(is_queued_for_deletion(suit));
}

TEST_F(ItemDamageTest, ArmourWornByACreatureThatCannotWearItIsAnInternalError) {
  auto* beast = place<WROGI>(3, 3);
  auto* suit = own<PANCERZ>();
  // The links are set by hand to build a state that wearing armour in the normal way should not
  // produce.
  suit->wlasciciel = beast;
  beast->armor = suit;
  // The death test runs destroy in a child process, so the suit and the level in this process stay
  // unchanged. The text must match what the failed check prints, so rewording that check breaks
  // this test.
  EXPECT_DEATH(suit->destroy(), "intel!=NULL");
}

TEST_F(ItemDamageTest, TheHeroForgetsADestroyedItemToThrow) {
  auto* hero = place<BOHATER>(3, 3);
  // Neither grenade is carried by the hero, so neither leads to him; he has to be known to the
  // level before anything is destroyed.
  level.hero = hero;
  auto* bomb = lay<GRANAT>(4, 4);
  auto* other = lay<GRANAT>(4, 5);
  hero->item_to_throw = bomb;
  // The other grenade goes first, to show that the choice is cleared only for the very item chosen
  // and not for any destroyed grenade.
  other->destroy();
  EXPECT_EQ(hero->item_to_throw, bomb);
  bomb->destroy();
  EXPECT_EQ(hero->item_to_throw, nullptr);
}

TEST_F(ItemDamageTest, AnInstalledPartLeavesItsShellByItsSlot) {
  auto* shell = lay<RecordingShell>(12, 4);
  auto* cpu = own<PROCESOR>();
  auto* leg = own<NOGA_ROBOTA>();
  auto* gun = own<BRON_STRZELAJACA>();
  shell->cpu = cpu;
  shell->move_items.push_back(leg);
  shell->action_items.push_back(gun);
  // The parts were put straight into the slots, so their link back to the shell is set here. The
  // casts give the list one common pointer type.
  for (ITEM* part : {static_cast<ITEM*>(cpu), static_cast<ITEM*>(leg), static_cast<ITEM*>(gun)}) {
    part->installed_in = shell;
  }

  cpu->destroy();
  leg->destroy();
  gun->destroy();
  EXPECT_EQ(shell->removed, (std::vector<std::string>{"cpu", "move", "action"}));
  EXPECT_EQ(level.dead_items, (OBJECT_LIST{cpu, leg, gun}));
  // A removed part must not be dropped on the shell's cell on its way to the queue, or this count
  // would be higher.
  EXPECT_EQ(item_count(12, 4), 1) << "only the shell lies there";
}

// What a holder owns by value is never handed to the purge to delete.
TEST_F(ItemDamageTest, ACreaturesOwnWeaponAndAGunsMagazineAreNeverQueued) {
  auto* rat = place<WROGI>(3, 3);
  rat->natural_weapon.destroy();
  EXPECT_TRUE(rat->natural_weapon.destroyed);
  // The creature's own weapon has nothing to fall back to, so the slot goes on pointing at it even
  // when it is destroyed.
  EXPECT_EQ(rat->weapon, &rat->natural_weapon);

  auto* gun = own<BRON_STRZELAJACA>();
  gun->magazine.count = 5;
  // Five points on a magazine of 5 finish it, and the -1 reports that just as for a separate item,
  // though nothing is queued.
  EXPECT_EQ(gun->magazine.take_damage(5), -1);
  EXPECT_TRUE(gun->magazine.destroyed);

  EXPECT_TRUE(level.dead_items.empty());
}

// ---- repair ----

struct RepairCase {
  const char* name;
  int32_t n;
  // 1 when points were added, even if the maximum cut them short (2 + 9 gives 5), and 0 when
  // nothing was mended.
  int32_t result;
  int32_t hit_points_after;
};

TEST_F(ItemDamageTest, RepairAddsHitPointsUpToTheMaximum) {
  const RepairCase cases[] = {
      {"some", 2, 1, 4}, {"past the maximum", 9, 1, 5}, {"none", 0, 0, 2}, {"negative", -1, 0, 2}};
  for (const RepairCase& c : cases) {
    SCOPED_TRACE(c.name);
    PROGRAMATOR item;
    item.hit_points = 2;
    item.max_hit_points = 5;
    EXPECT_EQ(item.repair(c.n), c.result);
    EXPECT_EQ(item.hit_points, c.hit_points_after);
  }
  // A counted stack refuses repair although it has room for it, at 1 point of 5.
  LICZEBNY stack;
  stack.hit_points = 1;
  stack.max_hit_points = 5;
  EXPECT_EQ(stack.repair(3), 0);
  EXPECT_EQ(stack.hit_points, 1);
}

struct KitShareCase {
  const char* name;
  ITEM* item;
  std::set<int32_t> amounts;
};

// Mechanic 20: random_below(5) + 5 points, a quarter for a CPU, half for a
// grenade or a leg.
TEST_F(ItemDamageTest, AHitPointKitMendsByTheUsersMechanicSkill) {
  INTELIGENTNY* mechanic = carrier_with_energy(0);
  mechanic->skills[skill_index::MECHANIC] = 20;
  ZESTAW_NAPRAWCZY* hp_kit = kit(purpose::REPAIR_HP, 0);
  // The draw gives 5 to 9 points before the share is taken, and the division drops fractions. A
  // quarter of 5, 6, 7, 8, 9 is 1, 1, 1, 2, 2; half is 2, 3, 3, 4, 4; the sword gets the whole
  // amount.
  const KitShareCase cases[] = {
      {"CPU", own<PROCESOR>(), {1, 2}},
      {"leg", own<NOGA_ROBOTA>(), {2, 3, 4}},
      {"grenade", own<GRANAT>(), {2, 3, 4}},
      {"sword", own<BRON_RECZNA>(), {5, 6, 7, 8, 9}},
  };
  for (const KitShareCase& c : cases) {
    SCOPED_TRACE(c.name);
    std::set<int32_t> seen;
    // The sets must match exactly, so the forty seeds have to produce every possible amount as
    // well as none outside the range. A change in how many numbers are drawn may call for other
    // seeds.
    for (uint32_t seed = 1; seed <= 40; ++seed) {
      init_genrand(seed);
      // Starting again from 1 with a maximum of 100 leaves room for the largest gain of 9, so the
      // cap never hides the amount.
      c.item->hit_points = 1;
      c.item->max_hit_points = 100;
      EXPECT_TRUE(repair_item(*hp_kit, c.item, mechanic));
      seen.insert(c.item->hit_points - 1);
    }
    EXPECT_EQ(seen, c.amounts);
  }
}

TEST_F(ItemDamageTest, AKitThatDoesNotApplyIsNotUsed) {
  INTELIGENTNY* mechanic = carrier_with_energy(0);
  mechanic->skills[skill_index::MECHANIC] = 40;
  ZESTAW_NAPRAWCZY* hp_kit = kit(purpose::REPAIR_HP, 30);
  ZESTAW_NAPRAWCZY* fix_kit = kit(purpose::REPAIR_FIX_ARMOR, 30);
  auto* ammo = own<AMUNICJA>();
  // At 0 of 10 the ammunition has room to mend, so the refusal comes from what it is and not from
  // its being whole.
  ammo->hit_points = 0;
  ammo->max_hit_points = 10;
  auto* whole_suit = own<PANCERZ>();
  // A positive modifier is a bonus, so this suit has no penalty for the kit to lessen.
  whole_suit->mod_str = 2;
  auto* sword = own<BRON_RECZNA>();

  EXPECT_FALSE(repair_item(*hp_kit, ammo, mechanic));
  EXPECT_EQ(ammo->hit_points, 0);
  EXPECT_FALSE(repair_item(*fix_kit, whole_suit, mechanic));
  EXPECT_FALSE(repair_item(*fix_kit, sword, mechanic));
  EXPECT_FALSE(repair_item(*hp_kit, nullptr, mechanic));
  // A refusal must cost nothing: a used kit would have its counter at 0.
  EXPECT_EQ(hp_kit->regeneration, 30);
  EXPECT_EQ(fix_kit->regeneration, 30);
  EXPECT_EQ(whole_suit->mod_str, 2);
}

TEST_F(ItemDamageTest, AFixingKitLessensOnlyAPenaltyTheArmourHas) {
  ZESTAW_NAPRAWCZY* fix_kit = kit(purpose::REPAIR_FIX_ARMOR, 0);
  // Each suit has a single penalty, so the result must be the same whatever is drawn: the kit may
  // not spend itself on a modifier that is 0 or a bonus.
  for (uint32_t seed = 1; seed <= 20; ++seed) {
    SCOPED_TRACE(seed);
    init_genrand(seed);
    PANCERZ slow;
    slow.mod_spd = -3;
    slow.mod_str = 4;
    EXPECT_TRUE(repair_item(*fix_kit, &slow, nullptr));
    EXPECT_EQ(slow.mod_spd, 0) << "speed rises by 5 but not above 0";
    EXPECT_EQ(slow.mod_str, 4);
    EXPECT_EQ(slow.mod_dex, 0);

    PANCERZ clumsy;
    clumsy.mod_dex = -2;
    EXPECT_TRUE(repair_item(*fix_kit, &clumsy, nullptr));
    // Dexterity rises by 1 only, from -2 to -1, where speed would rise by 5.
    EXPECT_EQ(clumsy.mod_dex, -1);
    EXPECT_EQ(clumsy.mod_spd, 0);
    EXPECT_EQ(clumsy.mod_str, 0);
  }
}

TEST_F(ItemDamageTest, AKitOfAnotherPurposeMendsNothingButIsUsed) {
  ZESTAW_NAPRAWCZY* odd_kit = kit(purpose::MACHINE_CARD, 10);
  auto* sword = own<BRON_RECZNA>();
  sword->hit_points = 1;
  sword->max_hit_points = 10;
  // True means that the kit was spent, not that anything was mended, so a caller cannot take it as
  // proof of a repair.
  EXPECT_TRUE(repair_item(*odd_kit, sword, nullptr));
  EXPECT_EQ(sword->hit_points, 1);
  EXPECT_EQ(odd_kit->regeneration, 0);
}

TEST_F(ItemDamageTest, ASingleUseKitIsDestroyedAfterOneUse) {
  ZESTAW_NAPRAWCZY* once = kit(purpose::REPAIR_HP, -1);
  auto* sword = own<BRON_RECZNA>();
  // The counter starts at -1 like the time, so a single-use kit passes the readiness check before
  // its one use.
  ASSERT_TRUE(kit_is_ready(*once));
  EXPECT_TRUE(sword->repair_with(once, nullptr));
  EXPECT_TRUE(once->destroyed);
  EXPECT_TRUE(is_queued_for_deletion(once));
}

TEST_F(ItemDamageTest, AReusableKitIsReadyAgainAfterItsTime) {
  ZESTAW_NAPRAWCZY* reusable = kit(purpose::REPAIR_HP, 30);
  auto* sword = own<BRON_RECZNA>();
  ASSERT_TRUE(sword->repair_with(reusable, nullptr));
  EXPECT_EQ(reusable->regeneration, 0);
  EXPECT_FALSE(reusable->destroyed);

  // These are 29 turns, taking the counter from 0 to 29, one short of ready.
  for (int turn = 1; turn < 30; ++turn) reusable->upkeep();
  EXPECT_FALSE(kit_is_ready(*reusable));
  EXPECT_FALSE(sword->repair_with(reusable, nullptr)) << "not ready: nothing happens";
  // The refused attempt must not set the counter back to 0, or trying too early would start the
  // wait again.
  EXPECT_EQ(reusable->regeneration, 29);
  reusable->upkeep();
  EXPECT_TRUE(kit_is_ready(*reusable));
  reusable->upkeep();
  EXPECT_EQ(reusable->regeneration, 30) << "it counts no further than its time";
}

TEST_F(ItemDamageTest, RepairWithTakesOnlyARepairKit) {
  auto* sword = own<BRON_RECZNA>();
  auto* not_a_kit = own<PROGRAMATOR>();
  // The argument can be any item, so repair_with itself has to tell a kit from other things, and
  // null from both.
  EXPECT_FALSE(sword->repair_with(not_a_kit, nullptr));
  EXPECT_FALSE(sword->repair_with(nullptr, nullptr));
}

// Once for the attempt and once inside the kit; a refused kit still counts
// as an attempt.
TEST_F(ItemDamageTest, TheHeroPractisesMechanicWithEveryKitHeUses) {
  auto* hero = place<BOHATER>(3, 3);
  auto* sword = own<BRON_RECZNA>();
  EXPECT_TRUE(sword->repair_with(kit(purpose::REPAIR_HP, 0), hero));
  EXPECT_EQ(practised(), (std::vector<std::pair<MONSTER*, int32_t>>{
                             {hero, skill_index::MECHANIC}, {hero, skill_index::MECHANIC}}));

  practised().clear();
  auto* ammo = own<AMUNICJA>();
  // The kit refuses ammunition, yet repair_with returns true: it reports that a ready kit was
  // tried. Only the practice for the attempt is logged, since the one inside the kit is not
  // reached.
  EXPECT_TRUE(ammo->repair_with(kit(purpose::REPAIR_HP, 0), hero));
  EXPECT_EQ(practised().size(), 1u);

  practised().clear();
  INTELIGENTNY* guard = carrier_with_energy(0);
  EXPECT_TRUE(sword->repair_with(kit(purpose::REPAIR_HP, 0), guard));
  EXPECT_TRUE(practised().empty()) << "only the hero practises";
}

// ---- the common per-turn hook ----

TEST_F(ItemDamageTest, ATemporaryMissileLastsOneTurn) {
  auto* missile = lay<BRON_RECZNA>(5, 7);
  missile->purpose = purpose::TEMP_MISSILE;
  missile->upkeep();
  EXPECT_TRUE(missile->destroyed);
  EXPECT_EQ(level.dead_items, (OBJECT_LIST{missile}));
  EXPECT_EQ(item_count(5, 7), 0);
  // A further turn of the destroyed missile, still held here, must not queue it again.
  missile->upkeep();
  EXPECT_EQ(level.dead_items.size(), 1u);
}

TEST_F(ItemDamageTest, ACarriedItemFollowsItsCarrierAndAPartItsShell) {
  INTELIGENTNY* guard = carrier_with_energy(0, 8, 9);
  auto* sword = carried_by<BRON_RECZNA>(guard);
  auto* pills = carried_by<PIGULKA>(guard);
  auto* shell = lay<POWLOKA_ROBOTA>(12, 4);
  // Starts at (1, 1), away from the shell, so that a move to (12, 4) can only come from its
  // upkeep.
  auto* gun = own<BRON_STRZELAJACA>(1, 1);
  gun->installed_in = shell;
  auto* still = own<PROGRAMATOR>(2, 2);

  for (ITEM* item : {static_cast<ITEM*>(sword), static_cast<ITEM*>(pills),
                     static_cast<ITEM*>(gun), static_cast<ITEM*>(still)}) {
    item->upkeep();
  }
  EXPECT_EQ(std::make_pair(sword->x, sword->y), std::make_pair(8, 9));
  EXPECT_EQ(std::make_pair(pills->x, pills->y), std::make_pair(8, 9));
  EXPECT_EQ(std::make_pair(gun->x, gun->y), std::make_pair(12, 4));
  EXPECT_EQ(std::make_pair(still->x, still->y), std::make_pair(2, 2));
  // Following changes only the item's own coordinates. If the cell counts moved with it, the cell
  // would seem to have items lying on it.
  EXPECT_EQ(item_count(8, 9), 0) << "carried items are counted in no cell";
  EXPECT_EQ(item_count(12, 4), 1);
}

TEST_F(ItemDamageTest, BatteriesKitsJunkCpusAndLegsKeepWhereTheyWerePickedUp) {
  INTELIGENTNY* guard = carrier_with_energy(0, 8, 9);
  ITEM* items[] = {carried_by<BATERIA>(guard), carried_by<ZESTAW_NAPRAWCZY>(guard),
                   carried_by<SMIEC>(guard), carried_by<PROCESOR>(guard),
                   carried_by<NOGA_ROBOTA>(guard)};
  for (ITEM* item : items) {
    SCOPED_TRACE(item->class_name);
    // Moved off the guard's cell (8, 9) first, because otherwise following and staying would look
    // the same. For these classes the coordinates do not tell where the carrier is.
    item->set_position(3, 3);
    item->upkeep();
    EXPECT_EQ(std::make_pair(item->x, item->y), std::make_pair(3, 3));
  }
}

}  // namespace
