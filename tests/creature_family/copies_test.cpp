// Copies: the copy assignment of the creature part, and duplikuj of every
// class that has one.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include "tests/creature_family/creature_fixture.h"

namespace {

using CopyTest = CreatureTest;

// Compares addresses, so it finds this very object and not an equal one. The robot test uses it to
// tell the level's items list from its all_items list.
bool _on_list(const OBJECT_LIST& list, const TOSAVE* object) {
  return std::find(list.begin(), list.end(), object) != list.end();
}

// Counts over the whole map rather than asking about one cell, so a flag left on an unexpected
// cell also changes the result.
int _creature_flags() {
  int flags = 0;
  for (const auto& column : level.map.cells) {
    for (const CELL& cell : column) flags += cell.has_monster ? 1 : 0;
  }
  return flags;
}

// A source with every field of the creature and WROGI parts off its default.
template <typename T>
void _fill_source(T& source, MONSTER* target) {
  // Energy, position, weapon and armor are left alone here, since copies treat them differently
  // from class to class. A test that needs them sets them itself after this call.
  source.name = "Rat";
  source.colour = 4;
  source.glyph = 'r';
  source.invisible = true;
  source.regeneration_counter = 7;
  source.weight = 3000;
  source.prev_x = 3;
  source.prev_y = 4;
  source.category = 9;
  source.features = creature_feature::EXPLODE;
  source.sight.value = 8;
  source.size = 40;
  // The value and the maximum differ, 5 against 6, so a copy that took one for the other would
  // show.
  source.hit_points.value = 5;
  source.hit_points.maximum = 6;
  source.speed.value = 25;
  source.speed.modifier = -2;
  source.metabolism.maximum = 40;
  source.group = creature_group::NIENAWIDZ;
  source.direction = facing::WEST;
  source.natural_weapon.set_name("Claws");
  source.natural_weapon.dmg = 4;
  source.natural_armor.set_name("Fur");
  source.natural_armor.arm = 2;
  source.next_action_time = 321;
  source.last_seen_turn = 77;
  source.experience_value = 50;
  // The one field set here that _expect_copied_fields does not check: the animal's copy keeps the
  // target while the searchlight's ends with null, so each test states its own expectation.
  source.target = target;
  source.skills[skill_index::DODGING] = 45;
  source.resists[resist_index::FIRE] = 30;
  source.status[status_index::POISON] = 3;
  source.next_action = ACT_OPEN_DOOR;
  source.ai_state = 4;
  source.blocked_turns = 2;
  source.enemy_x = 11;
  source.enemy_y = 12;
  source.enemy_direction = facing::SOUTH;
  source.enemy_position_stale = false;
  source.enemy_seen_turn = 90;
}

// The fields _fill_source set, as a copy must show them.
void _expect_copied_fields(const WROGI& copy) {
  // Serves both plain assignment and the copies duplikuj makes. The robot test does not call it,
  // because a robot's copy replaces the enemy cell with its own position.
  EXPECT_EQ(copy.name, "Rat");
  EXPECT_EQ(copy.colour, 4);
  EXPECT_EQ(copy.glyph, 'r');
  EXPECT_TRUE(copy.invisible);
  EXPECT_EQ(copy.regeneration_counter, 7);
  EXPECT_EQ(copy.weight, 3000);
  EXPECT_EQ(copy.prev_x, 3);
  EXPECT_EQ(copy.prev_y, 4);
  EXPECT_EQ(copy.category, 9);
  EXPECT_EQ(copy.features, creature_feature::EXPLODE);
  EXPECT_EQ(copy.sight.value, 8);
  EXPECT_EQ(copy.size, 40);
  EXPECT_EQ(copy.hit_points.value, 5);
  EXPECT_EQ(copy.hit_points.maximum, 6);
  EXPECT_EQ(copy.speed.value, 25);
  EXPECT_EQ(copy.speed.modifier, -2);
  EXPECT_EQ(copy.metabolism.maximum, 40);
  EXPECT_EQ(copy.group, creature_group::NIENAWIDZ);
  EXPECT_EQ(copy.direction, facing::WEST);
  EXPECT_EQ(copy.natural_weapon.name, "Claws");
  EXPECT_EQ(copy.natural_weapon.dmg, 4);
  EXPECT_EQ(copy.natural_armor.name, "Fur");
  EXPECT_EQ(copy.natural_armor.arm, 2);
  EXPECT_EQ(copy.next_action_time, 321);
  EXPECT_EQ(copy.last_seen_turn, 77);
  EXPECT_EQ(copy.experience_value, 50);
  EXPECT_EQ(copy.skills[skill_index::DODGING], 45);
  EXPECT_EQ(copy.resists[resist_index::FIRE], 30);
  EXPECT_EQ(copy.status[status_index::POISON], 3);
  EXPECT_EQ(copy.next_action, ACT_OPEN_DOOR);
  EXPECT_EQ(copy.ai_state, 4);
  EXPECT_EQ(copy.blocked_turns, 2);
  EXPECT_EQ(copy.enemy_x, 11);
  EXPECT_EQ(copy.enemy_y, 12);
  EXPECT_EQ(copy.enemy_direction, facing::SOUTH);
  EXPECT_FALSE(copy.enemy_position_stale);
  EXPECT_EQ(copy.enemy_seen_turn, 90);
}

// What every copy but the robot's ends with.
void _expect_own_equipment(MONSTER& copy) {
  // The owner is a pointer back to the creature. Copied as it stands it would lead to the source,
  // so each attribute has to be tied to the copy again.
  for (ATRYBUT* a : {&copy.sight, &copy.hit_points, &copy.energy, &copy.strength, &copy.dexterity,
                     &copy.endurance, &copy.intelligence, &copy.speed, &copy.metabolism}) {
    EXPECT_EQ(a->owner, &copy);
  }
  // Weapon and armor must point inside the copy itself. Tests that gave the source separate items
  // show here that duplikuj drops those pointers, while plain assignment keeps them.
  EXPECT_EQ(copy.weapon, &copy.natural_weapon);
  EXPECT_EQ(copy.armor, &copy.natural_armor);
  EXPECT_EQ(copy.natural_weapon.wlasciciel, &copy);
  EXPECT_EQ(copy.natural_armor.wlasciciel, &copy);
  // The copy stands nowhere, so it has set no creature flag until someone calls set_position on
  // it.
  EXPECT_EQ(copy.x, -1);
  EXPECT_EQ(copy.y, -1);
}

TEST_F(CopyTest, CopyAssignmentTakesEveryFieldButTheIdentities) {
  auto* other = place<ZWIERZAK>();
  WROGI source;
  _fill_source(source, other);
  source.set_position(5, 6);
  source.visible_enemies.push_back(other);
  source.visible_friends.push_back(&source);
  // An item apart from the natural weapon, so the later check can tell a copied pointer from one
  // reset to the target's own weapon. The armor is not set, which leaves it on the source's
  // natural armor.
  source.weapon = own_item<BRON_RECZNA>();
  source.saved = true;

  WROGI target;
  // The numbers are noted before the assignment, since afterwards there would be nothing to
  // compare against. The nested attribute and weapon have identities of their own, which must
  // survive just as the creature's does.
  const uint32_t number = target.UniqueNumber;
  const uint32_t speed_number = target.speed.UniqueNumber;
  const uint32_t weapon_number = target.natural_weapon.UniqueNumber;
  target = source;

  _expect_copied_fields(target);
  EXPECT_EQ(target.class_name, "WROGI");
  EXPECT_EQ(target.UniqueNumber, number);
  EXPECT_FALSE(target.saved);
  EXPECT_EQ(target.speed.UniqueNumber, speed_number);
  EXPECT_EQ(target.speed.owner, &target);
  EXPECT_EQ(target.natural_weapon.UniqueNumber, weapon_number);
  EXPECT_EQ(target.natural_weapon.class_name, "BRON_RECZNA");
  // Pointers as they stand, lists element by element.
  EXPECT_EQ(target.weapon, source.weapon);
  // After plain assignment the target wears armor that lives inside the source, so the pointer is
  // good only as long as the source exists. The copies made by duplikuj do not have this tie.
  EXPECT_EQ(target.armor, &source.natural_armor);
  EXPECT_EQ(target.target, other);
  EXPECT_EQ(target.visible_enemies, CREATURE_LIST{other});
  EXPECT_EQ(target.visible_friends, CREATURE_LIST{&source});
  // The position is copied as stored: no creature flag changes.
  EXPECT_EQ(target.x, 5);
  EXPECT_EQ(target.y, 6);
  // The single flag is the one the source set at 5, 6. The target holds the same coordinates
  // without having flagged anything.
  EXPECT_EQ(_creature_flags(), 1);
  // The target's coordinates are reset by direct writes because it never set a flag of its own.
  // The source did, so it leaves through set_position, which keeps the map free of flags for the
  // check at the end of the test.
  target.x = target.y = -1;
  source.set_position(-1, -1);
}

TEST_F(CopyTest, TheBaseClassesCannotBeCopied) {
  MONSTER monster;
  WROGI wrogi;
  // A null result is a regular answer of duplikuj, so a caller holding a creature of unknown class
  // has to expect it.
  EXPECT_EQ(monster.duplikuj(), nullptr);
  EXPECT_EQ(wrogi.duplikuj(), nullptr);
}

TEST_F(CopyTest, AnAnimalCopyHasTheSourcesFieldsAndItsOwnWeaponSkinAndAttributes) {
  auto* other = place<ZWIERZAK>();
  ZWIERZAK source;
  _fill_source(source, other);
  // Both slots get separate items, so the copy's return to its natural weapon and armor is a real
  // change and not just the default state.
  source.armor = own_item<PANCERZ>();
  source.weapon = own_item<BRON_RECZNA>();

  // The copy is not in the level's creature list, so the test owns it and must delete it.
  std::unique_ptr<MONSTER> copy(source.duplikuj());
  ASSERT_NE(as_zwierzak(copy.get()), nullptr);
  EXPECT_EQ(copy->class_name, "ZWIERZAK");
  EXPECT_NE(copy->UniqueNumber, source.UniqueNumber);
  _expect_copied_fields(*as_zwierzak(copy.get()));
  _expect_own_equipment(*copy);
  EXPECT_EQ(copy->target, other);
  // The source keeps what it had.
  EXPECT_EQ(source.natural_armor.wlasciciel, &source);
  // Tying the parts to the copy must not touch the source's own links.
  EXPECT_EQ(source.speed.owner, &source);
}

TEST_F(CopyTest, ACopiedPrototypeThatIsPlacedSetsExactlyOneCreatureFlag) {
  ZWIERZAK prototype;
  auto* copy = as_creature_entry(prototype.duplikuj());
  // From here the level's list owns the copy. Joining the list does not mark the map; only
  // set_position does, as the counts of 0 and then 1 show.
  level.creatures.push_back(copy);
  EXPECT_EQ(_creature_flags(), 0);
  EXPECT_TRUE(copy->set_position(7, 8));
  EXPECT_EQ(_creature_flags(), 1);
  EXPECT_TRUE(level.map.has_monster(7, 8));
}

TEST_F(CopyTest, ACopyOfACreatureOnTheMapLeavesTheSourcesFlagAlone) {
  auto* source = place<ZWIERZAK>(4, 4);
  auto* copy = as_creature_entry(source->duplikuj());
  level.creatures.push_back(copy);
  // The source stands at 4, 4 but the copy starts at -1. Were it to keep 4, 4, moving it to 5, 4
  // could take away the flag that belongs to the source.
  EXPECT_EQ(copy->x, -1);
  EXPECT_TRUE(copy->set_position(5, 4));
  EXPECT_TRUE(level.map.has_monster(4, 4));
  EXPECT_TRUE(level.map.has_monster(5, 4));
}

TEST_F(CopyTest, ASearchlightCopyKeepsItsBeamTargetButNoTarget) {
  auto* other = place<ZWIERZAK>();
  REFLEKTOR source;
  _fill_source(source, other);
  source.beam_target_x = 15;
  source.beam_target_y = 16;
  std::unique_ptr<MONSTER> copy(source.duplikuj());
  REFLEKTOR* light = as_reflektor(copy.get());
  ASSERT_NE(light, nullptr);
  _expect_copied_fields(*light);
  _expect_own_equipment(*light);
  EXPECT_EQ(light->beam_target_x, 15);
  EXPECT_EQ(light->beam_target_y, 16);
  EXPECT_EQ(light->target, nullptr);
}

TEST_F(CopyTest, AnIntelligentCopyTakesTheIntelligentFieldsWithNoEnergyAndNoItems) {
  auto* other = place<ZWIERZAK>();
  INTELIGENTNY source;
  _fill_source(source, other);
  source.missed_shots = 2;
  source.flee_x = 3;
  source.flee_y = 4;
  source.ai_restrictions = 0x41;
  source.search_turns = 6;
  source.idle_turns = 7;
  source.max_items = 12;
  // The source's energy is 20 of 50 with a modifier of 1, and all three must come out as 0 in the
  // copy, so the zeros below cannot be copied values.
  source.energy.value = 20;
  source.energy.maximum = 50;
  source.energy.modifier = 1;

  std::unique_ptr<MONSTER> copy(source.duplikuj());
  INTELIGENTNY* clever = as_inteligentny(copy.get());
  ASSERT_NE(clever, nullptr);
  EXPECT_EQ(clever->creature_class(), CREATURE_CLASS::INTELIGENTNY);
  EXPECT_EQ(clever->class_name, "INTELIGENTNY");
  _expect_copied_fields(*clever);
  _expect_own_equipment(*clever);
  EXPECT_EQ(clever->missed_shots, 2);
  EXPECT_EQ(clever->flee_x, 3);
  EXPECT_EQ(clever->flee_y, 4);
  EXPECT_EQ(clever->ai_restrictions, 0x41);
  EXPECT_EQ(clever->search_turns, 6);
  EXPECT_EQ(clever->idle_turns, 7u);
  EXPECT_EQ(clever->max_items, 12);
  EXPECT_EQ(clever->energy.value, 0);
  EXPECT_EQ(clever->energy.maximum, 0);
  EXPECT_EQ(clever->energy.modifier, 0);
  EXPECT_TRUE(clever->inventory.empty());
  EXPECT_EQ(clever->carried_count, 0);
  EXPECT_EQ(clever->ready_weapon, nullptr);
  // Exactly one lookup, made under the creature's name. The table has no entry for it, so the list
  // is empty and the inventory stays empty too.
  EXPECT_EQ(category_lookups(), std::vector<std::string>{"Rat"});
}

TEST_F(CopyTest, StartingCategoriesWithoutItemsGiveTheCopyNothing) {
  // Static so that the lambda can reach it without a capture, and therefore cleared before use. It
  // hides the fixture's log of draw bounds, which has the same name.
  static std::vector<int32_t> asked;
  asked.clear();
  creature_services.create_random_item = [](int32_t category) -> ITEM* {
    asked.push_back(category);
    return nullptr;
  };
  // The repeated 3 shows that the categories are asked for in list order, one request per entry,
  // with duplicates kept.
  starting_categories()["Guard"] = {3, 1, 3};
  INTELIGENTNY source;
  source.name = "Guard";
  std::unique_ptr<MONSTER> copy(source.duplikuj());
  EXPECT_EQ(asked, (std::vector<int32_t>{3, 1, 3}));
  EXPECT_TRUE(as_inteligentny(copy.get())->inventory.empty());
}

TEST_F(CopyTest, CopyingWithoutTheRegistryServiceStopsTheProgram) {
  creature_services.starting_item_categories = nullptr;
  INTELIGENTNY source;
  // The delete would free the copy if the call returned after all; on null it does nothing.
  const FatalReport report = expect_fatal([&] { delete source.duplikuj(); });
  EXPECT_EQ(report.code, 250);
  EXPECT_EQ(report.message,
            "BLAD: stwory nie maja zarejestrowanej uslugi starting_item_categories\n");
}

TEST_F(CopyTest, TheMadDoctorsCopyTakesItsTauntsAndStingCarriedByTheCopy) {
  auto* other = place<ZWIERZAK>();
  MADDOCTOR source;
  _fill_source(source, other);
  source.taunts[3] = "Nurse, the screens!";
  source.taunt_chance = 40;
  source.doctor_weapon.set_name("Scorpion Tail");
  source.doctor_weapon.dmg = 9;
  source.doctor_weapon.properties = property::CHEM_POISON;
  source.flee_x = 1;
  source.energy.maximum = 30;

  std::unique_ptr<MONSTER> copy(source.duplikuj());
  MADDOCTOR* doctor = as_maddoctor(copy.get());
  ASSERT_NE(doctor, nullptr);
  EXPECT_EQ(doctor->class_name, "MADDOCTOR");
  _expect_copied_fields(*doctor);
  _expect_own_equipment(*doctor);
  EXPECT_EQ(doctor->taunts, source.taunts);
  EXPECT_EQ(doctor->taunt_chance, 40);
  EXPECT_EQ(doctor->doctor_weapon.name, "Scorpion Tail");
  EXPECT_EQ(doctor->doctor_weapon.dmg, 9);
  EXPECT_EQ(doctor->doctor_weapon.properties, property::CHEM_POISON);
  // The sting is a further weapon member beside the natural one, so its owner has to be set to the
  // copy separately.
  EXPECT_EQ(doctor->doctor_weapon.wlasciciel, doctor);
  EXPECT_EQ(doctor->flee_x, 1);
  EXPECT_EQ(doctor->energy.maximum, 0);
  EXPECT_TRUE(doctor->inventory.empty());
}

TEST_F(CopyTest, ARobotWithoutAShellHasNoCopy) {
  ROBOT source;
  source.name = "Guard Bot";
  EXPECT_EQ(source.duplikuj(), nullptr);
  // The refusal must also leave no half-made shell behind in either list of the level.
  EXPECT_TRUE(level.all_items.empty());
  EXPECT_TRUE(level.items.empty());
}

TEST_F(CopyTest, ARobotCopyGetsItsOwnShellOffTheMapNamedAfterTheSource) {
  auto* other = place<ZWIERZAK>();
  ROBOT source;
  _fill_source(source, other);
  // Replaces the name Rat with one that differs from the shell's Unnamed Robot, so the test can
  // tell which of the two the new shell receives.
  source.name = "Guard Bot";
  source.weapon = nullptr;
  source.armor = nullptr;
  source.tracked_x = 2;
  source.tracked_y = 3;
  source.tracked_in_sight = true;
  source.tracked_number = 555;
  auto* shell = own_item<POWLOKA_ROBOTA>(9000);
  shell->robot_name = "Unnamed Robot";
  shell->arm = 4;
  source.powloka = shell;

  std::unique_ptr<MONSTER> copy(source.duplikuj());
  ROBOT* robot = as_robot(copy.get());
  ASSERT_NE(robot, nullptr);
  EXPECT_EQ(robot->class_name, "ROBOT");
  ASSERT_NE(robot->powloka, nullptr);
  EXPECT_NE(robot->powloka, shell);
  EXPECT_EQ(robot->powloka->arm, 4);
  EXPECT_EQ(robot->powloka->robot_name, "Guard Bot");
  EXPECT_EQ(robot->powloka->wlasciciel, robot);
  EXPECT_FALSE(robot->powloka->on_level);
  // The new shell is a carried item: the level owns it through all_items, but it does not lie on
  // the map and so is missing from items.
  EXPECT_FALSE(_on_list(level.items, robot->powloka));
  EXPECT_TRUE(_on_list(level.all_items, robot->powloka));
  EXPECT_EQ(robot->name, "Guard Bot");
  // The robot's own fields and the creature part, without a weapon or armour.
  EXPECT_EQ(robot->tracked_x, 2);
  EXPECT_EQ(robot->tracked_y, 3);
  EXPECT_TRUE(robot->tracked_in_sight);
  EXPECT_EQ(robot->tracked_number, 555);
  EXPECT_EQ(robot->weapon, nullptr);
  EXPECT_EQ(robot->armor, nullptr);
  EXPECT_EQ(robot->speed.owner, robot);
  EXPECT_EQ(robot->natural_armor.wlasciciel, robot);
  EXPECT_EQ(robot->skills[skill_index::DODGING], 45);
  // A shell without a CPU leaves the copied values; the enemy cell is the
  // copy's own position.
  EXPECT_EQ(robot->group, creature_group::NIENAWIDZ);
  // The source had 11, 12 here. The copy stands nowhere, so its own position gives -1, -1.
  EXPECT_EQ(robot->enemy_x, -1);
  EXPECT_EQ(robot->enemy_y, -1);
  EXPECT_EQ(robot->x, -1);
}

}  // namespace
