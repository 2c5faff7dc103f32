// The item and creature factories over prototypes made in code, the
// registry's lookups and its ownership of the prototypes, and the factories
// reached from a death through the registered services.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "core/globals.h"
#include "creature_family/monster.h"
#include "data_defs/def_item.h"
#include "data_defs/definitions.h"
#include "hero_player/services.h"
#include "item_family/items.h"
#include "tests/creature_family/creature_fixture.h"
#include "world/level.h"

namespace {

// A bomb whose arming is noted only, so that no fuse is needed.
struct TestBomb : GRANAT {
  // The prototype's count stays 0, so a copy showing 1 was armed exactly once.
  bool Aktywuj() override {
    ++armed;
    return true;
  }
  // Copies must be of this type too: the explosion test casts the created item to TestBomb, which
  // would be invalid if the factory returned a plain GRANAT.
  ITEM* duplikuj() override { return assigned_clone<TestBomb>(); }
  int armed = 0;
};

// Counts its deletions.
struct Counted : SMIEC {
  ~Counted() override { ++deleted; }
  // Shared by all objects of the type, so a test has to set it to 0 before it starts counting.
  static int deleted;
};
int Counted::deleted = 0;

class FactoryTest : public CreatureTest {
 protected:
  template <typename T>
  T* item_prototype(const std::string& name) {
    // The registry takes ownership of the prototype and deletes it in definitions.clear(), so a
    // test must not delete it while it is still listed.
    auto* prototype = new T;
    prototype->set_name(name);
    // The order of these calls matters when two prototypes share a name, because the lookup
    // returns the first.
    definitions.item_definitions.push_back(prototype);
    return prototype;
  }
  template <typename T>
  T* creature_prototype(const std::string& name) {
    auto* prototype = new T;
    prototype->set_name(name);
    definitions.monster_definitions.push_back(prototype);
    return prototype;
  }
  // A gun loading ammunition type 2 from category 3, whose prototype
  // magazine holds 5 "Old Rounds".
  BRON_STRZELAJACA* gun_prototype(int32_t capacity = 10) {
    auto* gun = item_prototype<BRON_STRZELAJACA>("Rifle");
    gun->ammo_type = 2;
    gun->magazine_category = 3;
    gun->magazine_capacity = capacity;
    gun->magazine.set_name("Old Rounds");
    gun->magazine.count = 5;
    // The magazine is a part of the gun and points back at it. In a copy this pointer must lead to
    // the new gun, which the tests below check.
    gun->magazine.loaded_in = gun;
    return gun;
  }
  AMUNICJA* rounds(const std::string& name, int32_t ammo_type) {
    auto* ammo = item_prototype<AMUNICJA>(name);
    ammo->ammo_type = ammo_type;
    // Tells a magazine taken from these rounds from the prototype's own one.
    ammo->pwr = 4;
    return ammo;
  }
  BRON_STRZELAJACA* make_gun() {
    // A position of -1, -1 creates the gun without laying it on a cell.
    return as_bron_strzelajaca(create_item(level, -1, -1, "Rifle", 0));
  }
};

TEST_F(FactoryTest, AnUnknownItemEndsTheProgramAtOnce) {
  // expect_fatal catches the end of the program and hands back its report, so the exit code, text
  // and stream can be checked.
  const FatalReport report = expect_fatal([] { create_item(level, 1, 1, "Nothing", 0); });
  EXPECT_EQ(report.code, 123);
  EXPECT_EQ(report.message, "BLAD: Proba stworzenia nieistniejacego przedmiotu Nothing.\n");
  EXPECT_FALSE(report.waited);
  EXPECT_EQ(report.stream, FatalStream::err);
}

TEST_F(FactoryTest, ANewItemBelongsToTheLevelWhereAsked) {
  SMIEC* prototype = item_prototype<SMIEC>("Junk");
  prototype->price = 7;
  // The different price shows which of the two was copied: 7 comes from the first.
  item_prototype<SMIEC>("Junk")->price = 9;  // a second of the name is never found

  ITEM* junk = create_item(level, 3, 4, "Junk", 0);
  ASSERT_NE(junk, prototype);
  EXPECT_EQ(junk->name, "Junk");
  EXPECT_EQ(junk->price, 7);
  EXPECT_EQ(junk->x, 3);
  EXPECT_EQ(junk->y, 4);
  // A placed item is recorded in the level's items, in all_items and in the map's count for its
  // cell, and these have to agree.
  EXPECT_EQ(level.items.back(), junk);
  EXPECT_EQ(level.all_items.back(), junk);
  EXPECT_EQ(level.map.get_item_count(3, 4), 1);
  // The prototype keeps its position of -1, so it was a copy that was placed.
  EXPECT_EQ(prototype->x, -1);

  ITEM* loose = create_item(level, -1, -1, "Junk", 0);
  EXPECT_EQ(loose->x, -1);
  EXPECT_EQ(level.all_items.back(), loose);
}

TEST_F(FactoryTest, LookupsMatchTheWholeNameLetterCaseIncluded) {
  item_prototype<SMIEC>("Junk");
  creature_prototype<ZWIERZAK>("Rat");
  EXPECT_NE(find_item_definition("Junk"), nullptr);
  EXPECT_EQ(find_item_definition("junk"), nullptr);
  EXPECT_EQ(find_item_definition("Junk "), nullptr);
  EXPECT_NE(find_monster_definition("Rat"), nullptr);
  EXPECT_EQ(find_monster_definition("RAT"), nullptr);
  EXPECT_EQ(find_monster_definition("Junk"), nullptr);
}

TEST_F(FactoryTest, AmmunitionComesAsAStackOfTheExtraCountPlusOne) {
  rounds("Rounds", 2);
  // The last argument counts the rounds beyond the first: 0 gives a stack of 1 and 9 a stack of
  // 10.
  for (int32_t n : {0, 9}) {
    SCOPED_TRACE(n);
    auto* stack = as_amunicja(create_item(level, -1, -1, "Rounds", n));
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->count, n + 1);
  }
}

TEST_F(FactoryTest, AGunWithoutAMagazineCategoryIsItsPrototypesCopy) {
  // Category 0 switches off the choice of ammunition, so no rounds need to be defined and the 5
  // old ones are copied with the gun.
  gun_prototype()->magazine_category = 0;
  BRON_STRZELAJACA* gun = make_gun();
  EXPECT_EQ(gun->magazine.name, "Old Rounds");
  EXPECT_EQ(gun->magazine.count, 5);
  EXPECT_EQ(gun->magazine.loaded_in, gun);
}

TEST_F(FactoryTest, AGunComesLoadedFromItsMagazineCategory) {
  gun_prototype();
  rounds("Rounds", 2);
  // With a single member the choice is certain, and only the number of rounds is left to chance.
  definitions.category_members[3] = {"Rounds"};
  bool capped = false;
  // The count is the sum of two draws from 0 to 9, cut to the capacity of 10. A sum of 10 or more
  // has a chance of 45 in 100, so a hundred guns without a full one are practically impossible.
  for (int i = 0; i < 100; ++i) {
    BRON_STRZELAJACA* gun = make_gun();
    EXPECT_EQ(gun->magazine.name, "Rounds");
    EXPECT_EQ(gun->magazine.pwr, 4);
    EXPECT_EQ(gun->magazine.ammo_type, 2);
    EXPECT_EQ(gun->magazine.loaded_in, gun);
    EXPECT_FALSE(gun->magazine.on_level);
    EXPECT_GE(gun->magazine.count, 0);
    EXPECT_LE(gun->magazine.count, 10);
    // Two draws below 10 reach 10 or more nearly half the time.
    capped = capped || gun->magazine.count == 10;
  }
  EXPECT_TRUE(capped);
}

TEST_F(FactoryTest, AGunKeepsItsPrototypesMagazineWhenNothingFits) {
  struct Case {
    const char* name;
    int32_t capacity;
    std::vector<std::string> members;
    int32_t count;
    const char* magazine;
  };
  // Capacity 0 does not stop the exchange: the new rounds are loaded and their count is cut to 0.
  // In the other two cases nothing suitable is found, as Shells are of type 1 and the gun needs 2,
  // so the 5 old rounds stay.
  const Case cases[] = {
      {"capacity 0", 0, {"Rounds"}, 0, "Rounds"},
      {"another ammunition type", 10, {"Shells"}, 5, "Old Rounds"},
      {"a category without members", 10, {}, 5, "Old Rounds"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The prototypes of the previous case must go first, or the lookup would find the earlier
    // Rifle with its old capacity. They are deleted before the list is cleared because it holds
    // plain pointers.
    for (ITEM* item : definitions.item_definitions) delete item;
    definitions.item_definitions.clear();
    gun_prototype(c.capacity);
    rounds("Rounds", 2);
    rounds("Shells", 1);
    definitions.category_members[3] = c.members;
    BRON_STRZELAJACA* gun = make_gun();
    EXPECT_EQ(gun->magazine.name, c.magazine);
    EXPECT_EQ(gun->magazine.count, c.count);
  }
}

TEST_F(FactoryTest, AMagazineFromAMissingOrWrongDefinitionEndsTheProgram) {
  gun_prototype();
  item_prototype<SMIEC>("Junk");
  // The first name has no definition at all, and the second belongs to an item that is not
  // ammunition. Both end with the same code and message.
  for (const char* member : {"Ghost Rounds", "Junk"}) {
    SCOPED_TRACE(member);
    definitions.category_members[3] = {member};
    const FatalReport report = expect_fatal([this] { make_gun(); });
    EXPECT_EQ(report.code, 159);
    EXPECT_EQ(report.message,
              std::string("BLAD: Proba wybrania nieistniejacej amunicji ") + member + ".\n");
    EXPECT_FALSE(report.waited);
  }
}

TEST_F(FactoryTest, ANewCreatureStandsOnTheLevelAndActsThisTurn) {
  ZWIERZAK* prototype = creature_prototype<ZWIERZAK>("Rat");
  prototype->hit_points.value = 3;
  prototype->features = creature_feature::EXPLODE;
  // A target that a plain copy would take over, set so that the null target checked below proves
  // the factory clears it.
  prototype->target = prototype;
  level.turn = 250;
  level.id = "s02";
  // The sight of a new creature comes from the fov in the record of the current level, found by
  // level.id, and not from the prototype.
  level.level_records["s02"].fov = 7;
  place<ZWIERZAK>();  // the list is not empty

  MONSTER* rat = create_monster(level, 4, 6, "Rat");
  ASSERT_NE(rat, nullptr);
  ASSERT_NE(rat, prototype);
  EXPECT_EQ(rat->name, "Rat");
  EXPECT_EQ(rat->creature_class(), CREATURE_CLASS::ZWIERZAK);
  EXPECT_EQ(rat->hit_points.value, 3);
  EXPECT_EQ(rat->features, creature_feature::EXPLODE);
  EXPECT_EQ(rat->x, 4);
  EXPECT_EQ(rat->y, 6);
  EXPECT_TRUE(level.map.has_monster(4, 6));
  // Equal to the current turn, so the creature need not wait for a later one.
  EXPECT_EQ(rat->next_action_time, 250);
  EXPECT_EQ(level.creatures.back(), rat);
  EXPECT_EQ(level.creatures.size(), 2u);
  EXPECT_EQ(rat->target, nullptr);
  // The natural armour is a part of the creature, and its owner must be the new creature and not
  // the prototype it was copied from.
  EXPECT_EQ(rat->natural_armor.wlasciciel, rat);
  EXPECT_EQ(rat->sight.value, 7);
  EXPECT_EQ(prototype->x, -1);
}

TEST_F(FactoryTest, ALevelWithoutARecordGivesTheDefaultSight) {
  // The prototype's 3 shows that the 12 below is the factory's default and not a copied value.
  creature_prototype<ZWIERZAK>("Rat")->sight.value = 3;
  level.id = "nowhere";
  MONSTER* rat = create_monster(level, 4, 6, "Rat");
  EXPECT_EQ(rat->sight.value, 12);
  // Looking up the missing record leaves one behind under that id.
  EXPECT_EQ(level.level_records.count("nowhere"), 1u);
}

TEST_F(FactoryTest, ACreatureIsNotMadeWhereItCannotStand) {
  creature_prototype<ZWIERZAK>("Rat");
  level.map.set_stairs_flag(7, 7);
  place<ZWIERZAK>(8, 8);
  struct Case {
    const char* name;
    POINT cell;
  };
  const Case cases[] = {
      {"stairs", {7, 7}}, {"a wall", {10, 3}}, {"a creature", {8, 8}}, {"off the map", {-1, -1}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A blocked cell is an ordinary outcome answered with a null pointer, which callers have to
    // expect; only an unknown name ends the program.
    EXPECT_EQ(create_monster(level, c.cell.x, c.cell.y, "Rat"), nullptr);
    // The one creature is the blocker placed at (8, 8), so a refused creature leaves no trace in
    // the list.
    EXPECT_EQ(level.creatures.size(), 1u);
  }
  level.map.clear_stairs_flag(7, 7);
}

TEST_F(FactoryTest, AnUnknownCreatureEndsTheProgramAfterAKey) {
  const FatalReport report = expect_fatal([] { create_monster(level, 4, 4, "Dragon"); });
  EXPECT_EQ(report.code, 124);
  EXPECT_EQ(report.message, "BLAD: Proba stworzenia nieistniejacego potwora Dragon.\n");
  // Unlike the unknown item, this error waits for a key before the program ends.
  EXPECT_TRUE(report.waited);
  EXPECT_EQ(report.stream, FatalStream::err);
}

TEST_F(FactoryTest, TheRegistryDeletesItsPrototypesWithWhatTheyCarry) {
  Counted::deleted = 0;
  item_prototype<Counted>("Junk");
  auto* carrier = creature_prototype<INTELIGENTNY>("Trader");
  auto* goods = new Counted;
  goods->wlasciciel = carrier;
  carrier->inventory.push_back(goods);
  // Kept equal to the length of the inventory, which was filled directly.
  carrier->carried_count = 1;
  definitions.clear();
  // One deletion is the Junk prototype itself, the other the goods in the trader's inventory,
  // which go with their carrier.
  EXPECT_EQ(Counted::deleted, 2);
  EXPECT_TRUE(definitions.item_definitions.empty());
  EXPECT_TRUE(definitions.monster_definitions.empty());
}

// The death features reach the factories through the services registered at
// start-up.
class DeathFactoryTest : public FactoryTest {
 protected:
  // The base set-up runs first; the services are then registered so that die() can reach the real
  // factories.
  void SetUp() override {
    FactoryTest::SetUp();
    register_game_services();
  }
};

TEST_F(DeathFactoryTest, AnExplodingCreatureLeavesAnArmedBigBomb) {
  TestBomb* prototype = item_prototype<TestBomb>("Big Bomb");
  prototype->rng = 2;
  prototype->dly = 3;
  auto* beetle = place<ZWIERZAK>(12, 6);
  beetle->features = creature_feature::EXPLODE;
  EXPECT_TRUE(beetle->die());
  // The cast relies on TestBomb::duplikuj making the copy, and on the bomb being the last item
  // added to the level.
  auto* bomb = static_cast<TestBomb*>(level.items.back());
  EXPECT_EQ(bomb->name, "Big Bomb");
  EXPECT_NE(bomb, prototype);
  EXPECT_EQ(bomb->x, 12);
  EXPECT_EQ(bomb->y, 6);
  EXPECT_EQ(level.map.get_item_count(12, 6), 1);
  EXPECT_EQ(bomb->armed, 1);
  // The dying creature changes the copy after it is made: range 2 becomes 6 and delay 3 becomes 0.
  EXPECT_EQ(bomb->rng, 6);
  EXPECT_EQ(bomb->dly, 0);
}

TEST_F(DeathFactoryTest, ASplitterMakesWayForABigMonster) {
  creature_prototype<ZWIERZAK>("Big Monster")->hit_points.value = 4;
  creature_prototype<ZWIERZAK>("Monster");
  auto* blob = place<ZWIERZAK>(20, 12);
  blob->features = creature_feature::SPLITTER;
  // The false answer does not mean that the creature lives on: it is queued among the dead, as the
  // last check shows.
  EXPECT_FALSE(blob->die());
  auto* big = as_creature_entry(level.creatures.back());
  EXPECT_EQ(big->name, "Big Monster");
  EXPECT_EQ(big->hit_points.value, 4);
  // The newcomer may stand on any cell at most one step from the old one, so only the distance is
  // checked.
  EXPECT_LE(std::abs(big->x - 20), 1);
  EXPECT_LE(std::abs(big->y - 12), 1);
  EXPECT_EQ(big->next_action_time, static_cast<int32_t>(level.turn));
  EXPECT_EQ(level.dead_creatures, OBJECT_LIST{blob});
}

}  // namespace
