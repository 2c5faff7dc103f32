/*
 * Feeds small item definition texts through load_item_definitions and checks the prototypes, name
 * lists, descriptions and fatal reports that come out. A test passes its text to load or
 * load_fails, which write it as the data file in a fresh directory and run the real reader on the
 * global registry; prototype then fetches a result by name for a cast to its class. The registry,
 * the description store and the level are shared globals, so a test that reads several files
 * clears the registry between them. The last test skips the temporary file and reads the shipped
 * data, loading the category and ammunition lists before the items that refer to them.
 */
#include "data_defs/item_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/descriptions.h"
#include "core/globals.h"
#include "data_defs/definitions.h"
#include "data_defs/name_lists.h"
#include "item_family/items.h"
#include "tests/support/world_fixture.h"
#include "world/level.h"

namespace {

// Built on WorldTest because the tests also inspect the level's item lists, which must stay empty
// while prototypes are read and copied.
class ItemFileTest : public WorldTest {
 protected:
  void SetUp() override {
    // Runs first, so that nothing the base prepares can undo the lists assigned below.
    WorldTest::SetUp();
    // JUNK and junk carry different ids on purpose: a category written as "junk" must come out as
    // 1, and a 4 would show that the lookup skipped the upper-casing.
    definitions.category_ids = {{"JUNK", 1}, {"GUNS", 2}, {"ROUNDS", 3}, {"junk", 4}};
    // The position in this list is the number an item stores, so "Rocket" becomes ammo_type 1.
    // Reordering the list changes the values the tests expect.
    definitions.ammo_types = {"9mm", "Rocket"};
  }

  // Writes the text as data/items.def in a fresh directory, reads it and
  // returns what the console got.
  std::string load(const std::string& text) {
    // The file is written before the capture starts, so the returned text holds what was printed
    // from the start of the read on.
    write_items(text);
    testing::internal::CaptureStdout();
    load_item_definitions(definitions);
    return testing::internal::GetCapturedStdout();
  }

  // The counterpart of load for texts that must be refused. It leaves the console alone, so a
  // caller that wants to check or silence the printed heading starts its own capture around the
  // call.
  FatalReport load_fails(const std::string& text) {
    write_items(text);
    return expect_fatal([] { load_item_definitions(definitions); });
  }

  // Hands out the registered object itself. When two definitions share a name this gives the
  // earlier one, so the copy test has to reach its same-named copy by index.
  ITEM& prototype(const std::string& name) {
    ITEM* found = find_item_definition(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }

 private:
  // The reader opens a relative path, so entering the temporary directory is what makes it find
  // this file and not the shipped one.
  void write_items(const std::string& text) {
    const std::filesystem::path root = enter_temp_dir();
    std::filesystem::create_directories(root / "data");
    // The stream is a temporary that is flushed and closed at the end of this statement, so the
    // whole text is on disk before the reader opens it. Binary mode keeps each line end as the
    // single byte that the expected messages contain.
    std::ofstream(root / item_file_name, std::ios::binary) << text;
  }
};

// One file with six sections checks the general keys, the defaults left in place and the side
// tables filled along the way. The comment line and the blank line in the text must not count as
// definitions.
TEST_F(ItemFileTest, EverySectionBecomesAPrototypeOfItsClass) {
  const std::string console = load(
      "# the hero's bomb\n"
      "[GRANAT]\n"
      "NAZWA = \"Small Bomb\"\n"
      "OPIS = \"A small bomb.\"\n"
      "ZNACZEK = \"o\"\n"
      "KOLOR = 12\n"
      "WLASCIWOSCI = EXPLOSIVE STUN\n"
      "DLY = 16\n"
      "RNG = 3\n"
      "PWR = 2\n"
      "WAGA = 400\n"
      "CENA = 7\n"
      "KATEGORIA = \"junk\"\n"
      "\n"
      "[SMIEC]\n"
      "NAZWA = \"Rusty Can\"\n"
      "KATEGORIA = \"JUNK\"\n"
      "NIEWIDZIALNY = TRUE\n"
      "[PIGULKA]\n"
      "NAZWA = \"Healing Pill\"\n"
      "PRZEZNACZENIE = INCRASE HP\n"
      "PWR = 4\n"
      "[BRON_RECZNA]\n"
      "NAZWA = \"Bare Hands\"\n"
      "DMG = 5\n"
      "HIT = 3\n"
      "DEF = -1\n"
      "SKILL TO USE = UNARMED\n"
      "WYMAGANA SILA = 2\n"
      "WLASCIWOSCI = VAMPIRIC\n"
      "ATAK = \"punches\"\n"
      "ATAK = \" hard\"\n"
      "[SKIN]\n"
      "NAZWA = \"Skin\"\n"
      "ARM = 2\n"
      "WLASCIWOSCI = ELECTRIC\n"
      "[CIALO]\n"
      "NAZWA = \"Rat\"\n");
  // The whole console text is compared, so a stray warning fails the test as surely as a wrong
  // count does.
  EXPECT_EQ(console, "\nReading file data/items.def\n  -- Done. 6 definitions loaded.\n");
  ASSERT_EQ(definitions.item_definitions.size(), 6u);

  GRANAT* bomb = as_granat(&prototype("Small Bomb"));
  ASSERT_NE(bomb, nullptr);
  EXPECT_EQ(bomb->class_name, "GRANAT");
  EXPECT_EQ(bomb->glyph, 'o');
  EXPECT_EQ(bomb->colour, 12);
  // Words on a WLASCIWOSCI line are combined as bits: EXPLOSIVE STUN sets both flags and nothing
  // else.
  EXPECT_EQ(bomb->properties, property::EXPLOSIVE | property::STUN);
  EXPECT_EQ(bomb->dly, 16);
  EXPECT_EQ(bomb->rng, 3);
  EXPECT_EQ(bomb->pwr, 2);
  EXPECT_EQ(bomb->base_weight, 400);
  EXPECT_EQ(bomb->price, 7);
  // The category name is looked up upper-cased.
  EXPECT_EQ(bomb->category, 1);
  EXPECT_EQ(bomb->hit_points, 20);  // the class's own default stays
  EXPECT_EQ(description_store.get_description("Small Bomb"), "A small bomb.");

  const ITEM& can = prototype("Rusty Can");
  EXPECT_NE(as_smiec(&can), nullptr);
  EXPECT_TRUE(can.invisible);
  // Members are listed by item name in file order. The bomb said "junk" and the can "JUNK", yet
  // both land under id 1.
  EXPECT_EQ(definitions.category_members[1], (std::vector<std::string>{"Small Bomb", "Rusty Can"}));

  const PIGULKA* pill = as_pigulka(&prototype("Healing Pill"));
  ASSERT_NE(pill, nullptr);
  // A value may hold a space: INCRASE HP is matched as one purpose.
  EXPECT_EQ(pill->purpose, purpose::INCRASE_HP);
  EXPECT_EQ(pill->pwr, 4);

  const BRON_RECZNA* hands = as_bron_reczna(&prototype("Bare Hands"));
  ASSERT_NE(hands, nullptr);
  EXPECT_EQ(hands->dmg, 5);
  EXPECT_EQ(hands->hit, 3);
  EXPECT_EQ(hands->def, -1);
  EXPECT_EQ(hands->skill_to_use, 3);
  EXPECT_EQ(hands->required_strength, 2);
  EXPECT_EQ(hands->properties, property::VAMPIRIC);
  // For a hand weapon the same line fills both the current and the base properties, unlike the
  // skin further down.
  EXPECT_EQ(hands->base_properties, property::VAMPIRIC);
  // No ENERGY key appeared in this section. One such key would have turned the state to power_off,
  // as the powered baton shows.
  EXPECT_EQ(hands->power_state, power_not_powerable);
  // Repeated ATAK lines are joined in order with nothing put between them, so the blank inside the
  // second pair of quotes is what separates the words.
  EXPECT_EQ(description_store.get_named_text("Bare Hands"), "punches hard");

  // A skin keeps its base properties: only the worn armour copies them.
  const ITEM& skin = prototype("Skin");
  ASSERT_EQ(skin.item_class(), ITEM_CLASS::NO_ARMOR);
  EXPECT_EQ(as_armor(&skin)->arm, 2);
  EXPECT_EQ(skin.properties, property::ELECTRIC);
  EXPECT_EQ(as_armor(&skin)->base_properties, property::NORMAL);

  // A CIALO section names the creature. The prototype is registered with " Corpse" added, so a
  // lookup must use the longer name, while creature_name keeps the text as written.
  const CIALO* corpse = as_cialo(&prototype("Rat Corpse"));
  ASSERT_NE(corpse, nullptr);
  EXPECT_EQ(corpse->creature_name, "Rat");

  // No prototype lies on the level.
  EXPECT_TRUE(level.items.empty());
  EXPECT_TRUE(level.all_items.empty());
}

// Order decides the outcome here, because HIT POINTS may raise the maximum while MAX HIT POINTS
// simply sets it.
TEST_F(ItemFileTest, HitPointsRaiseTheMaximumButTheMaximumNeverLowersThem) {
  // A ends at 5 of 10, since 5 does not exceed the maximum. B ends at 15 of 15, since 15 lifts the
  // 10. C sets 5 first and then a maximum of 3, and keeps 5 of 3. C also shows that the longer key
  // is not mistaken for the HIT POINTS inside it, which would have left 3 hit points.
  load("[SMIEC]\nNAZWA = \"A\"\nMAX HIT POINTS = 10\nHIT POINTS = 5\n"
       "[SMIEC]\nNAZWA = \"B\"\nMAX HIT POINTS = 10\nHIT POINTS = 15\n"
       "[SMIEC]\nNAZWA = \"C\"\nHIT POINTS = 5\nMAX HIT POINTS = 3\n");
  EXPECT_EQ(prototype("A").hit_points, 5);
  EXPECT_EQ(prototype("A").max_hit_points, 10);
  EXPECT_EQ(prototype("B").hit_points, 15);
  EXPECT_EQ(prototype("B").max_hit_points, 15);
  EXPECT_EQ(prototype("C").hit_points, 5);
  EXPECT_EQ(prototype("C").max_hit_points, 3);
}

TEST_F(ItemFileTest, EnergyKeysMakeAPoweredItemOneLetterPerLine) {
  load("[PANCERZ]\n"
       "NAZWA = \"Power Suit\"\n"
       "ARM = 4\n"
       "ARM ENERGY = 3\n"
       "SPD ENERGY = 2\n"
       "STR ENERGY = 1\n"
       "DEX ENERGY = 5\n"
       "MOD STR = -1\n"
       "MOD DEX = 2\n"
       "MOD SPD = 3\n"
       "WLASCIWOSCI = POWER SHIELD\n"
       "WLASCIWOSCI ENERGY = INVISIBLE\n"
       "[BRON RECZNA]\n"
       "NAZWA = \"Shock Baton\"\n"
       "DMG ENERGY = 4\n"
       "HIT ENERGY = 2\n"
       "DEF ENERGY = 1\n"
       "WLASCIWOSCI ENERGY = ELECTRIC\n");
  const ITEM& suit_item = prototype("Power Suit");
  const ARMOR* suit = as_armor(&suit_item);
  // The skin of the first test also passes as_armor, so the item class is what tells worn armour
  // apart from it.
  ASSERT_EQ(suit_item.item_class(), ITEM_CLASS::PANCERZ);
  EXPECT_EQ(suit->power_state, power_off);
  // The suit has five ENERGY lines but gains four letters: ARM, SPD, STR and DEX add one each, and
  // the WLASCIWOSCI ENERGY line adds none. Comparing with a fresh PANCERZ keeps the check valid if
  // the class's own letters change.
  EXPECT_EQ(suit->action_letters, PANCERZ().action_letters + "aaaa");
  EXPECT_EQ(suit->arm, 4);
  EXPECT_EQ(suit->arm_energy, 3);
  EXPECT_EQ(suit->spd_energy, 2);
  EXPECT_EQ(suit->str_energy, 1);
  EXPECT_EQ(suit->dex_energy, 5);
  EXPECT_EQ(suit->mod_str, -1);
  EXPECT_EQ(suit->mod_dex, 2);
  EXPECT_EQ(suit->mod_spd, 3);
  // Exact equality shows that INVISIBLE, given on the ENERGY line, stays in properties_energy and
  // does not leak into the properties in force while the power is off.
  EXPECT_EQ(suit->properties, property::POWER_SHIELD);
  EXPECT_EQ(suit->base_properties, property::POWER_SHIELD);
  EXPECT_EQ(suit->properties_energy, property::INVISIBLE);

  const BRON_RECZNA* baton = as_bron_reczna(&prototype("Shock Baton"));
  ASSERT_NE(baton, nullptr);
  EXPECT_EQ(baton->power_state, power_off);
  // Three letters for DMG, HIT and DEF; again the properties line adds nothing.
  EXPECT_EQ(baton->action_letters, BRON_RECZNA().action_letters + "aaa");
  EXPECT_EQ(baton->dmg_energy, 4);
  EXPECT_EQ(baton->hit_energy, 2);
  EXPECT_EQ(baton->def_energy, 1);
  EXPECT_EQ(baton->properties_energy, property::ELECTRIC);
}

// Covers the keys that belong to a single class or a few. The heads are written with spaces here
// and with underscores in the first test, and both spellings must be accepted.
TEST_F(ItemFileTest, WeaponsAmmunitionAndRobotPartsTakeTheirClassKeys) {
  load("[AMUNICJA]\n"
       "NAZWA = \"Rocket Pack\"\n"
       "TYP = \"Rocket\"\n"
       "ACC = 2\n"
       "PWR = 9\n"
       "KATEGORIA = \"ROUNDS\"\n"
       "[BRON STRZELAJACA]\n"
       "NAZWA = \"Launcher\"\n"
       "TYP = \"Rocket\"\n"
       "POJEMNOSC MAGAZYNKA = 4\n"
       "TRYB STRZELANIA = FIRE DOUBLE\n"
       "DOSTEPNE TRYBY STRZELANIA = FIRE SINGLE FIRE DOUBLE FIRE BURST\n"
       "W MAGAZYNKU = \"rounds\"\n"
       "ACC = -3\n"
       "PWR = 11\n"
       "[POWLOKA ROBOTA]\n"
       "NAZWA = \"Shell\"\n"
       "MOVE SLOTS = 2\n"
       "ACTION SLOTS = 3\n"
       "ARM = 6\n"
       "[NOGA ROBOTA]\n"
       "NAZWA = \"Leg\"\n"
       "MOVE PWR = 12\n"
       "[NOGA ROBOTA]\n"
       "NAZWA = \"Other Leg\"\n"
       "MOVE POWER = 13\n"
       "[PROCESOR]\n"
       "NAZWA = \"Brain\"\n"
       "FREQ = 40\n"
       "QUALITY = 7\n"
       "PROGRAM = \"ab_c\"\n"
       "GRUPA = WROG\n"
       "[ZESTAW NAPRAWCZY]\n"
       "NAZWA = \"Kit\"\n"
       "CZAS REGENERACJI = 30\n"
       "[BATERIA]\n"
       "NAZWA = \"Battery\"\n"
       "POJEMNOSC BATERII = 500\n"
       "SZYBKOSC LADOWANIA = -4\n"
       "[PRZEDMIOT STERUJACY]\n"
       "NAZWA = \"Door Opener\"\n"
       "PRZEZNACZENIE = AUTO DOOR OPEN\n"
       "[PROGRAMATOR]\n"
       "NAZWA = \"Programmer\"\n");
  const AMUNICJA* rockets = as_amunicja(&prototype("Rocket Pack"));
  ASSERT_NE(rockets, nullptr);
  // An index into ammo_types, where "9mm" is 0 and "Rocket" is 1. The gun below must get the same
  // number from the same text.
  EXPECT_EQ(rockets->ammo_type, 1);
  EXPECT_EQ(rockets->acc, 2);
  EXPECT_EQ(rockets->pwr, 9);

  const BRON_STRZELAJACA* gun = as_bron_strzelajaca(&prototype("Launcher"));
  ASSERT_NE(gun, nullptr);
  EXPECT_EQ(gun->ammo_type, 1);
  EXPECT_EQ(gun->magazine_capacity, 4);
  EXPECT_EQ(gun->fire_mode, fire_double);
  // The line repeats the word FIRE for each mode. The three modes are combined as bits here, while
  // TRYB STRZELANIA selects just one.
  EXPECT_EQ(gun->fire_modes, fire_single | fire_double | fire_burst);
  // "rounds" is looked up upper-cased, as on a KATEGORIA line, and finds ROUNDS with id 3.
  EXPECT_EQ(gun->magazine_category, 3);
  EXPECT_EQ(gun->acc, -3);
  EXPECT_EQ(gun->pwr, 11);

  const POWLOKA_ROBOTA* shell = as_powloka_robota(&prototype("Shell"));
  ASSERT_NE(shell, nullptr);
  EXPECT_EQ(shell->move_slots, 2);
  EXPECT_EQ(shell->action_slots, 3);
  EXPECT_EQ(shell->arm, 6);
  EXPECT_EQ(as_noga_robota(&prototype("Leg"))->move_power, 12);
  // MOVE PWR and MOVE POWER are two spellings of one key; data files may use either.
  EXPECT_EQ(as_noga_robota(&prototype("Other Leg"))->move_power, 13);

  const PROCESOR* cpu = as_procesor(&prototype("Brain"));
  ASSERT_NE(cpu, nullptr);
  EXPECT_EQ(cpu->frequency, 40);
  EXPECT_EQ(cpu->quality, 7);
  // Underscores are turned into spaces even inside quotes, so a program cannot contain one.
  EXPECT_EQ(cpu->program, "ab c");
  EXPECT_EQ(cpu->group, 1);

  EXPECT_EQ(as_zestaw_naprawczy(&prototype("Kit"))->regeneration_time, 30);
  const BATERIA* battery = as_bateria(&prototype("Battery"));
  ASSERT_NE(battery, nullptr);
  EXPECT_EQ(battery->capacity, 500);
  EXPECT_EQ(battery->recharge_rate, -4);
  EXPECT_EQ(prototype("Door Opener").purpose, purpose::AUTO_DOOR_OPEN);
  EXPECT_EQ(prototype("Programmer").item_class(), ITEM_CLASS::PROGRAMATOR);
}

// KOPIA must produce an independent object of the same class as its base, and neither the base nor
// the copy may end up on the level.
TEST_F(ItemFileTest, ACopyKeepsItsBaseAndLeavesNothingOnTheLevel) {
  load("[GRANAT]\n"
       "NAZWA = \"Small Bomb\"\n"
       "DLY = 16\n"
       "PWR = 3\n"
       "KATEGORIA = \"JUNK\"\n"
       "[BATERIA]\n"
       "NAZWA = \"Battery\"\n"
       "POJEMNOSC BATERII = 100\n"
       "[KOPIA \"Small Bomb\"]\n"
       "DLY = 4\n"
       "[KOPIA \"Small_Bomb\"]\n"
       "NAZWA = \"Big Bomb\"\n"
       "KATEGORIA = \"JUNK\"\n"
       "RNG = 6\n"
       "[KOPIA \"Battery\"]\n"
       "NAZWA = \"Old Battery\"\n");
  // Two originals and three copies: a copy counts as a definition of its own even when it sets no
  // name.
  ASSERT_EQ(definitions.item_definitions.size(), 5u);
  // The first copy keeps the name; a lookup finds the original first.
  const GRANAT* copy = as_granat(definitions.item_definitions[2]);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "Small Bomb");
  EXPECT_EQ(copy->dly, 4);
  // The copy's DLY = 4 must not reach back into the base, which still has 16.
  EXPECT_EQ(as_granat(&prototype("Small Bomb"))->dly, 16);

  const GRANAT* big = as_granat(&prototype("Big Bomb"));
  ASSERT_NE(big, nullptr);
  // The base was written as "Small_Bomb", which reads as "Small Bomb" and picks the original. Had
  // it picked the first copy, this would be 4.
  EXPECT_EQ(big->dly, 16);
  EXPECT_EQ(big->pwr, 3);
  EXPECT_EQ(big->rng, 6);
  EXPECT_EQ(big->category, 1);
  // Only a copy with its own category line joins the members.
  EXPECT_EQ(definitions.category_members[1], (std::vector<std::string>{"Small Bomb", "Big Bomb"}));

  EXPECT_NE(as_bateria(&prototype("Old Battery")), nullptr);
  // The capacity belongs to BATERIA and not to the common item, so finding 100 here shows that
  // copying carries the fields of the class as well.
  EXPECT_EQ(as_bateria(&prototype("Old Battery"))->capacity, 100);
  EXPECT_TRUE(level.items.empty());
  EXPECT_TRUE(level.all_items.empty());
}

// The reader uses the item's name at the moment a line is read and does not refile anything later,
// so NAZWA has to come before OPIS and KATEGORIA in a section.
TEST_F(ItemFileTest, KeysThatUseTheNameTakeItAsItStandsThen) {
  load("[SMIEC]\n"
       "NAZWA = \"First\"\n"
       "[SMIEC]\n"
       "OPIS = \"Said before the name.\"\n"
       "KATEGORIA = \"JUNK\"\n"
       "NAZWA = \"Second\"\n");
  // Guards against the previous section's name lingering: the second item's description must not
  // be filed under "First".
  EXPECT_EQ(description_store.get_description("First"), "");
  EXPECT_EQ(description_store.get_description(""), "Said before the name.");
  EXPECT_EQ(definitions.category_members[1], (std::vector<std::string>{""}));
}

// When one line contains several known heads, the reader's own order of heads decides and not
// their position: SMIEC stands first on the line, yet the item becomes an AMUNICJA.
TEST_F(ItemFileTest, TheFirstHeadInHeadOrderWins) {
  load("[SMIEC] [AMUNICJA]\nNAZWA = \"Odd\"\n");
  EXPECT_NE(as_amunicja(&prototype("Odd")), nullptr);
}

// Each text breaks one rule, and the report must match in code and in every byte of the message. A
// known key on an item of the wrong class gives 13, while an unknown key, or any key before the
// first head, gives 27.
TEST_F(ItemFileTest, BadLinesEndTheProgramWithTheirMessageAndCode) {
  struct Case {
    const char* name;
    std::string text;
    int code;
    std::string message;
  };
  const std::string bomb = "[GRANAT]\nNAZWA = \"Bomb\"\nDLY = 5\n";
  // Messages quote the line as the reader holds it, line end included. Key lines are upper-cased
  // with underscores turned into spaces, so "rounds_x" is quoted as "ROUNDS X". Head lines keep
  // their case, so copying "bomb" does not find "Bomb". Any line with an opening bracket is taken
  // for a head, even when the bracket stands inside a quoted value.
  const std::vector<Case> cases = {
      {"unknown head", "[GRANAT]\n[bron]\n", 202, "Nie zdefiniowany rodzaj przedmiotu [bron]\n w linii #2"},
      {"a bracket in a value", "[SMIEC]\nOPIS = \"a [b\"\n", 202,
       "Nie zdefiniowany rodzaj przedmiotu OPIS = \"a [b\"\n w linii #2"},
      {"copy of an undefined item", bomb + "[KOPIA \"bomb\"]\n", 201,
       "BLAD: Nie ma bazowego przedmiotu bomb.\n"},
      {"copy without quotes", bomb + "[KOPIA Bomb]\n", 201,
       "BLAD: Nie ma bazowego przedmiotu [KOPIA Bomb]\n.\n"},
      {"copy of an empty name", bomb + "[KOPIA \"\"]\n", 30,
       "\nBLAD w wycinaniu z cudzyslowiow w linii #: 4 [KOPIA \"\"]\n\n\n"},
      {"unknown key", "[SMIEC]\nKOLORY = 3\n", 27, "Nieznane przypisanie KOLORY = 3\n w linii #2"},
      {"key before the first head", "NAZWA = \"Bomb\"\n[GRANAT]\n", 27,
       "Nieznane przypisanie NAZWA = \"BOMB\"\n w linii #1"},
      {"class key before the first head", "DLY = 3\n", 27, "Nieznane przypisanie DLY = 3\n w linii #1"},
      {"range of a pill", "[PIGULKA]\nRNG = 3\n", 13, "\nBLAD: RNG = 3\n nie do tego przedmiotu w #2\n\n"},
      {"armour of a hand weapon", "[BRON RECZNA]\nARM = 3\n", 13,
       "\nBLAD: ARM = 3\n nie do tego przedmiotu w #2\n\n"},
      {"energy of a skin", "[SKIN]\nARM ENERGY = 3\n", 13,
       "\nBLAD: ARM ENERGY = 3\n nie do tego przedmiotu w #2\n\n"},
      {"energy properties of junk", "[SMIEC]\nWLASCIWOSCI ENERGY = STUN\n", 13,
       "\nBLAD: WLASCIWOSCI ENERGY = STUN\n nie do tego przedmiotu w #2\n\n"},
      {"power of junk", "[SMIEC]\nPWR = 3\n", 13, "\nBLAD: PWR = 3\n nie do tego przedmiotu w #2\n\n"},
      // The class keys: a gun read earlier must not take a bomb's line.
      {"class key in another class", "[BRON STRZELAJACA]\n[GRANAT]\nPOJEMNOSC MAGAZYNKA = 5\n", 13,
       "\nBLAD: POJEMNOSC MAGAZYNKA = 5\n nie do tego przedmiotu w #3\n\n"},
      {"class key after a copy of another class", bomb + "[KOPIA \"Bomb\"]\nFREQ = 5\n", 13,
       "\nBLAD: FREQ = 5\n nie do tego przedmiotu w #5\n\n"},
      {"fuse of a pill", "[PIGULKA]\nDLY = 5\n", 13, "\nBLAD: DLY = 5\n nie do tego przedmiotu w #2\n\n"},
      {"unknown ammunition type", "[AMUNICJA]\nTYP = \"Arrow\"\n", 31,
       "Nie zdefiniowany typ amunicji Arrow w linii #2"},
      {"ammunition type of a bomb", "[GRANAT]\nTYP = \"9mm\"\n", 13,
       "\nBLAD: 9mm nie do tego przedmiotu w #2\n\n"},
      {"category in lower case only", "[SMIEC]\nNAZWA = \"Can\"\nKATEGORIA = \"rounds_x\"\n", 45,
       "\nNieznana kategoria w linii #3:\nKATEGORIA = \"ROUNDS X\"\n\n"},
      {"unknown skill", "[BRON RECZNA]\nSKILL TO USE = FLYING\n", 45,
       "\nNieznany skill w linii #2:\nSKILL TO USE = FLYING\n\n"},
      {"unknown purpose", "[PIGULKA]\nPRZEZNACZENIE = NOTHING\n", 35,
       "\nBLAD Nieznane przeznaczenie w linii #2\n\n"},
      {"unknown fire mode", "[BRON STRZELAJACA]\nTRYB STRZELANIA = AUTO\n", 35,
       "\nBLAD trybach strzelania w linii #2\n\n"},
      {"unknown group", "[PROCESOR]\nGRUPA = NOBODY\n", 46, "\nNieznana grupa w linii #2:\nGRUPA = NOBODY\n\n"},
      {"empty name", "[SMIEC]\nNAZWA = \"\"\n", 30,
       "\nBLAD w wycinaniu z cudzyslowiow w linii #: 2 NAZWA = \"\"\n\n\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A refused file may have registered items before its bad line; clearing keeps them from
    // serving a later case, for instance as the base of a copy.
    definitions.clear();
    // The lower-case "rounds x" is there to stay unreachable: the lookup asks for "ROUNDS X", so a
    // category known only in lower case is still refused with 45.
    definitions.category_ids = {{"ROUNDS", 1}, {"rounds x", 2}};
    definitions.ammo_types = {"9mm"};
    testing::internal::CaptureStdout();
    const FatalReport report = load_fails(c.text);
    // The heading is printed but the closing "Done" line is not, which shows that the read stopped
    // at the error.
    EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nReading file data/items.def\n");
    EXPECT_EQ(report.code, c.code);
    EXPECT_EQ(report.message, c.message);
    EXPECT_TRUE(report.waited);
    EXPECT_EQ(report.stream, FatalStream::err);
    // The item under construction when the error struck must not be left on the level either.
    EXPECT_TRUE(level.all_items.empty());
  }
}

// Every slot of a robot definition becomes an item: a shell holds no more
// than the assembly screen shows, and never a negative count.
TEST_F(ItemFileTest, ASlotCountBeyondWhatAShellHoldsIsRefusedAtItsLine) {
  struct CASE {
    const char* value;
    // The marker is -2 because -1 is already taken as a value that the reader itself produces and
    // reports.
    int32_t slots;  // -2: refused
  };
  // 16 and 17 sit on either side of the upper limit, 0 and -1 on either side of the lower one;
  // 2147483647 is the largest value an int32_t holds.
  const CASE cases[] = {{"0", 0}, {"16", 16}, {"17", -2}, {"-1", -2}, {"2147483647", -2}, {"none", -2}};
  for (const char* key : {"MOVE SLOTS", "ACTION SLOTS"}) {
    for (const CASE& c : cases) {
      SCOPED_TRACE(std::string(key) + " = " + c.value);
      // Needed for the accepted values: every case names its item "Shell" and a lookup returns the
      // earliest, so without this the 16 case would be checked against the shell that was read
      // with 0.
      definitions.clear();
      const std::string text = std::string("[POWLOKA ROBOTA]\nNAZWA = \"Shell\"\n") + key + " = " + c.value + "\n";
      if (c.slots == -2) {
        // Only swallows the heading, whose text the previous test has already checked.
        testing::internal::CaptureStdout();
        const FatalReport report = load_fails(text);
        testing::internal::GetCapturedStdout();
        EXPECT_EQ(report.code, 42);
        // A word that is not a number is read as -1, so "none" falls below the range and the
        // message shows -1 and not the word.
        const std::string read = std::string(c.value) == "none" ? "-1" : c.value;
        EXPECT_EQ(report.message, "BLAD: Liczba slotow " + read + " poza zakresem 0-16 w linii #3");
        EXPECT_TRUE(report.waited);
        continue;
      }
      load(text);
      const POWLOKA_ROBOTA* shell = as_powloka_robota(&prototype("Shell"));
      ASSERT_NE(shell, nullptr);
      EXPECT_EQ(std::string(key) == "MOVE SLOTS" ? shell->move_slots : shell->action_slots, c.slots);
    }
  }
}

TEST_F(ItemFileTest, AMissingFileEndsWithItsCodeWithoutAKeyWait) {
  // The fresh directory has no data folder, so opening the file fails.
  enter_temp_dir();
  testing::internal::CaptureStdout();
  const FatalReport report = expect_fatal([] { load_item_definitions(definitions); });
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nReading file data/items.def\n");
  EXPECT_EQ(report.code, 28);
  EXPECT_EQ(report.message, "\nERROR: unable to open file data/items.def.\n\n");
  // The bad-line errors wait for a key before ending; this one must not.
  EXPECT_FALSE(report.waited);
}

// The shipped file with the shipped lists: the items the game makes by name
// are there, with what the game needs of them.
TEST_F(ItemFileTest, TheShippedItemsHoldWhatTheGameCreatesByName) {
  // Drops the short lists from SetUp, so that the shipped items are checked against the shipped
  // lists alone.
  definitions.clear();
  testing::internal::CaptureStdout();
  // Both lists must be in place before the items: names are resolved while each line is read, and
  // an unknown category or ammunition type would end the read with a fatal error.
  load_categories(definitions);
  load_ammo_types(definitions);
  load_item_definitions(definitions);
  testing::internal::GetCapturedStdout();

  const GRANAT* small = as_granat(&prototype("Small Bomb"));
  ASSERT_NE(small, nullptr);
  // Equality, not a bit test: a shipped bomb with a further property would fail here.
  EXPECT_EQ(small->properties, property::EXPLOSIVE);
  // Lower bounds let the shipped numbers grow but not drop below what is asked here.
  EXPECT_GE(small->dly, 12);
  EXPECT_GE(small->pwr, 1);
  const GRANAT* big = as_granat(&prototype("Big Bomb"));
  ASSERT_NE(big, nullptr);
  EXPECT_EQ(big->properties, property::EXPLOSIVE);

  const ITEM& range = prototype("Incrase Range");
  EXPECT_NE(as_smiec(&range), nullptr);
  EXPECT_EQ(range.hit_points, 1);
  EXPECT_EQ(range.glyph, ';');
  // Only the maze lays it: no category scatters it in the open.
  EXPECT_EQ(range.category, 0);

  EXPECT_NE(as_bron_reczna(&prototype("Bare Hands")), nullptr);
  EXPECT_EQ(prototype("Skin").item_class(), ITEM_CLASS::NO_ARMOR);
  EXPECT_NE(as_bron_reczna(&prototype("Scorpion Tail")), nullptr);
  for (const char* name : {"Door Opener", "Weak Corridor in Mines", "Smoke Generator"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(is_mechanism(&prototype(name)));
  }
  // The doctor's missiles vanish once they land; his card outlasts blasts.
  for (const char* name : {"Sticky Spittle", "Needle"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(prototype(name).purpose, purpose::TEMP_MISSILE);
  }
  const ITEM& card = prototype("Genetic Machine Card");
  EXPECT_EQ(card.purpose, purpose::MACHINE_CARD);
  EXPECT_GE(card.hit_points, 20);
  // Every shipped description is filed under its item's own name.
  EXPECT_EQ(description_store.get_description(""), "");
  // at() throws when the shipped list has no JUNK, so a missing category fails the test and is not
  // silently added with id 0.
  EXPECT_FALSE(definitions.category_members[definitions.category_ids.at("JUNK")].empty());
}

}  // namespace
