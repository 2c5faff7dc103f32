/*
 * Saves levels to files, reads them back and checks the result down to single bytes. A round trip
 * builds a level by hand, saves it, keeps the bytes of save/Tester.s01, drops the level from
 * memory, loads the hero, loads the level, saves again and compares. The second file shows a lost
 * field or a changed order without naming it, while the checks in between look at pointers and map
 * counters. Other tests spell out record bytes, or read data that contradicts itself and expect a
 * fatal report. They work on the global level and its load tables, so a loop over cases has to
 * reset both between cases.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/exit_codes.h"
#include "creature_family/monster.h"
#include "data_defs/def_item.h"
#include "data_defs/definitions.h"
#include "hero_player/hero.h"
#include "item_family/gas.h"
#include "item_family/items.h"
#include "item_family/robot_parts.h"
#include "persistence/game_files.h"
#include "persistence/level_records.h"
#include "persistence/save_set.h"
#include "tests/persistence/persistence_fixture.h"
#include "world/level.h"

namespace {

// Fixture with a level of id s01, so that a save lands in save/Tester.s01. Its helpers put objects
// straight on the lists of the global level.
class LevelRecordsTest : public PersistenceTest {
 protected:
  void SetUp() override {
    // Taken before the base class sets up, because the tests then run in dir, while the shipped
    // data is found relative to this directory.
    project = std::filesystem::current_path();
    PersistenceTest::SetUp();
    prepare_level();
  }

  // A level s01 over the walled floor, nothing on it yet.
  void prepare_level() {
    level.level_records["s01"].name = "The Upper Maze";
    // No test enters s02, but its name is needed: the exit leading there is described as "Way to:
    // The Lower Maze".
    level.level_records["s02"].name = "The Lower Maze";
    level.id = "s01";
    level.turn = 1234;
  }

  static std::vector<uint8_t> file_bytes(const std::string& path) {
    std::vector<uint8_t> bytes;
    // EXPECT and not ASSERT, since gtest's ASSERT macros return without a value and do not compile
    // in a function that returns one. After a failed read the caller still gets a vector to
    // compare.
    EXPECT_TRUE(read_whole_file(path, bytes)) << path;
    return bytes;
  }

  // What a refused file left half read is thrown away with every cell's
  // bookkeeping, as the program would never use it; the level is set up
  // again for the next case.
  void forget_level() {
    reset_load_tables();
    reset_level_object();
    picture(walled_floor());
    prepare_level();
  }

  // A new creature goes to the back of level.creatures, so the last one placed is found there with
  // back(), also after a round trip, which keeps the order. Setting its position raises the
  // creature flag of the cell as well.
  template <typename T>
  T* place(int32_t x, int32_t y) {
    auto* creature = new T;
    creature->set_position(x, y);
    level.creatures.push_back(creature);
    return creature;
  }

  // An item on the floor needs both lists: all_items holds items wherever they are, carried ones
  // too, and add_item registers this one as lying on the map. The position is set first, as
  // add_item is given no coordinates and has to count the item in the right cell.
  template <typename T>
  T* lay(const std::string& name, int32_t x, int32_t y) {
    auto* item = new T;
    item->set_name(name);
    item->set_position(x, y);
    level.all_items.push_back(item);
    level.add_item(item);
    return item;
  }

  // The hero is reachable both as level.hero and as an entry of level.creatures. Saving takes him
  // off that list and loading does not put him back, so after either of them level.hero is the
  // pointer to use.
  BOHATER* hero_at(int32_t x, int32_t y) {
    auto* hero = place<BOHATER>(x, y);
    hero->set_name("Tester");
    level.hero = hero;
    return hero;
  }

  // The level is gone and the hero with it: as at a start of the program.
  void drop_everything_but_the_files() {
    // Meant for the time after a save or a load, when the hero and his followers are off
    // level.creatures and clearing the level does not reach them. The pointers are taken before
    // clear_level, and the swap leaves the hero's own list empty, so that each follower is deleted
    // once, here. Without a hero the deletes do nothing.
    BOHATER* hero = level.hero;
    CREATURE_LIST followers;
    if (hero) followers.swap(hero->followers);
    level.clear_level();
    for (MONSTER* follower : followers) delete follower;
    delete hero;
  }

  std::filesystem::path project;  // where data/ is
};

TEST_F(LevelRecordsTest, StairsAndCellsHaveTheirExactBytes) {
  SCHODY stairs;
  stairs.UniqueNumber = 250;
  stairs.leads_down = 1;
  stairs.link = 1;
  stairs.x = 20;
  stairs.y = 12;
  stairs.target_level = "s02";
  SAVE_STREAM written = save_to_stream(stairs);
  // A string is a four byte length and its characters, a number four bytes with the lowest first.
  // So 06 00 00 00 and SCHODY come first, then 250 as FA 00 00 00, one byte for leads_down, link
  // 1, x 20 as 14, y 12 as 0C, s02 behind its length 3, and a bare length of 0 for the empty
  // description: 38 bytes.
  const std::vector<uint8_t> stairs_bytes = {
      0x06, 0x00, 0x00, 0x00, 'S',  'C',  'H',  'O',  'D',  'Y',  0xFA, 0x00, 0x00,
      0x00, 0x01, 0x01, 0x00, 0x00, 0x00, 0x14, 0x00, 0x00, 0x00, 0x0C, 0x00, 0x00,
      0x00, 0x03, 0x00, 0x00, 0x00, 's',  '0',  '2',  0x00, 0x00, 0x00, 0x00};
  EXPECT_EQ(written.bytes, stairs_bytes);
  EXPECT_FALSE(stairs.saved);

  auto* read = static_cast<SCHODY*>(load_through_factory(written, OBJECT_FAMILY::STAIRS));
  // The reader has to stop exactly at the end of the record. In a level file the next record
  // starts there, so a byte too many or too few would garble all that follows.
  EXPECT_EQ(written.position, stairs_bytes.size());
  EXPECT_EQ(read->UniqueNumber, 250u);
  EXPECT_EQ(read->leads_down, 1);
  EXPECT_EQ(read->link, 1);
  EXPECT_EQ(read->x, 20);
  EXPECT_EQ(read->y, 12);
  EXPECT_EQ(read->target_level, "s02");
  EXPECT_EQ(read->description, "");
  // These stairs were not put on a map, so the test frees them itself.
  delete read;

  // Every field different, in the record's order (not the class's).
  CELL cell;
  cell.in_fov = true;
  cell.remembered_glyph = 'r';
  cell.remembered = true;
  cell.terrain.clear();
  cell.glyph = 'g';
  cell.colour = 0x0A0B;
  cell.blocks_sight = false;
  cell.base_blocks_sight = true;
  cell.blocks_move = true;
  cell.base_blocks_move = false;
  cell.has_stairs = true;
  cell.has_monster = false;
  cell.liczba_przedmiotow = 2;
  cell.liczba_gazow = 3;
  cell.bomb_danger = 4;
  cell.hp = -5;
  cell.max_hp = 6;
  cell.door = door_opened;
  cell.destroyed_into.clear();
  cell.marks = 0x40;  // rebuilt by the next look: not written
  // visible and lit have no place in the record either: a cell read back has visible at false
  // although it was true here.
  cell.visible = true;
  cell.lit = true;
  SAVE_STREAM cell_stream = save_to_stream(cell);
  const std::vector<uint8_t> cell_bytes = BYTES()
                                              .byte(1)
                                              .byte('r')
                                              .byte(1)
                                              .str("")
                                              .byte('g')
                                              .i32(0x0A0B)
                                              .byte(0)
                                              .byte(1)
                                              .byte(1)
                                              .byte(0)
                                              .byte(1)
                                              .byte(0)
                                              .i32(2)
                                              .i32(3)
                                              .i32(4)
                                              .i32(-5)
                                              .i32(6)
                                              .i32(1)
                                              .str("")
                                              .bytes;
  // Eleven single bytes...
  ASSERT_EQ(cell_bytes.size(), 46u);
  EXPECT_EQ(cell_stream.bytes, cell_bytes);

  // A fresh cell, so that a field missing from the record shows up with its default value.
  CELL back;
  load_from_stream(cell_stream, back);
  EXPECT_EQ(cell_stream.position, 46u);
  EXPECT_EQ(save_to_stream(back).bytes, cell_bytes);
  EXPECT_EQ(back.marks, 0);
  EXPECT_FALSE(back.visible);
}

TEST_F(LevelRecordsTest, AnEmptyLevelWritesEmptyListsAndTheWholeSet) {
  // One cell without names, so that the file also holds a record of the bare 46 bytes.
  level.map.cells[7][7].terrain = "";
  level.map.cells[7][7].destroyed_into = "";
  // The value returned is the same number that stands in the LEVEL header below.
  EXPECT_EQ(level.save(), 6u);
  const std::vector<uint8_t> bytes = file_bytes("save/Tester.s01");
  const std::vector<uint8_t> empty_list = BYTES().str("LISTA").i32(0).bytes;
  const std::vector<uint8_t> head = BYTES()
                                        .header("LEVEL", 6)
                                        .str("s01")
                                        .i32(0)
                                        .i32(1234)
                                        .raw(empty_list)  // items
                                        .raw(empty_list)  // creatures
                                        .raw(empty_list)  // gases
                                        .header("MAP", 7)
                                        .raw(empty_list)  // stairs
                                        .bytes;
  // Guards the next line: with a shorter file, begin() + head.size() would point past the end of
  // the bytes.
  ASSERT_GT(bytes.size(), head.size());
  EXPECT_EQ(std::vector<uint8_t>(bytes.begin(), bytes.begin() + head.size()), head);
  // Column by column: (7, 7) is cell 7 * 24 + 7, the one without names.
  size_t cells = 0;
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      const CELL& cell = level.map.cells[x][y];
      cells += 46 + cell.terrain.size() + cell.destroyed_into.size();
    }
  }
  // The sizes have to match exactly, so nothing may follow the last cell.
  EXPECT_EQ(bytes.size(), head.size() + cells);
  // The unique numbers went with the same save.
  EXPECT_EQ(file_bytes("save/Tester.un"), BYTES().i32(static_cast<int32_t>(unique_counter)).bytes);
  EXPECT_FALSE(level.saved);
  EXPECT_FALSE(level.map.saved);
}

TEST_F(LevelRecordsTest, APopulatedLevelReadsBackToTheSameBytes) {
  BOHATER* hero = hero_at(3, 3);
  auto* follower = place<ZWIERZAK>(4, 3);
  // The follower is on two lists now, the level's and the hero's. The save has to leave it on the
  // hero's alone.
  hero->followers.push_back(follower);
  place<ZWIERZAK>(10, 10)->set_name("Rat");
  auto* thinker = place<INTELIGENTNY>(12, 12);
  auto* armour = lay<PANCERZ>("Vest", 12, 12);
  // The vest lies on the thinker's own cell and leaves the floor here, so it ends up in an
  // inventory and not among the lying items.
  ASSERT_TRUE(thinker->pick_up_item(armour, false));
  lay<SMIEC>("Rock", 5, 5);
  lay<SMIEC>("Rock", 5, 5);
  auto* bomb = lay<GRANAT>("Small Bomb", 6, 6);
  bomb->Aktywuj();
  ASSERT_TRUE(level.add_gas(8, 8, property::SMOKE, 5));
  ASSERT_TRUE(level.add_gas(9, 9, property::INCENDIARY, 3));
  lay_stairs(20, 12, "s02")->description = "Way to: somewhere";
  CELL& seen = level.map.cells[15][15];
  seen.in_fov = true;
  seen.remembered = true;
  seen.remembered_glyph = 'x';
  level.map.add_blast(16, 16, 3);

  level.save();
  // The follower travels with the hero: off the map and the creature list.
  EXPECT_EQ(follower->x, -1);
  EXPECT_FALSE(level.map.has_monster(4, 3));
  EXPECT_TRUE(level.map.has_monster(3, 3));
  // Four creatures were placed; the hero and his follower have gone, the rat and the thinker are
  // left.
  EXPECT_EQ(level.creatures.size(), 2u);
  const std::vector<uint8_t> first = file_bytes("save/Tester.s01");

  drop_everything_but_the_files();
  // The hero has a file of his own and is not among the creatures of the level file. He is set
  // before the level is read, so that his flagged cell has someone standing on it.
  level.hero = load_player(player_name);
  ASSERT_TRUE(level.load());
  // Both tables serve a single load: an entry left over would mean a pointer still waiting for its
  // object, or a number that a later load could mistake for one of its own.
  EXPECT_TRUE(loaded_objects.empty());
  EXPECT_TRUE(pending_fixups.empty());
  EXPECT_EQ(level.turn, 1234u);
  // Two rocks and the bomb. The vest is the fourth item in the sum below, to which the hero's own
  // things are added.
  EXPECT_EQ(level.items.size(), 3u);
  // The factory put every item read on the list of all items, the vest
  // the creature carries too.
  EXPECT_EQ(level.all_items.size(), 4u + level.hero->inventory.size());
  EXPECT_EQ(level.creatures.size(), 2u);
  EXPECT_EQ(level.gases.size(), 2u);
  ASSERT_EQ(level.map.stairs.size(), 1u);
  EXPECT_EQ(level.map.stairs.front()->target_level, "s02");
  EXPECT_EQ(level.map.get_item_count(5, 5), 2);
  EXPECT_EQ(level.map.get_gas_count(9, 9), 1);
  EXPECT_EQ(level.map.get_blast(16, 16), 3);
  EXPECT_TRUE(level.map.cells[15][15].in_fov);
  EXPECT_TRUE(level.map.cells[15][15].remembered);
  EXPECT_EQ(level.map.cells[15][15].remembered_glyph, 'x');
  // The hero read back stands on his flagged cell; his follower's is free.
  EXPECT_EQ(level.hero->x, 3);
  EXPECT_EQ(level.hero->y, 3);
  EXPECT_TRUE(level.map.has_monster(3, 3));
  EXPECT_FALSE(level.map.has_monster(4, 3));
  ASSERT_EQ(level.hero->followers.size(), 1u);
  auto* read_thinker = as_inteligentny(as_creature_entry(level.creatures.back()));
  ASSERT_NE(read_thinker, nullptr);
  ASSERT_EQ(read_thinker->inventory.size(), 1u);
  // The owner has to be the creature just read, not the one deleted before the load.
  EXPECT_EQ(read_thinker->inventory.front()->wlasciciel, read_thinker);

  level.save();
  EXPECT_EQ(file_bytes("save/Tester.s01"), first);
  drop_everything_but_the_files();
}

TEST_F(LevelRecordsTest, AWorkingRobotAndAFullShellReadBackTheSame) {
  hero_at(3, 3);
  // A shell with its parts lying on the floor, and one turned on.
  auto fill_shell = [this](int32_t x, int32_t y, const std::string& program) {
    auto* shell = lay<POWLOKA_ROBOTA>("Shell", x, y);
    // The slots are set before anything is installed. One of the two action slots stays free, and
    // the leg takes the one move slot.
    shell->action_slots = 2;
    shell->move_slots = 1;
    auto* cpu = lay<PROCESOR>("Brain", x, y);
    cpu->program = program;
    cpu->quality = 30;
    // The parts are laid on the floor first and leave it on being installed. EXPECT is used as the
    // lambda returns a value.
    EXPECT_TRUE(shell->install_cpu(cpu));
    EXPECT_TRUE(shell->install_action_item(lay<BRON_RECZNA>("Knife", x, y)));
    EXPECT_TRUE(shell->install_move_item(lay<NOGA_ROBOTA>("Leg", x, y)));
    return shell;
  };
  fill_shell(5, 5, "e");
  POWLOKA_ROBOTA* body = fill_shell(8, 8, "05b");
  // The mechanic is a local who does not join level.creatures, so he is not written with the
  // level.
  INTELIGENTNY mechanic;
  mechanic.skills.fill(100);
  ASSERT_EQ(mechanic.turn_on_robot(body), 1);
  // The robot turned on is the newest creature, hence back(). Its shell is the one from (8, 8),
  // which no longer counts as lying there.
  as_robot(as_creature_entry(level.creatures.back()))->powloka->robot_name = "Rusty";

  level.save();
  const std::vector<uint8_t> first = file_bytes("save/Tester.s01");
  drop_everything_but_the_files();
  level.hero = load_player(player_name);
  ASSERT_TRUE(level.load());
  ROBOT* robot = as_robot(as_creature_entry(level.creatures.back()));
  ASSERT_NE(robot, nullptr);
  ASSERT_NE(robot->powloka, nullptr);
  EXPECT_EQ(robot->powloka->wlasciciel, robot);
  EXPECT_EQ(robot->powloka->robot_name, "Rusty");
  ASSERT_NE(robot->powloka->cpu, nullptr);
  EXPECT_EQ(robot->powloka->cpu->program, "05b");
  // Shell and part point at each other, and both directions have to be restored to the objects
  // just read.
  EXPECT_EQ(robot->powloka->cpu->installed_in, robot->powloka);
  EXPECT_EQ(robot->powloka->action_items.size(), 1u);
  // Only the loose shell lies on the map; its parts are in it.
  EXPECT_EQ(level.items.size(), 1u);
  EXPECT_EQ(level.map.get_item_count(5, 5), 1);
  EXPECT_EQ(level.map.get_item_count(8, 8), 0);
  const POWLOKA_ROBOTA* loose = as_powloka_robota(static_cast<ITEM*>(level.items.front()));
  ASSERT_NE(loose, nullptr);
  EXPECT_EQ(loose->move_items.size(), 1u);
  EXPECT_EQ(loose->move_items.front()->installed_in, loose);
  level.save();
  EXPECT_EQ(file_bytes("save/Tester.s01"), first);
  drop_everything_but_the_files();
}

TEST_F(LevelRecordsTest, TheMadDoctorReadsBackWithHisStingHisItemsAndHisMood) {
  hero_at(3, 3);
  auto* doctor = place<MADDOCTOR>(12, 12);
  doctor->set_name("Mad Doctor");
  doctor->taunt_chance = 37;
  // The sting is a member of the doctor and not an inventory item. It is written with him, needs
  // its owner restored, and does not count in the inventory size of 1 checked below.
  doctor->doctor_weapon.set_name("Scorpion Tail");
  doctor->doctor_weapon.dmg = 12;
  ASSERT_TRUE(doctor->pick_up_item(lay<SMIEC>("Rock", 12, 12), false));

  level.save();
  const std::vector<uint8_t> first = file_bytes("save/Tester.s01");
  drop_everything_but_the_files();
  level.hero = load_player(player_name);
  ASSERT_TRUE(level.load());

  auto* read = as_maddoctor(as_creature_entry(level.creatures.back()));
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->glyph, 'D');
  EXPECT_EQ(read->taunt_chance, 37);
  EXPECT_EQ(read->doctor_weapon.name, "Scorpion Tail");
  EXPECT_EQ(read->doctor_weapon.dmg, 12);
  EXPECT_EQ(read->doctor_weapon.wlasciciel, read);
  ASSERT_EQ(read->inventory.size(), 1u);
  EXPECT_EQ(read->inventory.front()->wlasciciel, read);
  EXPECT_TRUE(level.map.has_monster(12, 12));

  level.save();
  EXPECT_EQ(file_bytes("save/Tester.s01"), first);
  drop_everything_but_the_files();
}

// Whatever the shipped data can make, a save keeps: one of every item and
// creature prototype on a level of every terrain, saved, read back and
// saved again to the same bytes.
TEST_F(LevelRecordsTest, OneOfEveryShippedPrototypeReadsBackToTheSameBytes) {
  // The definitions are loaded from the project directory. The way back to dir comes before any
  // save, so that the save files land there.
  std::filesystem::current_path(project);
  std::string console;
  ASSERT_TRUE(load_shipped_definitions(console));
  std::filesystem::current_path(dir);
  register_persistence_services();
  hero_at(3, 3);
  int32_t x = 1;
  // Whole cells are copied into row 22 from column 1 on, away from the items in row 20 and the
  // creatures in row 10.
  for (const CELL* terrain : definitions.terrain_definitions) level.map.cells[x++][22] = *terrain;
  std::vector<std::string> item_names;
  x = 1;
  for (const ITEM* prototype : definitions.item_definitions) {
    ASSERT_NE(create_item(level, x, 20, prototype->name), nullptr) << prototype->name;
    item_names.push_back(prototype->name);
    // Runs through columns 1 to 38 and starts again: 37 gives 38, and 38 gives 0 + 1 = 1. With
    // more than 38 prototypes some cells hold several items.
    x = x % 38 + 1;
  }
  std::vector<std::string> creature_names;
  x = 2;
  for (const MONSTER* prototype : definitions.monster_definitions) {
    ASSERT_NE(create_monster(level, x, 10, prototype->name), nullptr) << prototype->name;
    creature_names.push_back(prototype->name);
    x += 2;
  }
  const auto names_on_level = [] {
    std::vector<std::string> items, creatures;
    for (TOSAVE* entry : level.items) items.push_back(static_cast<ITEM*>(entry)->name);
    for (TOSAVE* entry : level.creatures) {
      // Before the save the hero is still on the list, after the load he is not. Skipping him
      // makes both results comparable, and as vectors they also have to agree in order.
      if (entry != level.hero) creatures.push_back(as_creature_entry(entry)->name);
    }
    return std::make_pair(items, creatures);
  };
  EXPECT_EQ(names_on_level(), std::make_pair(item_names, creature_names));

  level.save();
  const std::vector<uint8_t> first = file_bytes("save/Tester.s01");
  drop_everything_but_the_files();
  level.hero = load_player(player_name);
  ASSERT_TRUE(level.load());
  EXPECT_EQ(names_on_level(), std::make_pair(item_names, creature_names));
  level.save();
  EXPECT_EQ(file_bytes("save/Tester.s01"), first);
  drop_everything_but_the_files();
}

TEST_F(LevelRecordsTest, ALevelLeftToTheHeroIsWrittenWithItsExit) {
  hero_at(3, 3);
  // The test names just the target and lays no stairs itself; the staircase found after the round
  // trip comes from this entry.
  level.exits["s01"] = {"s02"};
  level.save();
  drop_everything_but_the_files();
  level.hero = load_player(player_name);
  ASSERT_TRUE(level.load());
  EXPECT_TRUE(level.creatures.empty());
  ASSERT_EQ(level.map.stairs.size(), 1u);
  const SCHODY* exit = level.map.stairs.front();
  EXPECT_EQ(exit->target_level, "s02");
  EXPECT_EQ(exit->description, "Way to: The Lower Maze");
  EXPECT_EQ(exit->x, 20);
  EXPECT_EQ(exit->y, 12);
  EXPECT_TRUE(level.map.has_stairs(20, 12));
  drop_everything_but_the_files();
}

TEST_F(LevelRecordsTest, AMissingFileIsANewLevelAndEmptiesTheTables) {
  // Leftovers put in by hand. A level without a file returns false instead of stopping the
  // program, and still has to clear both tables, or the next load would start with foreign
  // entries.
  loaded_objects[5] = nullptr;
  pending_fixups.push_back({});
  EXPECT_FALSE(level.load());
  EXPECT_TRUE(loaded_objects.empty());
  EXPECT_TRUE(pending_fixups.empty());
}

// Counters and creature flags only repeat the lists: a file whose cells
// say otherwise loads, with the cells as the lists have them.
TEST_F(LevelRecordsTest, CellCountersAndCreatureFlagsAreTakenFromTheLists) {
  hero_at(3, 3);
  lay<SMIEC>("Rock", 5, 5);
  ++level.map.cells[5][5].liczba_przedmiotow;  // one too many
  level.map.cells[6][6].liczba_gazow = 4;       // no cloud there
  ASSERT_TRUE(level.add_gas(9, 9, property::SMOKE, 5));
  level.map.cells[9][9].liczba_gazow = 0;       // one too few
  place<ZWIERZAK>(12, 12);
  level.map.clear_monster_flag(12, 12);         // a creature without its flag
  level.map.set_monster_flag(14, 14);           // a flag without a creature
  level.save();
  // Put right again, so that the level in memory goes cleanly.
  --level.map.cells[5][5].liczba_przedmiotow;
  ++level.map.cells[9][9].liczba_gazow;
  level.map.cells[6][6].liczba_gazow = 0;
  level.map.set_monster_flag(12, 12);
  level.map.clear_monster_flag(14, 14);
  drop_everything_but_the_files();
  level.hero = load_player(player_name);
  ASSERT_TRUE(level.load());
  // The file says 2 items, 4 clouds and 0 clouds for these three cells; the lists hold 1, 0 and 1.
  EXPECT_EQ(level.map.get_item_count(5, 5), 1);
  EXPECT_EQ(level.map.get_gas_count(6, 6), 0);
  EXPECT_EQ(level.map.get_gas_count(9, 9), 1);
  EXPECT_TRUE(level.map.has_monster(12, 12));
  EXPECT_FALSE(level.map.has_monster(14, 14));
  // The hero, read from his own file, keeps his flagged cell.
  EXPECT_TRUE(level.map.has_monster(3, 3));
  drop_everything_but_the_files();
}

TEST_F(LevelRecordsTest, BadLevelFilesAreRefused) {
  struct CASE {
    const char* name;
    std::function<void()> spoil;  // before the level is saved
    int code;
    std::string message;
  };
  const std::string invalid = "BLAD ODCZYTU: Niepoprawne dane w pliku\n";
  const CASE cases[] = {
      {"a lying item with a carrier",
       [this] {
         auto* rat = place<ZWIERZAK>(12, 12);
         lay<SMIEC>("Rock", 5, 5)->wlasciciel = rat;
       },
       exit_code::save_file_invalid, invalid},
      {"a lying item not on the level",
       [this] {
         ITEM* rock = lay<SMIEC>("Rock", 5, 5);
         // The counter goes down with the flag, so cell and item agree that nothing lies there and
         // only the list of lying items says otherwise.
         --level.map.cells[5][5].liczba_przedmiotow;
         rock->on_level = false;
       },
       exit_code::save_file_invalid, invalid},
      {"a carried item that says it lies on the map",
       [this] { place<ZWIERZAK>(12, 12)->natural_armor.on_level = true; },
       exit_code::save_file_invalid, invalid},
      {"a shell's part that names no shell",
       [this] {
         auto* shell = lay<POWLOKA_ROBOTA>("Shell", 5, 5);
         auto* leg = new NOGA_ROBOTA;
         level.all_items.push_back(leg);
         // Put into the shell's list directly and not through install_move_item, so the leg's
         // installed_in stays unset. The next case is the reverse: installed_in is set, but the
         // shell does not list the part.
         shell->move_items.push_back(leg);
       },
       exit_code::save_file_invalid, invalid},
      {"a part that names a shell not holding it",
       [this] {
         auto* shell = lay<POWLOKA_ROBOTA>("Shell", 5, 5);
         lay<NOGA_ROBOTA>("Leg", 6, 6)->installed_in = shell;
       },
       exit_code::save_file_invalid, invalid},
      {"a door state out of range", [] { level.map.cells[8][8].door = 3; },
       exit_code::save_file_invalid, invalid},
      {"a negative blast counter", [] { level.map.cells[8][8].bomb_danger = -1; },
       exit_code::save_file_invalid, invalid},
      {"stairs off the map", [] { lay_stairs(40, 12, "s02")->description = "Way to: somewhere"; },
       exit_code::save_file_invalid, invalid},
      {"a file of another level", [] { level.id = "s02"; },
       exit_code::save_file_invalid, invalid},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    c.spoil();
    // Read after the spoiling, as one of the cases changes the id and with it the name of the file
    // written.
    const std::string id = level.id;
    level.save();
    // The level is read as the file of s01 whatever it was saved as.
    if (id != "s01") {
      // Renaming changes the file's name but not the id inside the record, which still says s02.
      // That mismatch is what has to be refused.
      ASSERT_EQ(std::rename(("save/Tester." + id).c_str(), "save/Tester.s01"), 0);
    }
    level.clear_level();
    level.id = "s01";
    const FatalReport report = expect_fatal([] { level.load(); });
    EXPECT_EQ(report.code, c.code);
    EXPECT_EQ(report.message, c.message);
    forget_level();
  }
}

TEST_F(LevelRecordsTest, ListsTakeOnlyTheirOwnClasses) {
  const std::vector<uint8_t> empty_list = BYTES().str("LISTA").i32(0).bytes;
  // The start of a level record up to its lists, which follow in the order items, creatures,
  // gases. A case puts in as many empty lists as it takes to reach the one under test: none for
  // items, one for creatures, two for gases.
  const std::vector<uint8_t> head = BYTES().header("LEVEL", 6).str("s01").i32(0).i32(100).bytes;
  struct CASE {
    const char* name;
    std::vector<uint8_t> lists;
    std::string message;
  };
  const CASE cases[] = {
      {"an item among the creatures",
       BYTES().raw(empty_list).str("LISTA").i32(1).header("SMIEC", 300).bytes,
       "BLAD ODCZYTU: Nie zdefiniowany obiekt do odczytu: SMIEC\n"},
      {"a creature among the items", BYTES().str("LISTA").i32(1).header("ZWIERZAK", 300).bytes,
       "BLAD ODCZYTU: Nie zdefiniowany obiekt do odczytu: ZWIERZAK\n"},
      {"stairs among the gases",
       BYTES().raw(empty_list).raw(empty_list).str("LISTA").i32(1).header("SCHODY", 300).bytes,
       "BLAD ODCZYTU: Nie zdefiniowany obiekt do odczytu: SCHODY\n"},
      {"the hero among the creatures",
       BYTES().raw(empty_list).str("LISTA").i32(1).header("BOHATER", 5).bytes,
       "BLAD ODCZYTU: Nie zdefiniowany obiekt do odczytu: BOHATER\n"},
  };
  for (const CASE& c : cases) {
    SCOPED_TRACE(c.name);
    SAVE_STREAM stream;
    stream.bytes = BYTES().raw(head).raw(c.lists).bytes;
    // Read straight from memory, with no file involved. The streams end right after the object's
    // class name and number, so the refusal has to come before any of its fields are read.
    const FatalReport report = expect_fatal([&] { read_level_record(level, stream); });
    EXPECT_EQ(report.code, exit_code::unknown_save_object);
    EXPECT_EQ(report.message, c.message);
    forget_level();
  }
}

}  // namespace
