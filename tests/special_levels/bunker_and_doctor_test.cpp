// The bunker and the mad doctor's level, each checked cell by cell against
// its plan as the map keeps it, with their creatures and their one-link
// stairs.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "creature_family/monster.h"
#include "special_levels/bunker_and_doctor.h"
#include "tests/special_levels/special_level_fixture.h"

namespace {

using FixedPlanTest = SpecialLevelTest;

// The map's top-left 40 x 24 cells of the plans. Bunker: '#' metal wall,
// '%' strange metal wall, '-' bunker door, '.' white floor, 'S' stone wall.
const std::vector<std::string> bunker_map = {
    "##################......................",  // 0
    "##################.#############.#######",  // 1
    "##################-#############-#######",  // 2
    "################..#..#%%%#%%%#..#..#####",  // 3
    "###...................................#>",  // 4
    "###.....................................",  // 5
    "###.....................................",  // 6
    "##......................................",  // 7
    "SS....................................SS",  // 8
    "SS....................................SS",  // 9
    "SS....................................SS",  // 10
    "SS....................................SS",  // 11
    "SS....................................SS",  // 12
    "SS....................................SS",  // 13
    "SS....................................SS",  // 14
    "SS....................................SS",  // 15
    "SS....................................SS",  // 16
    "SS....................................SS",  // 17
    "SS....................................SS",  // 18
    "SS....................................SS",  // 19
    "SS....................................SS",  // 20
    "SS...................................<SS",  // 21
    "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",  // 22
    "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",  // 23
};

// The mad doctor: 'S' stone wall, 'P' plastic wall, 'c' corridor, '.' floor.
const std::vector<std::string> mad_doctor_map = {
    "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",  // 0
    "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",  // 1
    "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",  // 2
    "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",  // 3
    "SSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSSS",  // 4
    "SSSSSSSSSSSSSSSSSSSSSSSSSSSS............",  // 5
    "SSSSSSSSSS.............................<",  // 6
    "SSSSS...................................",  // 7
    "SSSS....................................",  // 8
    "SSS...........................SS........",  // 9
    "SSS...........................SS........",  // 10
    "SSS.....................................",  // 11
    "SSS.....................................",  // 12
    "SSS.....................................",  // 13
    "SSS............SSSS.....................",  // 14
    "SS...........SSSSSSSS...............SSS.",  // 15
    "SS............SSSSS................SSSS.",  // 16
    "SS..............SSS................SSSS.",  // 17
    "SS..................................SSSS",  // 18
    "SS......................................",  // 19
    "SS..................SS..................",  // 20
    "SSS................SSSS.................",  // 21
    "SSS.................SS..................",  // 22
    "SSS...............SSSSSS................",  // 23
};

// The creatures on the level by cell.
std::map<std::pair<int32_t, int32_t>, std::string> creatures_by_cell() {
  // Keyed by cell, so a second creature on the same cell would replace the first one's name and
  // the map would show one entry for both.
  std::map<std::pair<int32_t, int32_t>, std::string> found;
  for (TOSAVE* object : level.creatures) {
    // The cast is not checked at run time; it relies on level.creatures holding nothing but
    // MONSTER objects in these tests.
    const auto* creature = static_cast<const MONSTER*>(object);
    found[{creature->x, creature->y}] = creature->name;
  }
  return found;
}

// Gives the current level two exits and two entrances, so the tests can show that only the first
// of each gets stairs: x03 and x04 appear in no record. Call it before the builder, which takes
// its links from here. Just the first targets are named, since their names end up in the stairs'
// descriptions.
void link_two_each_way() {
  level.exits[level.id] = {"x02", "x03"};
  level.entrances[level.id] = {"x00", "x04"};
  level.level_records["x02"].name = "Lower Halls";
  level.level_records["x00"].name = "Upper Halls";
}

TEST_F(FixedPlanTest, TheBunkerIsLaidFromItsPlanWithItsGunsAndLightsInTheWallsAndItsStairsInTheHall) {
  link_two_each_way();
  build_bunker_level(level.map);
  EXPECT_EQ(map_as_plan({{"Metal Wall", '#'},
                         {"Strange Metal Wall", '%'},
                         {"Bunker Door", '-'},
                         {"White Floor", '.'},
                         {"Stone Wall", 'S'},
                         {"Stairs (down)", '>'},
                         {"Stairs (up)", '<'}}),
            bunker_map);
  // The plan's stairs at (42, 0) and (40, 38) lie off the map. The floor
  // nearest to (42, 0) is the top passage, which the sealed doors cut off
  // from the hall: the down stairs stand on the nearest floor of the hall.
  const std::vector<SCHODY*> records = stairs();
  ASSERT_EQ(records.size(), 2u);
  expect_stairs_record(*records[0], 39, 4, "x02", "Enterance to Lower Halls", 1, 1);
  expect_stairs_record(*records[1], 37, 21, "x00", "Enterance to Upper Halls", 0, 1);
  EXPECT_EQ(reachable_from(37, 21).count({39, 4}), 1u);
  // Two of them are made where the hall's stone was.
  EXPECT_EQ(creatures_by_cell(), (std::map<std::pair<int32_t, int32_t>, std::string>{
                                     {{39, 2}, "Bunker Gun"},
                                     {{18, 3}, "Bunker Gun"},
                                     {{32, 3}, "Bunker Gun"},
                                     {{25, 3}, "Searchlight"},
                                     {{38, 4}, "Searchlight"},
                                     {{2, 6}, "Searchlight"}}));
  for (const auto& [cell, name] : creatures_by_cell()) {
    EXPECT_TRUE(is(cell.first, cell.second, "Metal Wall")) << name;
    EXPECT_TRUE(level.map.has_monster(cell.first, cell.second)) << name;
  }
  // Guards the whole level, colours and creatures' order included, against
  // any change.
  EXPECT_EQ(level_digest(), 0xb9cd7b0a896ac2edull) << std::hex << level_digest();
}

TEST_F(FixedPlanTest, TheMadDoctorWaitsInHisCavernsBelowTheStairsUp) {
  link_two_each_way();
  build_mad_doctor_level(level.map);
  EXPECT_EQ(map_as_plan({{"Stone Wall", 'S'},
                         {"Plastic Wall", 'P'},
                         {"Corridor", 'c'},
                         {"Floor", '.'},
                         {"Stairs (up)", '<'}}),
            mad_doctor_map);
  // The plan's '<' at (77, 6) lies off the map; no stairs lead down.
  const std::vector<SCHODY*> records = stairs();
  ASSERT_EQ(records.size(), 1u);
  expect_stairs_record(*records[0], 39, 6, "x00", "Enterance to Upper Halls", 0, 1);
  EXPECT_EQ(creatures_by_cell(),
            (std::map<std::pair<int32_t, int32_t>, std::string>{{{26, 17}, "Mad Doctor"}}));
  EXPECT_EQ(reachable_from(39, 6).count({26, 17}), 1u);
  // Guards the whole level against any change.
  EXPECT_EQ(level_digest(), 0x2e512097d324d000ull) << std::hex << level_digest();
}

// link_two_each_way is left out on purpose here, so both builders run with no exits or entrances
// to look up.
TEST_F(FixedPlanTest, ALevelWithoutLinksGetsNoStairsAndNoError) {
  build_bunker_level(level.map);
  EXPECT_TRUE(level.map.stairs.empty());
  // Removes the bunker's cells and creatures, so the second builder starts from an empty level as
  // in its own test.
  level.clear_level();
  build_mad_doctor_level(level.map);
  EXPECT_TRUE(level.map.stairs.empty());
  // The cell that holds the stairs up when links exist keeps its plain floor, so the missing
  // stairs leave no gap in the plan.
  EXPECT_TRUE(is(39, 6, "Floor"));
}

}  // namespace
