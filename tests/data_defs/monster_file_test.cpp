// The creature file: its errors, its progress lines, the prototypes it
// builds and the items they carry, which never lie on the level.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/descriptions.h"
#include "core/globals.h"
#include "core/text.h"
#include "creature_family/monster.h"
#include "data_defs/def_item.h"
#include "data_defs/definitions.h"
#include "data_defs/item_file.h"
#include "data_defs/monster_file.h"
#include "data_defs/name_lists.h"
#include "hero_player/services.h"
#include "item_family/items.h"
#include "tests/support/world_fixture.h"
#include "world/level.h"

namespace {

// Stocks the global definitions with item prototypes and then lets load_monster_definitions build
// creatures that refer to them by name. read returns the console text, read_fails the fatal
// report; creature and carrier fetch a resulting prototype by its name. The item pointers kept
// here lead into definitions.item_definitions, so a test can change a prototype before it reads a
// file.
class MonsterFileTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    register_game_services();
    description_store.reset();
    // The small letters of loot matter: KATEGORIA looks a name up in capitals and cannot find it,
    // while PRZEDMIOT Z KATEGORII takes the name as written and finds id 3.
    definitions.category_ids = {{"MAZE MONSTERS", 1}, {"JUNK", 2}, {"loot", 3}, {"EMPTY", 4}};
    hands = item<BRON_RECZNA>("Claws");
    hands->dmg = 7;
    hands->hit = 2;
    hands->def = 1;
    hide = item<NO_ARMOR>("Scales");
    hide->arm = 4;
    vest = item<PANCERZ>("Vest");
    vest->arm = 2;
    vest->mod_spd = -10;
    item<AMUNICJA>("Rounds");
    item<BRON_RECZNA>("Pistol");
    // The name holds a digit of its own, which an inventory line without a count takes as its
    // number: INWENTARZ = "2 Knives" gives two.
    item<BRON_RECZNA>("2 Knives");
    junk = item<SMIEC>("Can");
    shell = item<POWLOKA_ROBOTA>("Shell");
    shell->move_slots = 2;
    shell->action_slots = 2;
    brain = item<PROCESOR>("Brain");
    brain->quality = 20;
    brain->group = 1;
    item<NOGA_ROBOTA>("Leg");
    // Categories 2 and 3 have a single member, so a random draw from either can give nothing but a
    // Can; EMPTY has no members.
    definitions.category_members[2] = {"Can"};
    definitions.category_members[3] = {"Can"};
  }

  // Registers a prototype under its real class. The class matters as much as the name: the reader
  // reports an item of the wrong class as not defined, as when SKIN names the hand weapon Claws.
  template <typename T>
  T* item(const std::string& name) {
    auto* prototype = new T;
    prototype->set_name(name);
    definitions.item_definitions.push_back(prototype);
    return prototype;
  }

  void write_monsters(const std::string& text) {
    const std::filesystem::path root = enter_temp_dir();
    std::filesystem::create_directories(root / "data");
    std::ofstream(root / monster_file_name, std::ios::binary) << text;
  }
  // Reads the file and returns what the reader printed.
  std::string read(const std::string& text) {
    write_monsters(text);
    testing::internal::CaptureStdout();
    load_monster_definitions(definitions);
    return testing::internal::GetCapturedStdout();
  }
  // The captured output is dropped, since what the tests judge is the report. The capture has to
  // be closed here all the same, because gtest allows one capture of stdout at a time.
  FatalReport read_fails(const std::string& text) {
    write_monsters(text);
    testing::internal::CaptureStdout();
    const FatalReport report = expect_fatal([] { load_monster_definitions(definitions); });
    testing::internal::GetCapturedStdout();
    return report;
  }
  MONSTER& creature(const std::string& name) {
    MONSTER* found = find_monster_definition(name);
    EXPECT_NE(found, nullptr) << name;
    return *found;
  }
  INTELIGENTNY& carrier(const std::string& name) { return *as_inteligentny(&creature(name)); }
  // The level holds none of the prototypes' items.
  void expect_level_without_items() {
    // Prototypes must outlast a level, while items on the level go away with it, so an item listed
    // in both places could be deleted while its creature still holds it.
    EXPECT_TRUE(level.items.empty());
    EXPECT_TRUE(level.all_items.empty());
    EXPECT_TRUE(level.dead_items.empty());
  }

  BRON_RECZNA* hands = nullptr;
  NO_ARMOR* hide = nullptr;
  PANCERZ* vest = nullptr;
  SMIEC* junk = nullptr;
  POWLOKA_ROBOTA* shell = nullptr;
  PROCESOR* brain = nullptr;
};

struct ErrorCase {
  const char* file;
  const char* message;
  int code;
  FatalStream stream = FatalStream::err;
};

TEST_F(MonsterFileTest, EveryErrorEndsWithItsMessageAndCodeAfterAKey) {
  const ErrorCase cases[] = {
      // A key before the first section has no creature to set.
      {"NAZWA = \"Rat\"\n", "Nieznane przypisanie NAZWA = \"RAT\"\n w linii #1", 27},
      {"[ZWIERZAK]\nOGON = 3\n", "Nieznane przypisanie OGON = 3\n w linii #2", 27},
      {"[SMOK]\n", "Nie zdefiniowany rodzaj potwora [SMOK]\n w linii #1", 29},
      {"# x\n[Zwierzak]x\n[smok]\n", "Nie zdefiniowany rodzaj potwora [smok]\n w linii #3", 29},
      // The doctor needs his tail.
      {"[MADDOCTOR]\n", "Nie zdefiniowany przedmiot Scorpion Tail dla Mad Doctor'a", 40},
      // A robot needs a shell before its parts, and a copy of a robot needs
      // one to copy.
      {"[ROBOTY]\n", "Nie zdefiniowany rodzaj potwora [ROBOTY]\n w linii #1", 29},
      {"[ROBOT]\nCPU = \"Brain\"\n",
       "Blad - Robot nie ma powloki do umieszczenia CPU Brain w linii #2", 41},
      {"[ROBOT]\nACTION SLOT = \"Pistol\"\n",
       "Blad - Robot nie ma powloki do umieszczenia w ACTION SLOT ACTION SLOT = \"PISTOL\"\n w "
       "linii #2",
       41},
      {"[ROBOT]\nMOVE SLOT = 2 \"Leg\"\n",
       "Blad - Robot nie ma powloki do umieszczenia w MOVE SLOT MOVE SLOT = 2 \"LEG\"\n w linii #2",
       41},
      {"[ROBOT]\nCPU = \"Nothing\"\n", "Nie zdefiniowany przedmiot Nothing w linii #2", 40},
      {"[ROBOT]\nPOWLOKA = \"Leg\"\n", "Nie zdefiniowany przedmiot Leg w linii #2", 40},
      {"[ROBOT]\nNAZWA = \"Bot\"\n[KOPIA \"Bot\"]\n",
       "Blad - Robot Bot nie ma powloki do skopiowania w linii #3", 41},
      {"[INTELIGENTNY]\nPOWLOKA = \"Shell\"\n",
       "Nieznane przypisanie POWLOKA = \"SHELL\"\n w linii #2", 27},
      {"[INTELIGENTNY]\nMOVE SLOT = 2 \"Leg\"\n",
       "Nieznane przypisanie MOVE SLOT = 2 \"LEG\"\n w linii #2", 27},
      {"[KOPIA \"Ghost\"]\n", "BLAD: Nie ma bazowego potwora Ghost.\n", 200},
      {"[ZWIERZAK]\nNAZWA = \"Ghost\"\n[KOPIA \"ghost\"]\n", "BLAD: Nie ma bazowego potwora ghost.\n",
       200},
      {"[ZWIERZAK]\nUNARMED = \"Fangs\"\n", "Nie zdefiniowany przedmiot Fangs w linii #2", 40},
      // A natural weapon must be a hand weapon, a skin an armour.
      {"[ZWIERZAK]\nUNARMED = \"Scales\"\n", "Nie zdefiniowany przedmiot Scales w linii #2", 40},
      {"[ZWIERZAK]\nSKIN = \"Claws\"\n", "Nie zdefiniowany przedmiot Claws w linii #2", 40},
      {"[INTELIGENTNY]\nINWENTARZ = 1 \"Nothing\"\n",
       "Nie zdefiniowany przedmiot Nothing w linii #2", 40},
      // Inventories and AI restrictions belong to intelligent creatures.
      {"[ZWIERZAK]\nINWENTARZ = 1 \"Can\"\n", "Nieznane przypisanie INWENTARZ = 1 \"CAN\"\n w linii #2",
       27},
      {"[REFLEKTOR]\nOGRANICZENIA AI = NIE UCIEKAJ\n",
       "Nieznane przypisanie OGRANICZENIA AI = NIE UCIEKAJ\n w linii #2", 27},
      {"[INTELIGENTNY]\nOGRANICZENIA AI = NIC\n",
       "BLAD: Nie znane ograniczenie AI w OGRANICZENIA AI = NIC\n.\n", 245},
      {"[INTELIGENTNY]\nPRZEDMIOT Z KATEGORII = \"LOOT\"\n",
       "Nieznana kategoria w linii 2:\nPRZEDMIOT Z KATEGORII = \"LOOT\"\n", 99, FatalStream::out},
      // KATEGORIA looks the name up in capitals.
      {"[ZWIERZAK]\nKATEGORIA = \"loot\"\n",
       "\nNieznana kategoria w linii #2:\nKATEGORIA = \"LOOT\"\n\n", 45},
      {"[ZWIERZAK]\nGRUPA = SMOK\n", "\nNieznana grupa w linii #2:\nGRUPA = SMOK\n\n", 46},
      {"[ZWIERZAK]\nNAZWA = \"\"\n", "\nBLAD w wycinaniu z cudzyslowiow w linii #: 2 NAZWA = \"\"\n\n\n",
       30},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.file);
    const FatalReport report = read_fails(c.file);
    EXPECT_EQ(report.message, c.message);
    EXPECT_EQ(report.code, c.code);
    EXPECT_TRUE(report.waited);
    EXPECT_EQ(report.stream, c.stream);
    // Creatures made before the error stay in the definitions. They are removed so that a later
    // KOPIA case cannot find them as its base, and deleted one by one because the vector holds
    // plain pointers.
    for (MONSTER* made : definitions.monster_definitions) delete made;
    definitions.monster_definitions.clear();
  }
}

// The lines run in order, and the shell decides what it takes. Leg is refused as a CPU without
// ending the read, the first Brain is installed, the second refused. The KOPIA of Bot starts with
// a copy of its shell and then gets a fresh one from its own POWLOKA line.
TEST_F(MonsterFileTest, ARobotIsBuiltFromItsShellCpuAndSlots) {
  const std::string printed = read(
      "[ROBOT]\nNAZWA = \"Bot\"\nPOWLOKA = \"Shell\"\nCPU = \"Leg\"\nCPU = \"Brain\"\n"
      "CPU = \"Brain\"\nACTION SLOT = 30 \"Rounds\"\nACTION SLOT = 2 \"2 Knives\"\n"
      "MOVE SLOT = 3 \"Leg\"\n[KOPIA \"Bot\"]\nNAZWA = \"Bot Two\"\nPOWLOKA = \"Shell\"\n"
      "[ROBOT]\nNAZWA = \"Husk\"\n");
  // Neither a robot without a CPU nor one without a shell stops the reading.
  EXPECT_EQ(printed, "\nReading file data/monsters.def\n  -- Done. 3 definitions loaded.\n");
  ROBOT* bot = as_robot(&creature("Bot"));
  ASSERT_NE(bot, nullptr);
  ASSERT_NE(bot->powloka, nullptr);
  const POWLOKA_ROBOTA& body = *bot->powloka;
  // The shell refuses a leg as its CPU, and a second CPU.
  ASSERT_NE(body.cpu, nullptr);
  EXPECT_EQ(body.cpu->name, "Brain");
  EXPECT_EQ(body.cpu->installed_in, &body);
  // A stack goes in once with its whole count; the shell takes no more than
  // its slots hold.
  ASSERT_EQ(body.action_items.size(), 2u);
  // The 30 Rounds are one stack and fill one of the two action slots, so of the two knives asked
  // for by the next line just one fits.
  EXPECT_EQ(as_amunicja(body.action_items.front())->count, 30);
  EXPECT_EQ(body.action_items.back()->name, "2 Knives");
  EXPECT_EQ(body.move_items.size(), 2u);
  for (const ITEM* part : body.move_items) EXPECT_EQ(part->installed_in, &body);
  // The copy's new shell replaces the one it was copied with, parts and all.
  ROBOT* copy = as_robot(&creature("Bot Two"));
  ASSERT_NE(copy, nullptr);
  ASSERT_NE(copy->powloka, nullptr);
  EXPECT_NE(copy->powloka, bot->powloka);
  EXPECT_EQ(copy->powloka->wlasciciel, copy);
  EXPECT_TRUE(copy->powloka->action_items.empty());
  EXPECT_TRUE(copy->powloka->move_items.empty());
  EXPECT_EQ(copy->powloka->cpu, nullptr);
  EXPECT_EQ(as_robot(&creature("Husk"))->powloka, nullptr);
  expect_level_without_items();
}

TEST_F(MonsterFileTest, ARobotWithoutAShellIsNeverPlacedAndOneWithoutACpuWaits) {
  read("[ROBOT]\nNAZWA = \"Husk\"\n[ROBOT]\nNAZWA = \"Dummy\"\nPOWLOKA = \"Shell\"\n");
  // Placement is refused as a whole: null comes back, and neither the creature list nor the map
  // cell at 5, 5 shows a trace.
  EXPECT_EQ(create_monster(level, 5, 5, "Husk"), nullptr);
  EXPECT_TRUE(level.creatures.empty());
  EXPECT_FALSE(level.map.has_monster(5, 5));
  expect_level_without_items();

  ROBOT* dummy = as_robot(create_monster(level, 5, 5, "Dummy"));
  ASSERT_NE(dummy, nullptr);
  ASSERT_NE(dummy->powloka, nullptr);
  EXPECT_EQ(dummy->powloka->cpu, nullptr);
  EXPECT_EQ(dummy->powloka->wlasciciel, dummy);
  // With no program to run it waits, as long as a CPU of frequency 1 would.
  EXPECT_EQ(dummy->pobierz_akcje(), ACT_WAIT);
  // The wait follows 100 / frequency + 1, so frequency 1 gives 100 + 1 = 101.
  EXPECT_EQ(dummy->wykonaj_akcje(ACT_WAIT), 101);
}

TEST_F(MonsterFileTest, ARobotMadeFromItsDefinitionIsNamedAndBuiltByItsCpu) {
  read("[ROBOT]\nNAZWA = \"Gunner\"\nPOWLOKA = \"Shell\"\nCPU = \"Brain\"\n"
       "ACTION SLOT = \"Pistol\"\n");
  // A slot line without a number installs one item.
  ASSERT_EQ(as_robot(&creature("Gunner"))->powloka->action_items.size(), 1u);
  // create_monster makes a new robot from the prototype. Its shell must point to the new robot and
  // its CPU to the new shell, which the checks on wlasciciel and installed_in confirm.
  ROBOT* gunner = as_robot(create_monster(level, 5, 5, "Gunner"));
  ASSERT_NE(gunner, nullptr);
  EXPECT_EQ(gunner->name, "Gunner");
  ASSERT_NE(gunner->powloka, nullptr);
  EXPECT_EQ(gunner->powloka->robot_name, "Gunner");
  EXPECT_EQ(gunner->powloka->wlasciciel, gunner);
  ASSERT_NE(gunner->powloka->cpu, nullptr);
  EXPECT_EQ(gunner->powloka->cpu->installed_in, gunner->powloka);
  // The Brain's group and its quality 20: a quarter of it to the body,
  // all of it to every skill.
  EXPECT_EQ(gunner->group, 1);
  // 20 / 4 = 5. The section has no STRENGTH or ENDURANCE line, so these values come from the CPU.
  EXPECT_EQ(gunner->strength.value, 5);
  EXPECT_EQ(gunner->endurance.maximum, 5);
  EXPECT_EQ(gunner->skills[skill_index::MECHANIC], 20);
  // The body is carried, not lying on the level.
  EXPECT_FALSE(gunner->powloka->on_level);
  EXPECT_TRUE(level.items.empty());
  EXPECT_EQ(level.map.get_item_count(5, 5), 0);
  EXPECT_EQ((POINT{gunner->x, gunner->y}), (POINT{5, 5}));
}

TEST_F(MonsterFileTest, TheDoctorStingsWithTheScorpionTailOfTheItemFile) {
  // A tail of another class is no tail.
  definitions.item_definitions.push_back(new NO_ARMOR);
  definitions.item_definitions.back()->set_name("Scorpion Tail");
  // The tail is looked up at the head itself, before a key is read: the error comes with nothing
  // but [MADDOCTOR] in the file.
  const FatalReport wrong = read_fails("[MADDOCTOR]\n");
  EXPECT_EQ(wrong.message, "Nie zdefiniowany przedmiot Scorpion Tail dla Mad Doctor'a");
  EXPECT_EQ(wrong.code, 40);
  // The wrong tail is taken out before the right one is added, since both carry the same name.
  // Creatures left by the failed read go as well.
  delete definitions.item_definitions.back();
  definitions.item_definitions.pop_back();
  for (MONSTER* made : definitions.monster_definitions) delete made;
  definitions.monster_definitions.clear();

  BRON_RECZNA* tail = item<BRON_RECZNA>("Scorpion Tail");
  tail->dmg = 12;
  tail->properties = property::CHEM_POISON;
  read("[MADDOCTOR]\nNAZWA = \"Doc\"\nINWENTARZ = 1 \"Can\"\nOGRANICZENIA AI = NIE UCIEKAJ\n");
  MADDOCTOR* doctor = as_maddoctor(&creature("Doc"));
  ASSERT_NE(doctor, nullptr);
  EXPECT_EQ(doctor->class_name, "MADDOCTOR");
  EXPECT_EQ(doctor->glyph, 'D');
  EXPECT_EQ(doctor->doctor_weapon.name, "Scorpion Tail");
  EXPECT_EQ(doctor->doctor_weapon.dmg, 12);
  EXPECT_EQ(doctor->doctor_weapon.properties, property::CHEM_POISON);
  // The tail is a member of the doctor and not a pointer to the item, so its owner has to be set
  // to the doctor that contains it. The check on made below asks the same of a creature built from
  // the definition.
  EXPECT_EQ(doctor->doctor_weapon.wlasciciel, doctor);
  EXPECT_EQ(doctor->inventory.size(), 1u);
  EXPECT_NE(doctor->ai_restrictions, 0);
  expect_level_without_items();

  // A doctor made from the definition carries his own can and tail.
  MADDOCTOR* made = as_maddoctor(create_monster(level, 5, 5, "Doc"));
  ASSERT_NE(made, nullptr);
  ASSERT_EQ(made->inventory.size(), 1u);
  EXPECT_NE(made->inventory.front(), doctor->inventory.front());
  EXPECT_EQ(made->inventory.front()->wlasciciel, made);
  EXPECT_EQ(doctor->inventory.front()->wlasciciel, doctor);
  EXPECT_EQ(made->doctor_weapon.wlasciciel, made);
  EXPECT_EQ(made->doctor_weapon.dmg, 12);
}

// A slot line's count makes as many items as the shell has slots, never
// more, whatever the count, and the slots of both kinds add up in 64 bits.
TEST_F(MonsterFileTest, ASlotLineMakesNoMoreItemsThanTheShellHasSlots) {
  // The robot gets its shell from this prototype, so the slots have to be widened before the read.
  // The two slot lines then ask for about two billion items each; the cap at 16 keeps the reader
  // from creating them one by one.
  shell->move_slots = 16;
  shell->action_slots = 16;
  read("[ROBOT]\nNAZWA = \"Bot\"\nPOWLOKA = \"Shell\"\nCPU = \"Brain\"\n"
       "MOVE SLOT = 2000000000 \"Leg\"\nACTION SLOT = 2147483647 \"Can\"\n");
  const POWLOKA_ROBOTA& body = *as_robot(&creature("Bot"))->powloka;
  EXPECT_EQ(body.move_items.size(), 16u);
  EXPECT_EQ(body.action_items.size(), 16u);
  expect_level_without_items();

  // Both kinds together are 2 * 2147483647 = 4294967294, which does not fit in 32 signed bits and
  // would look like -2, leaving no room for the 3 legs.
  shell->move_slots = shell->action_slots = 2147483647;
  read("[ROBOT]\nNAZWA = \"Wide Bot\"\nPOWLOKA = \"Shell\"\nCPU = \"Brain\"\nMOVE SLOT = 3 \"Leg\"\n");
  EXPECT_EQ(as_robot(&creature("Wide Bot"))->powloka->move_items.size(), 3u);
}

TEST_F(MonsterFileTest, ADoctorSectionTakesItsKeysAndItsCopyIsADoctorWithItsOwnTail) {
  // The number fields get different values, so one that is skipped or copied into the wrong place
  // shows up in the comparison.
  BRON_RECZNA* tail = item<BRON_RECZNA>("Scorpion Tail");
  tail->dmg = 12;
  tail->hit = 3;
  tail->def = 2;
  tail->colour = 5;
  tail->base_weight = 900;
  tail->skill_to_use = 9;
  tail->dmg_energy = 4;
  tail->base_properties = property::CHEM_POISON;
  const std::string printed = read(
      "[MADDOCTOR]\nNAZWA = \"Doc\"\nHIT POINTS = 40\nGRUPA = NIENAWIDZ\n"
      "[KOPIA \"Doc\"]\nNAZWA = \"Doc Two\"\n");
  EXPECT_NE(printed.find("  -- Done. 2 definitions loaded.\n"), std::string::npos) << printed;
  MADDOCTOR* doctor = as_maddoctor(&creature("Doc"));
  MADDOCTOR* copy = as_maddoctor(&creature("Doc Two"));
  ASSERT_NE(doctor, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(doctor->hit_points.value, 40);
  EXPECT_EQ(doctor->group, creature_group::NIENAWIDZ);
  // The copy's section sets a name and nothing else, so both must show the same tail, each owned
  // by its own doctor.
  for (const MADDOCTOR* made : {doctor, copy}) {
    SCOPED_TRACE(made->name);
    const BRON_RECZNA& sting = made->doctor_weapon;
    EXPECT_EQ(sting.name, "Scorpion Tail");
    EXPECT_EQ(sting.dmg, 12);
    EXPECT_EQ(sting.hit, 3);
    EXPECT_EQ(sting.def, 2);
    EXPECT_EQ(sting.colour, 5);
    EXPECT_EQ(sting.base_weight, 900);
    EXPECT_EQ(sting.skill_to_use, 9);
    EXPECT_EQ(sting.dmg_energy, 4);
    EXPECT_EQ(sting.base_properties, property::CHEM_POISON);
    EXPECT_EQ(sting.wlasciciel, made);
    EXPECT_FALSE(sting.on_level);
  }
  EXPECT_EQ(copy->hit_points.value, 40);
  EXPECT_EQ(copy->group, creature_group::NIENAWIDZ);
  expect_level_without_items();
}

TEST_F(MonsterFileTest, AMissingFileEndsWithoutAKey) {
  enter_temp_dir();
  testing::internal::CaptureStdout();
  const FatalReport report = expect_fatal([] { load_monster_definitions(definitions); });
  EXPECT_EQ(testing::internal::GetCapturedStdout(), "\nReading file data/monsters.def\n");
  EXPECT_EQ(report.message, "\nERROR: unable to open file data/monsters.def.\n\n");
  EXPECT_EQ(report.code, 28);
  EXPECT_FALSE(report.waited);
}

TEST_F(MonsterFileTest, ProgressAndDoneLinesCountTheHeads) {
  // The comment and the blank line are not counted; the KOPIA head is. The copy takes the class of
  // its base and, having no NAZWA line, its name too, which is why entry 2 is again Rat.
  EXPECT_EQ(read("# creatures\n\n[ZWIERZAK]\nNAZWA = \"Rat\"\n[REFLEKTOR]\n[KOPIA \"Rat\"]\n"),
            "\nReading file data/monsters.def\n  -- Done. 3 definitions loaded.\n");
  ASSERT_EQ(definitions.monster_definitions.size(), 3u);
  EXPECT_EQ(definitions.monster_definitions[1]->class_name, "REFLEKTOR");
  EXPECT_EQ(definitions.monster_definitions[2]->class_name, "ZWIERZAK");
  EXPECT_EQ(definitions.monster_definitions[2]->name, "Rat");
}

TEST_F(MonsterFileTest, EveryKeySetsItsField) {
  // Some lines test a conversion and not just a store: maze monsters is matched in capitals, of rx
  // the first character is kept, and the second FEATURE line replaces the first instead of adding
  // to it.
  read("[ZWIERZAK]\n"
       "NAZWA = \"Rat\"\n"
       "OPIS = \"A grey rat.\"\n"
       "KATEGORIA = \"maze monsters\"\n"
       "GRUPA = NEUTRAL\n"
       "ZNACZEK = \"rx\"\n"
       "HIT POINTS = 10\n"
       "WAGA = 2000\n"
       "EXPERIENCE = 15\n"
       "FEATURE = SPLITTER\n"
       "FEATURE = EXPLODE\n"
       "NIEWIDZIALNY = TRUE\n"
       "WIELKOSC = 20\n"
       "KOLOR = 6\n"
       "STRENGTH = 3\n"
       "ENDURANCE = 4\n"
       "INTELLIGENCE = 5\n"
       "DEXTERITY = 6\n"
       "SPEED = 12\n"
       "METABOLISM = 2\n"
       "UNARMED = \"Claws\"\n"
       "SKIN = \"Scales\"\n"
       "SKILL = MELEE 40\n"
       "RESIST = FIRE 30\n"
       "[ZWIERZAK]\n"
       "NAZWA = \"Slime\"\n"
       "MAX HIT POINTS = 10\n");
  const MONSTER& rat = creature("Rat");
  EXPECT_EQ(description_store.get_description("Rat"), "A grey rat.");
  EXPECT_EQ(rat.category, 1);
  EXPECT_EQ(definitions.category_members[1], std::vector<std::string>{"Rat"});
  EXPECT_EQ(rat.group, creature_group::NEUTRAL);
  EXPECT_EQ(rat.glyph, 'r');
  EXPECT_EQ(rat.hit_points.value, 10);
  EXPECT_EQ(rat.hit_points.maximum, 10);
  EXPECT_EQ(rat.weight, 2000);
  EXPECT_EQ(rat.experience_value, 15);
  EXPECT_EQ(rat.features, creature_feature::EXPLODE);
  EXPECT_TRUE(rat.invisible);
  EXPECT_EQ(rat.size, 20);
  EXPECT_EQ(rat.colour, 6);
  const std::pair<const ATRYBUT*, int32_t> attributes[] = {
      {&rat.strength, 3}, {&rat.endurance, 4}, {&rat.intelligence, 5},
      {&rat.dexterity, 6}, {&rat.speed, 12},   {&rat.metabolism, 2}};
  for (const auto& [attribute, value] : attributes) {
    EXPECT_EQ(attribute->value, value);
    EXPECT_EQ(attribute->maximum, value);
  }
  EXPECT_EQ(rat.natural_weapon.name, "Claws");
  // The figures of the prototypes Claws and Scales are copied into the creature's own natural
  // weapon and armour, so the creature does not refer back to the item definitions.
  EXPECT_EQ(rat.natural_weapon.dmg, 7);
  EXPECT_EQ(rat.natural_weapon.hit, 2);
  EXPECT_EQ(rat.natural_armor.name, "Scales");
  EXPECT_EQ(rat.natural_armor.arm, 4);
  EXPECT_EQ(rat.natural_armor.wlasciciel, &rat);
  EXPECT_EQ(rat.weapon, &rat.natural_weapon);
  EXPECT_EQ(rat.skills[skill_index::MELEE_WEAPONS], 40);
  EXPECT_EQ(rat.resists[resist_index::FIRE], 30);
  // MAX HIT POINTS sets the current value only.
  const MONSTER& slime = creature("Slime");
  EXPECT_EQ(slime.hit_points.value, 10);
  EXPECT_EQ(slime.hit_points.maximum, 1);
}

TEST_F(MonsterFileTest, InventoryCountsAndOptions) {
  // 30 and 5 Rounds merge into one entry of 35, then come two Pistols, one Vest, two knives
  // because the digit in the name is taken as the count, and one more for the explicit 1. That
  // makes 1 + 2 + 1 + 2 + 1 = 7 entries.
  read("[INTELIGENTNY]\n"
       "NAZWA = \"Guard\"\n"
       "SPEED = 30\n"
       "INWENTARZ = 30 \"Rounds\"\n"
       "INWENTARZ = 5 \"Rounds\"\n"
       "INWENTARZ = 2 \"Pistol\" AS WEAPON\n"
       "INWENTARZ = \"Vest\" AS ARMOR\n"
       "INWENTARZ = \"2 Knives\" AS READY\n"
       "INWENTARZ = 1 \"2 Knives\" as weapon\n"
       "OGRANICZENIA AI = NIE UCIEKAJ NIE PORUSZAJ SIE\n");
  INTELIGENTNY& guard = carrier("Guard");
  std::vector<std::string> names;
  for (ITEM* item : guard.inventory) names.push_back(item->name);
  // The second stack pours into the first; the digit inside a name counts.
  EXPECT_EQ(names, (std::vector<std::string>{"Rounds", "Pistol", "Pistol", "Vest", "2 Knives",
                                             "2 Knives", "2 Knives"}));
  EXPECT_EQ(guard.carried_count, 7);
  EXPECT_EQ(as_liczebny(guard.inventory.front())->count, 35);
  // AS WEAPON and AS READY pick the last item their line made: of the Pistols at 1 and 2 the one
  // at 2, of the knives at 4 and 5 the one at 5. The "as weapon" in small letters on the last
  // inventory line leaves this choice alone.
  EXPECT_EQ(guard.weapon, *std::next(guard.inventory.begin(), 2));
  EXPECT_EQ(guard.armor, *std::next(guard.inventory.begin(), 3));
  EXPECT_EQ(guard.ready_weapon, *std::next(guard.inventory.begin(), 5));
  for (ITEM* item : guard.inventory) EXPECT_EQ(item->wlasciciel, &guard);
  // 0x50 is 0x40 + 0x10: one line can name two restrictions, and both bits are set.
  EXPECT_EQ(guard.ai_restrictions, 0x50);
  expect_level_without_items();
}

TEST_F(MonsterFileTest, AHugeCountStopsAtWhatTheCreatureMayCarry) {
  read("[INTELIGENTNY]\nNAZWA = \"Hoarder\"\nINWENTARZ = 2000000000 \"Can\"\n");
  EXPECT_EQ(carrier("Hoarder").inventory.size(), 40u);
  expect_level_without_items();
}

TEST_F(MonsterFileTest, StartingCategoriesUseTheNameAsWritten) {
  read("[INTELIGENTNY]\nNAZWA = \"Guard\"\nPRZEDMIOT Z KATEGORII = \"loot\"\n"
       "PRZEDMIOT Z KATEGORII = \"EMPTY\"\n");
  // The ids are kept under the creature's name in the order of the lines. A category without
  // members is accepted at this point.
  EXPECT_EQ(definitions.starting_item_categories["Guard"], (std::vector<int32_t>{3, 4}));
}

TEST_F(MonsterFileTest, ACopyCarriesItsOwnItemsOffTheLevel) {
  read("[INTELIGENTNY]\n"
       "NAZWA = \"Guard\"\n"
       "SPEED = 30\n"
       "INWENTARZ = 1 \"Pistol\" AS WEAPON\n"
       "INWENTARZ = \"Vest\" AS ARMOR\n"
       "PRZEDMIOT Z KATEGORII = \"loot\"\n"
       "[KOPIA \"Guard\"]\n"
       "NAZWA = \"Captain\"\n"
       "SPEED = 40\n");
  INTELIGENTNY& guard = carrier("Guard");
  INTELIGENTNY& captain = carrier("Captain");
  EXPECT_EQ(guard.name, "Guard");
  EXPECT_EQ(captain.speed.value, 40);
  // Its own duplicates, and the base's starting item drawn for it.
  ASSERT_EQ(captain.inventory.size(), 3u);
  // Pistol and Vest are duplicates of the guard's, and the third item is the Can drawn from loot.
  // The count of 0 shows that no pointer is shared between the two inventories.
  for (ITEM* item : captain.inventory) {
    EXPECT_EQ(item->wlasciciel, &captain);
    EXPECT_EQ(std::count(guard.inventory.begin(), guard.inventory.end(), item), 0);
  }
  EXPECT_EQ(captain.inventory.back()->name, "Can");
  // The equipment pointers must lead to the copy's own duplicates; taken over unchanged they would
  // still point at the guard's items.
  EXPECT_EQ(captain.weapon, captain.inventory.front());
  EXPECT_EQ(captain.armor, *std::next(captain.inventory.begin()));
  expect_level_without_items();
  // Leaving the level deletes nothing the prototypes still hold.
  level.clear_level();
  // Made after the level was cleared, this creature is copied from items that had to survive the
  // clearing. It has three items like its prototype: no further starting item is drawn for it.
  MONSTER* made = create_monster(level, 5, 5, "Captain");
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(as_inteligentny(made)->inventory.size(), 3u);
}

TEST_F(MonsterFileTest, TheShippedCreaturesLoad) {
  testing::internal::CaptureStdout();
  // The fixture's prototypes go first, so what is found below comes from the shipped files. The
  // readers then follow the order of need: items and monsters name categories, and monsters name
  // items.
  definitions.clear();
  load_categories(definitions);
  load_ammo_types(definitions);
  load_item_definitions(definitions);
  load_monster_definitions(definitions);
  const std::string console = testing::internal::GetCapturedStdout();
  EXPECT_NE(console.find(strprintf("\nReading file data/monsters.def\n  -- Done. %d definitions loaded.\n",
                                   static_cast<int>(definitions.monster_definitions.size()))),
            std::string::npos);
  expect_level_without_items();

  const MONSTER& hero = creature("Player Combat");
  EXPECT_EQ(hero.class_name, "INTELIGENTNY");
  EXPECT_EQ(hero.glyph, '@');
  EXPECT_EQ(hero.colour, 14);
  EXPECT_EQ(hero.group, creature_group::BOHATER);
  EXPECT_EQ(hero.natural_weapon.name, "Bare Hands");
  EXPECT_EQ(hero.natural_armor.name, "Skin");
  EXPECT_GE(hero.hit_points.value, 1);
  // Integer division: 100 / speed must be 3, which holds for speeds from 26 to 33, and adding 1
  // gives 4.
  EXPECT_EQ(100 / hero.speed.value + 1, 4);

  // The splitter's halves never split again.
  for (const char* half : {"Big Monster", "Monster"}) {
    EXPECT_EQ(creature(half).features & creature_feature::SPLITTER, 0) << half;
  }
  bool explodes = false;
  bool splits = false;
  const int32_t maze = definitions.category_ids.at("MAZE MONSTERS");
  // An empty category would skip the checks in the loop below.
  ASSERT_FALSE(definitions.category_members[maze].empty());
  for (const std::string& name : definitions.category_members[maze]) {
    const MONSTER& animal = creature(name);
    EXPECT_EQ(animal.class_name, "ZWIERZAK") << name;
    EXPECT_EQ(animal.group, creature_group::WROG) << name;
    // Speed serves as a divisor, as in 100 / speed above, so it must not be 0.
    EXPECT_GE(animal.speed.value, 1) << name;
    EXPECT_GE(animal.hit_points.value, 1) << name;
    EXPECT_LE(animal.hit_points.value, 3) << name;
    EXPECT_GT(animal.weight, 0) << name;
    EXPECT_GT(animal.size, 0) << name;
    // This is equality and not a bit test: the animal has this feature and no other. The maze
    // category has to hold at least one animal of each kind.
    explodes = explodes || animal.features == creature_feature::EXPLODE;
    splits = splits || animal.features == creature_feature::SPLITTER;
  }
  EXPECT_TRUE(explodes);
  EXPECT_TRUE(splits);
  EXPECT_NE(find_item_definition("Big Bomb"), nullptr);

  // The special-level builder asks for the doctor by this name.
  const MADDOCTOR* doctor = as_maddoctor(&creature("Mad Doctor"));
  ASSERT_NE(doctor, nullptr);
  EXPECT_EQ(doctor->doctor_weapon.name, "Scorpion Tail");
  EXPECT_EQ(doctor->group, creature_group::WROG);
  // Strong enough that his spit and needles reach across a room.
  EXPECT_GE(2 * doctor->strength.value, 30);
}

}  // namespace
