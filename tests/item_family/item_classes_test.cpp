// The class tree: what each constructor sets, the action letters and their
// tests, the casts, the copy assignment, deletion through the root, and the
// bases of the item operations.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/screen.h"
#include "tests/item_family/item_fixture.h"

namespace {

using ItemClassTest = ItemTest;

// The name doubles as the key for the invisibility check. The letters are compared as a whole
// string, so their order counts as well as their presence.
struct ConstructorCase {
  const char* class_name;
  char glyph;
  int colour;
  const char* letters;
};

// Listed in the order of every_item_class().
const ConstructorCase constructor_cases[] = {
    {"ITEM", '?', 7, "dt"},
    {"LICZEBNY", '?', 7, "dti"},
    {"AMUNICJA", '|', 3, "dtigl"},
    {"PIGULKA", ',', 7, "dtigu"},
    {"ARMOR", '[', 7, "dtgAm"},
    {"PANCERZ", '[', 7, "dtgAm"},
    {"NO_ARMOR", '[', 7, "dtgAm"},
    {"BRON_RECZNA", '(', 7, "dtgwrm"},
    {"BRON_STRZELAJACA", '\\', 3, "dtgwLNrm"},
    {"GRANAT", '`', 5, "dtgam"},
    {"CIALO", '%', 7, "dtg"},
    {"BATERIA", '$', 7, "dtg"},
    {"PROGRAMATOR", '=', 7, "dtgp"},
    {"ZESTAW_NAPRAWCZY", '=', 7, "dtgm"},
    {"SMIEC", ';', 7, "dtg"},
    {"POWLOKA_ROBOTA", 'R', 12, "dtgbm"},
    {"PROCESOR", '-', 3, "dtgm"},
    {"NOGA_ROBOTA", '-', 11, "dtgm"},
    {"PRZEDMIOT_STERUJACY", '$', 7, "dt!"},
};

// Cases and classes are paired by index alone, so a class added to one list must go into the other
// at the same place. The size check has to be an ASSERT: the loop runs to the size of
// every_item_class(), and a shorter table would be read past its end.
TEST_F(ItemClassTest, EveryConstructorSetsItsClassNameGlyphColourAndLetters) {
  ASSERT_EQ(std::size(constructor_cases), every_item_class().size());
  for (size_t i = 0; i < every_item_class().size(); ++i) {
    const ConstructorCase& c = constructor_cases[i];
    SCOPED_TRACE(c.class_name);
    std::unique_ptr<ITEM> item(every_item_class()[i].make());
    EXPECT_EQ(item->class_name, c.class_name);
    EXPECT_EQ(item->glyph, c.glyph);
    EXPECT_EQ(item->colour, c.colour);
    EXPECT_EQ(item->action_letters, c.letters);
    // Only PRZEDMIOT_STERUJACY may start out invisible. The name is wrapped in a std::string
    // because comparing two const char* would compare addresses, not text.
    EXPECT_EQ(item->invisible, std::string(c.class_name) == "PRZEDMIOT_STERUJACY");
    EXPECT_FALSE(item->destroyed);
    // A new item is nowhere: not on the level and at -1, -1. The deletion tests further down
    // depend on this flag, because it decides whether a cell's item count is touched.
    EXPECT_FALSE(item->on_level);
    EXPECT_EQ(item->x, -1);
    EXPECT_EQ(item->y, -1);
  }
  EXPECT_EQ(level.items.size(), 0u) << "constructors register nothing";
  EXPECT_EQ(level.all_items.size(), 0u);
}

// The bare ITEM is the baseline that the subclasses depart from. For example, hit_points is 1 here
// and 3 in a PIGULKA, and base_weight is 1 here and 400 in a GRANAT.
TEST_F(ItemClassTest, ItemRecordDefaults) {
  ITEM item;
  EXPECT_EQ(item.category, 0);
  EXPECT_EQ(item.wlasciciel, nullptr);
  EXPECT_EQ(item.installed_in, nullptr);
  EXPECT_EQ(item.purpose, 0);
  EXPECT_FALSE(item.on_level);
  EXPECT_EQ(item.dmg, 0);
  EXPECT_EQ(item.hit, 0);
  EXPECT_EQ(item.def, 0);
  EXPECT_EQ(item.power_state, -1);
  // 1 is the bit property::NORMAL, so a plain item has that property and no other.
  EXPECT_EQ(item.properties, 1);
  EXPECT_EQ(item.hit_points, 1);
  EXPECT_EQ(item.max_hit_points, 1);
  EXPECT_EQ(item.required_strength, 1);
  EXPECT_EQ(item.base_weight, 1);
  EXPECT_EQ(item.price, 0);
  EXPECT_EQ(item.skill_to_use, 4);
  EXPECT_EQ(item.inventory_letter, '*');
  EXPECT_EQ(item.name, "");
}

// Covers the fields that subclasses add, along with base fields at the value each class leaves
// them with. A changed default in ITEM can therefore fail here too, for a class that does not set
// the field itself.
TEST_F(ItemClassTest, ClassFieldDefaults) {
  AMUNICJA ammo;
  EXPECT_EQ(ammo.count, 1);
  EXPECT_EQ(ammo.base_weight, 1);
  EXPECT_EQ(ammo.hit_points, 1);
  EXPECT_EQ(ammo.dmg, -10);
  // No bit at all, not even NORMAL, unlike the 1 of a bare ITEM.
  EXPECT_EQ(ammo.properties, 0);
  EXPECT_EQ(ammo.price, 1);
  EXPECT_EQ(ammo.loaded_in, nullptr);

  PIGULKA pill;
  EXPECT_EQ(pill.count, 1);
  EXPECT_EQ(pill.dmg, -10);
  EXPECT_EQ(pill.hit, -10);
  EXPECT_EQ(pill.def, -10);
  EXPECT_EQ(pill.hit_points, 3);
  EXPECT_EQ(pill.max_hit_points, 3);
  EXPECT_EQ(pill.base_weight, 10);
  EXPECT_EQ(pill.price, 100);
  EXPECT_EQ(pill.pwr, 0);

  NO_ARMOR skin;
  EXPECT_EQ(skin.arm, 0);
  EXPECT_EQ(skin.base_weight, 0);
  EXPECT_EQ(skin.properties, 1);
  EXPECT_EQ(skin.base_properties, 1);
  EXPECT_EQ(skin.price, 1);

  BRON_STRZELAJACA gun;
  EXPECT_EQ(gun.fire_mode, 1);
  // A lone AMUNICJA starts with count 1 and base_weight 1, but the one inside a new gun must start
  // at 0 and 0. That count of 0 is what makes is_loaded answer false for an empty gun.
  EXPECT_EQ(gun.magazine.count, 0);
  EXPECT_EQ(gun.magazine.base_weight, 0);
  EXPECT_EQ(gun.magazine.class_name, "AMUNICJA");
  EXPECT_EQ(gun.magazine_category, 0);

  GRANAT bomb;
  EXPECT_EQ(bomb.timer, -1);
  EXPECT_FALSE(bomb.exploded);
  EXPECT_FALSE(bomb.activated);
  EXPECT_EQ(bomb.base_weight, 400);
  EXPECT_EQ(bomb.hit_points, 20);
  EXPECT_EQ(bomb.max_hit_points, 20);
  EXPECT_EQ(bomb.price, 1);

  ZESTAW_NAPRAWCZY kit;
  EXPECT_EQ(kit.regeneration_time, -1);
  EXPECT_EQ(kit.regeneration, -1);

  POWLOKA_ROBOTA shell;
  EXPECT_EQ(shell.robot_name, "Unnamed Robot");
  EXPECT_EQ(shell.cpu, nullptr);
  EXPECT_TRUE(shell.move_items.empty());
  EXPECT_TRUE(shell.action_items.empty());

  PROCESOR cpu;
  EXPECT_EQ(cpu.frequency, 20);
  EXPECT_EQ(cpu.group, 2);
  EXPECT_EQ(cpu.quality, 0);
  EXPECT_EQ(cpu.program, "");
  EXPECT_EQ(cpu.reserved_ref, nullptr);

  NOGA_ROBOTA leg;
  EXPECT_EQ(leg.move_power, 10);

  PRZEDMIOT_STERUJACY mechanism;
  EXPECT_EQ(mechanism.price, 0);
  EXPECT_EQ(mechanism.control_value, 0);

  CIALO corpse;
  EXPECT_EQ(corpse.creature_name, "");
  EXPECT_EQ(corpse.age, 0);
}

// Pins the numbers themselves, so that reordering or inserting a constant cannot shift the others
// unnoticed. Property values get combined with |, which works only while each has a bit of its
// own.
TEST_F(ItemClassTest, PropertyBitsAndPurposeCodes) {
  const int32_t bits[] = {property::NORMAL,      property::ARMOR_PERCING, property::EXPLOSIVE,
                          property::SMOKE,       property::RADIOACTIVE,   property::CHEM_POISON,
                          property::PARALYZE,    property::STUN,          property::POWER_SHIELD,
                          property::INCENDIARY,  property::SENSOR,        property::INVISIBLE,
                          property::VAMPIRIC,    property::ELECTRIC};
  // The array stands in bit order, so the index gives the expected value: SMOKE at index 3 must be
  // 1 << 3 = 8, and ELECTRIC at index 13 must be 8192.
  for (size_t i = 0; i < std::size(bits); ++i) EXPECT_EQ(bits[i], 1 << i) << i;
  // These two share their values with ARMOR_PERCING (0x2) and EXPLOSIVE (0x4), so they cannot
  // stand in the table above. The bit alone does not tell which meaning applies.
  EXPECT_EQ(property::CONVERT_CPU, 0x2);
  EXPECT_EQ(property::WRITE_PROGRAM, 0x4);

  // Purposes are plain codes, not bits, and must not be combined with |. From 100 to 153 each
  // INCRASE code is even and its DECRASE partner is the next odd number, with gaps such as 108 and
  // 109 between the groups.
  EXPECT_EQ(purpose::AUTO_DOOR_OPEN, 10);
  EXPECT_EQ(purpose::WEAK_CORRIDOR_IN_MINES, 11);
  EXPECT_EQ(purpose::SMOKE_GENERATOR, 12);
  EXPECT_EQ(purpose::INCRASE_HP, 100);
  EXPECT_EQ(purpose::DECRASE_HP, 101);
  EXPECT_EQ(purpose::INCRASE_SPEED, 102);
  EXPECT_EQ(purpose::DECRASE_SPEED, 103);
  EXPECT_EQ(purpose::INCRASE_STRENGTH, 104);
  EXPECT_EQ(purpose::DECRASE_STRENGTH, 105);
  EXPECT_EQ(purpose::INCRASE_ENDURANCE, 106);
  EXPECT_EQ(purpose::DECRASE_ENDURANCE, 107);
  EXPECT_EQ(purpose::INCRASE_METABOLISM, 110);
  EXPECT_EQ(purpose::DECRASE_METABOLISM, 111);
  EXPECT_EQ(purpose::INCRASE_FOV, 112);
  EXPECT_EQ(purpose::DECRASE_FOV, 113);
  EXPECT_EQ(purpose::INCRASE_RADIOACTIVE, 150);
  EXPECT_EQ(purpose::DECRASE_RADIOACTIVE, 151);
  EXPECT_EQ(purpose::INCRASE_CHEM_POISON, 152);
  EXPECT_EQ(purpose::DECRASE_CHEM_POISON, 153);
  EXPECT_EQ(purpose::REPAIR_HP, 1000);
  EXPECT_EQ(purpose::REPAIR_FIX_ARMOR, 1001);
  EXPECT_EQ(purpose::MACHINE_CARD, 2000);
  EXPECT_EQ(purpose::TEMP_MISSILE, 3000);
}

// Ties one action letter to the function that looks for it. The name serves only the failure
// trace.
struct LetterTest {
  char letter;
  const char* name;
  bool (*test)(const ITEM*);
};

// Letters are case-sensitive: 'a' and 'A', like 'l' and 'L', belong to different tests. The order
// matters to the grenade test, which builds its string by walking this table.
const LetterTest letter_tests[] = {
    {'d', "can_drop", can_drop},
    {'t', "can_throw", can_throw},
    {'g', "can_pick_up", can_pick_up},
    {'a', "can_activate", can_activate},
    {'p', "can_program", can_program},
    {'b', "can_build_robot", can_build_robot},
    {'w', "can_wield", can_wield},
    {'r', "can_ready", can_ready},
    {'u', "can_use", can_use},
    {'L', "can_load_ammo", can_load_ammo},
    {'N', "can_unload_ammo", can_unload_ammo},
    {'A', "can_put_on", can_put_on},
    {'l', "is_loadable_ammo", is_loadable_ammo},
    {'i', "is_stackable", is_stackable},
    {'m', "can_mend", can_mend},
    {'!', "is_mechanism", is_mechanism},
};

// Gives one item a single letter at a time and puts all 16 tests to it, 256 pairs in all. This
// catches a test that looks for the wrong letter as well as one that misses its own.
TEST_F(ItemClassTest, EachLetterTestAnswersOnlyForItsOwnLetter) {
  ITEM item;
  for (const LetterTest& owner : letter_tests) {
    item.action_letters = std::string(1, owner.letter);
    for (const LetterTest& probe : letter_tests) {
      SCOPED_TRACE(std::string(probe.name) + " on \"" + item.action_letters + "\"");
      // Compares the addresses of the table rows, so true is expected only where both loops stand
      // on the same row. Both loop variables must stay references; copies would never have equal
      // addresses.
      EXPECT_EQ(probe.test(&item), &probe == &owner);
      EXPECT_FALSE(probe.test(nullptr));
    }
  }
}

// Asks the test functions instead of reading action_letters, so it shows what a caller would be
// told about a new grenade.
TEST_F(ItemClassTest, FreshGrenadeAllowsDropThrowPickUpActivateAndMendOnly) {
  GRANAT bomb;
  std::string allowed;
  for (const LetterTest& t : letter_tests) {
    if (t.test(&bomb)) allowed += t.letter;
  }
  // The letters come out in the order of letter_tests, which here happens to match the order the
  // constructor uses.
  EXPECT_EQ(allowed, "dtgam");
}

// True means only that no ammunition is missing, so a sword and a grenade count as loaded. False
// takes three things together: the letter 'L', the class BRON_STRZELAJACA and a magazine count of
// 0. The last three objects each lack one of them.
TEST_F(ItemClassTest, IsLoadedIsFalseOnlyForAnEmptyShootingWeapon) {
  BRON_RECZNA sword;
  GRANAT bomb;
  BRON_STRZELAJACA empty_gun;
  BRON_STRZELAJACA loaded_gun;
  loaded_gun.magazine.count = 3;
  BRON_STRZELAJACA destroyed_gun;
  // The magazine is still empty, but without the 'L' the gun no longer counts as a weapon that
  // needs loading. The destroyed flag is not set here; the letters alone decide.
  destroyed_gun.action_letters.clear();
  ITEM lettered;  // an 'L' on a class that has no magazine
  lettered.action_letters = "L";

  EXPECT_TRUE(is_loaded(&sword));
  EXPECT_TRUE(is_loaded(&bomb));
  EXPECT_FALSE(is_loaded(&empty_gun));
  EXPECT_TRUE(is_loaded(&loaded_gun));
  EXPECT_TRUE(is_loaded(&destroyed_gun));
  EXPECT_TRUE(is_loaded(&lettered));
}

// Null answers false, so a false result does not prove that there is an item.
TEST_F(ItemClassTest, IsDestroyedReadsTheFlag) {
  SMIEC junk;
  EXPECT_FALSE(is_destroyed(&junk));
  junk.destroyed = true;
  EXPECT_TRUE(is_destroyed(&junk));
  EXPECT_FALSE(is_destroyed(nullptr));
}

// One signature for all the casts, so that a single loop can run them. Each real cast returns its
// own pointer type.
struct CastCase {
  const char* name;
  ITEM* (*cast)(ITEM*);
};

// The lambdas are needed because a function returning GRANAT* does not convert to a pointer to a
// function returning ITEM*. Their ITEM* parameter also picks the non-const form of each cast. They
// capture nothing, so they can be stored as plain function pointers.
const CastCase cast_cases[] = {
    {"as_bron_reczna", [](ITEM* i) -> ITEM* { return as_bron_reczna(i); }},
    {"as_bron_strzelajaca", [](ITEM* i) -> ITEM* { return as_bron_strzelajaca(i); }},
    {"as_granat", [](ITEM* i) -> ITEM* { return as_granat(i); }},
    {"as_pigulka", [](ITEM* i) -> ITEM* { return as_pigulka(i); }},
    {"as_amunicja", [](ITEM* i) -> ITEM* { return as_amunicja(i); }},
    {"as_armor", [](ITEM* i) -> ITEM* { return as_armor(i); }},
    {"as_cialo", [](ITEM* i) -> ITEM* { return as_cialo(i); }},
    {"as_smiec", [](ITEM* i) -> ITEM* { return as_smiec(i); }},
    {"as_zestaw_naprawczy", [](ITEM* i) -> ITEM* { return as_zestaw_naprawczy(i); }},
    {"as_programator", [](ITEM* i) -> ITEM* { return as_programator(i); }},
    {"as_bateria", [](ITEM* i) -> ITEM* { return as_bateria(i); }},
    {"as_liczebny", [](ITEM* i) -> ITEM* { return as_liczebny(i); }},
    {"as_procesor", [](ITEM* i) -> ITEM* { return as_procesor(i); }},
    {"as_noga_robota", [](ITEM* i) -> ITEM* { return as_noga_robota(i); }},
    {"as_powloka_robota", [](ITEM* i) -> ITEM* { return as_powloka_robota(i); }},
};

// The casts that give the object back, per class (a subclass counts as its
// base), in the order of every_item_class().
const std::vector<std::vector<std::string>> casts_that_succeed = {
    {},                                        // ITEM
    {"as_liczebny"},                           // LICZEBNY
    {"as_amunicja", "as_liczebny"},            // AMUNICJA
    {"as_pigulka", "as_liczebny"},             // PIGULKA
    {"as_armor"},                              // ARMOR
    {"as_armor"},                              // PANCERZ
    {"as_armor"},                              // NO_ARMOR
    {"as_bron_reczna"},                        // BRON_RECZNA
    {"as_bron_strzelajaca"},                   // BRON_STRZELAJACA
    {"as_granat"},                             // GRANAT
    {"as_cialo"},                              // CIALO
    {"as_bateria"},                            // BATERIA
    {"as_programator"},                        // PROGRAMATOR
    {"as_zestaw_naprawczy"},                   // ZESTAW_NAPRAWCZY
    {"as_smiec"},                              // SMIEC
    {"as_powloka_robota"},                     // POWLOKA_ROBOTA
    {"as_procesor"},                           // PROCESOR
    {"as_noga_robota"},                        // NOGA_ROBOTA
    {},                                        // PRZEDMIOT_STERUJACY
};

// Tries 15 casts on 19 classes. An AMUNICJA, for example, must come back from as_amunicja and from
// as_liczebny, its base, while as_pigulka must give null. Rows are matched to classes by index,
// hence the ASSERT on the sizes.
TEST_F(ItemClassTest, CastsGiveTheObjectForItsFamilyAndNullOtherwise) {
  ASSERT_EQ(casts_that_succeed.size(), every_item_class().size());
  for (size_t i = 0; i < every_item_class().size(); ++i) {
    std::unique_ptr<ITEM> item(every_item_class()[i].make());
    for (const CastCase& c : cast_cases) {
      SCOPED_TRACE(std::string(c.name) + " of " + item->class_name);
      const auto& expected = casts_that_succeed[i];
      // The list holds std::string, so find compares the text of c.name and not its address.
      const bool succeeds = std::find(expected.begin(), expected.end(), c.name) != expected.end();
      EXPECT_EQ(c.cast(item.get()), succeeds ? item.get() : nullptr);
      EXPECT_EQ(c.cast(nullptr), nullptr);
    }
  }
}

// Much of this test is that it compiles: a const ITEM* has to be accepted without a const_cast.
TEST_F(ItemClassTest, CastsKeepConstness) {
  const GRANAT bomb;
  const ITEM* item = &bomb;
  const GRANAT* back = as_granat(item);
  EXPECT_EQ(back, &bomb);
  EXPECT_EQ(as_pigulka(item), nullptr);
}

// The source gets values that differ from ITEM's defaults, such as power_state 0 against -1 and
// skill_to_use 3 against 4, so a field left out of the assignment shows up. A new field in the
// record should be added to both halves of the test.
TEST_F(ItemClassTest, CopyAssignmentCopiesTheRecordButNotTheIdentity) {
  BRON_RECZNA source;
  source.set_name("Knife");
  source.x = 4;
  source.y = 9;
  source.colour = 11;
  source.glyph = 'k';
  source.invisible = true;
  source.category = 3;
  source.purpose = purpose::TEMP_MISSILE;
  source.dmg = 5;
  source.hit = 3;
  source.def = 1;
  source.power_state = 0;
  // Differs from base_properties, 0x20, in the lowest bit, so an assignment that mixed up the two
  // fields would be noticed.
  source.properties = 0x21;
  source.hit_points = 7;
  source.max_hit_points = 9;
  source.required_strength = 4;
  source.base_weight = 250;
  source.price = 40;
  source.skill_to_use = 3;
  source.action_letters = "dtw";
  source.inventory_letter = 'c';
  source.dmg_energy = 2;
  source.base_properties = 0x20;

  BRON_RECZNA target;
  // Noted before the assignment, because differing from the source's number would not prove that
  // the target kept its own.
  const uint32_t own_number = target.UniqueNumber;
  target = source;
  EXPECT_EQ(target.UniqueNumber, own_number);
  EXPECT_NE(target.UniqueNumber, source.UniqueNumber);
  EXPECT_EQ(target.class_name, "BRON_RECZNA");
  EXPECT_EQ(target.name, "Knife");
  EXPECT_EQ(target.x, 4);
  EXPECT_EQ(target.y, 9);
  EXPECT_EQ(target.colour, 11);
  EXPECT_EQ(target.glyph, 'k');
  EXPECT_TRUE(target.invisible);
  EXPECT_EQ(target.category, 3);
  EXPECT_EQ(target.purpose, purpose::TEMP_MISSILE);
  EXPECT_EQ(target.dmg, 5);
  EXPECT_EQ(target.hit, 3);
  EXPECT_EQ(target.def, 1);
  EXPECT_EQ(target.power_state, 0);
  EXPECT_EQ(target.properties, 0x21);
  EXPECT_EQ(target.hit_points, 7);
  EXPECT_EQ(target.max_hit_points, 9);
  EXPECT_EQ(target.required_strength, 4);
  EXPECT_EQ(target.base_weight, 250);
  EXPECT_EQ(target.price, 40);
  EXPECT_EQ(target.skill_to_use, 3);
  EXPECT_EQ(target.action_letters, "dtw");
  EXPECT_EQ(target.inventory_letter, 'c');
  EXPECT_EQ(target.dmg_energy, 2);
  EXPECT_EQ(target.base_properties, 0x20);
}

// Calls the ITEM operator by name to copy only the base part between two different classes.
// Afterwards the casts still see an AMUNICJA, but the letters are the grenade's. The magazine has
// lost 'i' and 'l', so is_stackable and is_loadable_ammo now answer false for it.
TEST_F(ItemClassTest, AssigningTheItemPartKeepsTheTargetsClass) {
  GRANAT bomb;
  bomb.set_name("Small Bomb");
  AMUNICJA magazine;
  magazine.ITEM::operator=(bomb);
  EXPECT_EQ(magazine.class_name, "AMUNICJA");
  EXPECT_EQ(as_amunicja(&magazine), &magazine);
  EXPECT_EQ(as_granat(&magazine), nullptr);
  EXPECT_EQ(magazine.name, "Small Bomb");
  EXPECT_EQ(magazine.action_letters, "dtgam");
}

// Has no EXPECT: deleting through a TOSAVE* is undefined unless the root's destructor is virtual,
// and it is the sanitizer that reports a mismatch.
TEST_F(ItemClassTest, EveryClassIsDeletedThroughTheRoot) {
  for (const ItemClassCase& c : every_item_class()) {
    SCOPED_TRACE(c.class_name);
    TOSAVE* object = c.make();
    delete object;  // the sanitizer build checks size and destructor
  }
  // The gas classes are not in every_item_class(), so they are deleted here by hand.
  TOSAVE* cloud = new GAZ;
  delete cloud;
  TOSAVE* fire = new OGIEN;
  delete fire;
}

// Two items lie on the cell so that both errors show: the count would stay 2 if deletion did not
// lower it, and fall to 0 if it were lowered twice.
TEST_F(ItemClassTest, DeletingAnItemOnTheLevelLowersItsCellOnce) {
  auto* lying = lay<GRANAT>(5, 7);
  lay<SMIEC>(5, 7);
  ASSERT_EQ(item_count(5, 7), 2);
  // The item must leave both lists before the delete, or they would keep a pointer to freed
  // memory.
  level.items.remove(lying);
  level.all_items.remove(lying);
  TOSAVE* object = lying;
  delete object;
  EXPECT_EQ(item_count(5, 7), 1);
}

// A carried item still has coordinates, so its destructor must go by on_level and not by x and y.
// Otherwise the count for the SMIEC on that cell would drop to 0 with nothing taken away.
TEST_F(ItemClassTest, DeletingAnItemOffTheLevelChangesNoCount) {
  lay<SMIEC>(5, 7);
  auto* carried = new GRANAT;  // carried: it keeps the cell where it was picked up
  // The test of a carried item's set_position below pins that such a call leaves the counts alone.
  carried->set_position(5, 7);
  TOSAVE* object = carried;
  delete object;
  EXPECT_EQ(item_count(5, 7), 1);
}

// The result tells whether the place changed: false for the same cell, where the count must stay
// 1, and true for a move, which takes 1 from the old cell and adds 1 to the new one.
TEST_F(ItemClassTest, SetPositionMovesTheCountOfAnItemOnTheLevel) {
  auto* bomb = lay<GRANAT>(5, 7);
  EXPECT_FALSE(bomb->set_position(5, 7));
  EXPECT_EQ(item_count(5, 7), 1);
  EXPECT_TRUE(bomb->set_position(6, 7));
  EXPECT_EQ(item_count(5, 7), 0);
  EXPECT_EQ(item_count(6, 7), 1);
  EXPECT_EQ(bomb->x, 6);
  EXPECT_EQ(bomb->y, 7);
}

// The return value follows the coordinates, not the counts: it is true here although no cell count
// changes. The 1 at 5, 7 belongs to the SMIEC.
TEST_F(ItemClassTest, SetPositionOfACarriedItemChangesOnlyItsPlace) {
  lay<SMIEC>(5, 7);
  auto* carried = own<GRANAT>(5, 7);
  EXPECT_TRUE(carried->set_position(6, 8));
  EXPECT_EQ(carried->x, 6);
  EXPECT_EQ(carried->y, 8);
  EXPECT_EQ(item_count(5, 7), 1);
  EXPECT_EQ(item_count(6, 8), 0);
}

// Kept outside the fixture because the reader is a plain function with no object to count in. It
// carries over between tests, so each case sets it to 0 first.
int stdin_reads = 0;
int counting_stdin_reader() {
  ++stdin_reads;
  // Gives an answer at once, so a notice that waits for a key does not hang the test.
  return '\n';
}

// Uses std::function where CastCase has a function pointer, because these calls capture the test's
// local objects.
struct ReportCase {
  const char* text;
  std::function<int64_t()> call;
};

// Each object is of a class that leaves the operation to ITEM's own body, which prints a notice,
// reads one key and returns 0. If such a class gets its own version, its case needs a different
// object.
TEST_F(ItemClassTest, UnsupportedOperationsReportAndReturnZero) {
  GRANAT bomb;
  ITEM plain;
  AMUNICJA ammo;
  BRON_RECZNA sword;
  PIGULKA pill;
  const ReportCase cases[] = {
      {"Item: wlacz_energie", [&] { return int64_t{bomb.wlacz_energie()}; }},
      {"Item: wylacz_energie", [&] { return int64_t{bomb.wylacz_energie()}; }},
      {"Item: Aktywuj", [&] { return int64_t{plain.Aktywuj()}; }},
      {"Item: uzyj_na", [&] { return int64_t{ammo.uzyj_na(nullptr)}; }},
      {"Item: zaladuj_amunicje", [&] { return int64_t{sword.zaladuj_amunicje(&ammo)}; }},
      {"Item: wyladuj_amunicje", [&] { return int64_t{pill.wyladuj_amunicje(nullptr)}; }},
      {"Item: dodaj_do_i_unicestw", [&] { return int64_t{bomb.dodaj_do_i_unicestw(&ammo)}; }},
  };
  set_pre_screen_key_reader(counting_stdin_reader);
  for (const ReportCase& c : cases) {
    SCOPED_TRACE(c.text);
    // Without this, the notice of the case before could still be on row 0 and hide a missing one.
    clear_shadow();
    stdin_reads = 0;
    EXPECT_EQ(c.call(), 0);
    const std::string notice =
        std::string("Method ") + c.text + " is only virtual for this class right now.";
    // Only the start of the row is compared, because a shadow row is always padded with blanks to
    // the full width.
    EXPECT_EQ(shadow_row(0).substr(0, notice.size()), notice);
    EXPECT_EQ(shadow_color_at(0, 0), 12);
    EXPECT_EQ(stdin_reads, 1);
  }
}

// AMUNICJA and PIGULKA derive from LICZEBNY, but the plain stack itself cannot be cloned. Code
// that calls duplikuj through an ITEM* must be ready for null.
TEST_F(ItemClassTest, ItemAndPlainStackHaveNoCloneOfTheirOwn) {
  set_pre_screen_key_reader(counting_stdin_reader);
  ITEM plain;
  LICZEBNY stack;
  // The cast gives both elements the same type, without which the braced list has no type to
  // deduce.
  for (ITEM* item : {&plain, static_cast<ITEM*>(&stack)}) {
    SCOPED_TRACE(item->class_name);
    clear_shadow();
    stdin_reads = 0;
    EXPECT_EQ(item->duplikuj(), nullptr);
    const std::string notice = "Method Item: duplikuj is only virtual for this class right now.";
    EXPECT_EQ(shadow_row(0).substr(0, notice.size()), notice);
    EXPECT_EQ(stdin_reads, 1);
  }
  // A refused clone must leave nothing behind on the level's lists.
  EXPECT_TRUE(level.items.empty());
  EXPECT_TRUE(level.all_items.empty());
}

// These are the answers a class gives when it overrides nothing: worth and rating 0, and a weight
// equal to base_weight, so 321 here and the default 400 for the grenade.
TEST_F(ItemClassTest, BaseBodiesOfWorthRatingWeightAndKind) {
  ITEM plain;
  plain.base_weight = 321;
  EXPECT_EQ(plain.worth(), 0);
  EXPECT_EQ(plain.ranged_rating(), 0);
  EXPECT_EQ(plain.weight(), 321);
  GRANAT bomb;
  EXPECT_EQ(bomb.ranged_rating(), 0);
  EXPECT_EQ(bomb.weight(), 400);

  POWLOKA_ROBOTA shell;
  PROCESOR cpu;
  NOGA_ROBOTA leg;
  // The price must not be 0, or a worth() computed from it would pass unnoticed.
  shell.price = cpu.price = leg.price = 50;
  EXPECT_EQ(shell.worth(), 0);
  EXPECT_EQ(cpu.worth(), 0);
  EXPECT_EQ(leg.worth(), 0);

  SMIEC junk;
  CIALO corpse;  // the same letters "dtg"
  BATERIA battery;
  // The base comparison goes by the action letters, not the class: SMIEC, CIALO and BATERIA all
  // have "dtg" and count as one kind, while the grenade's "dtgam" does not match. A null partner
  // is never the same kind.
  EXPECT_TRUE(junk.same_kind_as(&corpse));
  EXPECT_TRUE(junk.same_kind_as(&battery));
  EXPECT_FALSE(junk.same_kind_as(&bomb));
  EXPECT_FALSE(junk.same_kind_as(nullptr));
}

// Callers get the panel's size through the two reference arguments, so a class without a panel
// must still set both to 0.
TEST_F(ItemClassTest, ArmourAndSkinShowNoPanel) {
  ARMOR armour;
  NO_ARMOR skin;
  for (ITEM* item : {static_cast<ITEM*>(&armour), static_cast<ITEM*>(&skin)}) {
    SCOPED_TRACE(item->class_name);
    clear_shadow();
    // Starting at -1 shows that draw_stats writes the sizes itself; a start at 0 would pass even
    // if it did nothing.
    int32_t width = -1;
    int32_t height = -1;
    item->draw_stats(3, 4, width, height);
    EXPECT_EQ(width, 0);
    EXPECT_EQ(height, 0);
    // Row 4 is the y passed to draw_stats, where a panel would start; all 80 columns must still be
    // blank.
    EXPECT_EQ(shadow_row(4), std::string(80, ' '));
  }
}

}  // namespace
