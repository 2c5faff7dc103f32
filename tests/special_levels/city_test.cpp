// The city over many seeds: rooms in plastic walls joined by corridors with
// doors, its lifts, and the genetic laboratory's two special stairs.
#include <gtest/gtest.h>

#include <cstdint>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/random.h"
#include "special_levels/city.h"
#include "tests/special_levels/special_level_fixture.h"

namespace {

using CityTest = SpecialLevelTest;

// A finished city may hold these terrains and no others: a cell with a terrain missing here shows
// up in cells_other_than and fails the test, so a new building material has to be added to this
// list.
const std::set<std::string> city_terrains = {"Plastic Wall",        "Floor",         "Corridor",
                                             "Plastic Door (opened)", "Metal Door (opened)", "Metal Door (closed)",
                                             "Stairs (down)",       "Stairs (up)"};

// The bounds test comes first and short-circuits, so a coordinate off the map answers false
// instead of indexing outside the cells. The fixture's is() has no such guard.
bool cell_is(int32_t x, int32_t y, const std::string& name) {
  return level.map.is_inside(x, y) && level.map.cells[x][y].terrain == name;
}

bool is_door(int32_t x, int32_t y) {
  return cell_is(x, y, "Plastic Door (opened)") || cell_is(x, y, "Metal Door (opened)") || cell_is(x, y, "Metal Door (closed)");
}

TEST_F(CityTest, RoomsGrowOutOfTheCentreJoinedByCorridorsEndingInDoors) {
  for_seeds(
      25, [] { link_three_levels(); }, [] { build_city_level(level.map); },
      [] {
        EXPECT_EQ(border_cells_other_than("Plastic Wall"), CELL_SET{});
        EXPECT_EQ(cells_other_than(city_terrains), CELL_SET{});
        // The central room.
        for (int32_t x = 17; x <= 22; ++x) {
          for (int32_t y = 9; y <= 14; ++y) {
            EXPECT_TRUE(is(x, y, "Floor") || level.map.has_stairs(x, y)) << x << "," << y;
          }
        }
        // A door stands between a corridor (or a room) and a room's floor;
        // corridors run between walls.
        int32_t doors = 0;
        for (int32_t x = 1; x < map_width - 1; ++x) {
          for (int32_t y = 1; y < map_height - 1; ++y) {
            if (is(x, y, "Corridor")) {
              const bool walls_across = is(x - 1, y, "Plastic Wall") && is(x + 1, y, "Plastic Wall");
              const bool walls_along = is(x, y - 1, "Plastic Wall") && is(x, y + 1, "Plastic Wall");
              EXPECT_TRUE(walls_across != walls_along) << x << "," << y;
            }
            if (!is_door(x, y)) continue;
            ++doors;
            const bool across = !is(x - 1, y, "Plastic Wall") && !is(x + 1, y, "Plastic Wall");
            const bool along = !is(x, y - 1, "Plastic Wall") && !is(x, y + 1, "Plastic Wall");
            EXPECT_TRUE(across != along) << x << "," << y;
          }
        }
        EXPECT_GT(doors, 0);
        const std::vector<SCHODY*> records = stairs();
        ASSERT_EQ(records.size(), 3u);
        const char* targets[] = {"x02", "x03", "x00"};
        const char* names[] = {"Lower Halls", "Deep Halls", "Upper Halls"};
        for (size_t i = 0; i < records.size(); ++i) {
          EXPECT_EQ(records[i]->target_level, targets[i]);
          EXPECT_EQ(records[i]->description, std::string("Lift to ") + names[i]);
          EXPECT_EQ(records[i]->leads_down, i < 2 ? 1 : 0);
          EXPECT_EQ(records[i]->link, 1);
          EXPECT_TRUE(is(records[i]->x, records[i]->y, i < 2 ? "Stairs (down)" : "Stairs (up)"));
        }
      });
}

TEST_F(CityTest, TheLaboratoryLeadsOutToTheCityAndToTheGeneticMachine) {
  for (uint32_t seed = 1; seed <= 15; ++seed) {
    SCOPED_TRACE(testing::Message() << "seed " << seed);
    fresh_level("gl0");
    link_three_levels();
    init_genrand(seed);
    build_city_level(level.map);
    const std::vector<SCHODY*> records = stairs();
    // No stairs up from the links.
    ASSERT_EQ(records.size(), 4u);
    EXPECT_EQ(records[0]->target_level, "x02");
    EXPECT_EQ(records[1]->target_level, "x03");

    const SCHODY& exit = *records[2];
    EXPECT_EQ(exit.target_level, "cnw");
    EXPECT_EQ(exit.description, "Enterance to City");
    EXPECT_EQ(exit.leads_down, 1);
    EXPECT_EQ(exit.link, 11);
    EXPECT_TRUE(is(exit.x, exit.y, "Stairs (down)"));
    EXPECT_TRUE(is(exit.x, exit.y - 1, "Floor") || level.map.has_stairs(exit.x, exit.y - 1));
    // The lowest wall under floor: none is left below it.
    for (int32_t y = exit.y + 1; y < map_height; ++y) {
      for (int32_t x = 0; x < map_width; ++x) {
        EXPECT_FALSE(is(x, y, "Plastic Wall") && is(x, y - 1, "Floor")) << x << "," << y;
      }
    }

    const SCHODY& machine = *records[3];
    EXPECT_EQ(machine.target_level, "Genetic Machine");
    EXPECT_EQ(machine.description, "Genetic Machine");
    EXPECT_EQ(machine.leads_down, 0);
    EXPECT_EQ(machine.link, 10);
    EXPECT_TRUE(is(machine.x, machine.y, "Stairs (up)"));
    EXPECT_EQ(level.map.cells[machine.x][machine.y].colour, 14);
    for (int32_t dx = -1; dx <= 1; ++dx) {
      for (int32_t dy = -1; dy <= 1; ++dy) {
        const int32_t x = machine.x + dx;
        const int32_t y = machine.y + dy;
        if ((dx != 0 || dy != 0) && is(x, y, "Floor")) { EXPECT_EQ(level.map.cells[x][y].colour, 1); }
      }
    }
  }
}

TEST_F(CityTest, AnAttemptWithTooFewRoomsMakesNoStairs) {
  link_three_levels();
  init_genrand(3);
  int32_t failures = 0;
  // The generator is seeded once, so each attempt continues the same random sequence and differs
  // from the one before. The loop ends at the first failure.
  for (int32_t attempt = 0; attempt < 200 && failures == 0; ++attempt) {
    // Clearing after a success means that any record found at the end was made by the failing
    // attempt.
    if (!try_build_city_level(level.map)) ++failures;
    else level.map.stairs.clear();
  }
  // Zero would mean that none of the 200 attempts failed, and the checks below would then say
  // nothing about a failed one.
  ASSERT_EQ(failures, 1);
  EXPECT_TRUE(level.map.stairs.empty());
  // The map may have been through successful attempts before, so this also shows that no stairs
  // terrain is left over from them.
  EXPECT_EQ(count_terrain("Stairs (down)") + count_terrain("Stairs (up)"), 0);
}

TEST_F(CityTest, OneSeedsCityFollowsEachStep) {
  fresh_level("gl0");
  link_three_levels();
  init_genrand(1);
  script_draws({});
  std::vector<std::string> first_ring;
  keep_plan_at_draw(15,
                    {{"Plastic Wall", '#'}, {"Floor", '.'}, {"Corridor", 'c'}, {"Plastic Door (opened)", 'p'},
                     {"Metal Door (opened)", 'm'}, {"Metal Door (closed)", 'M'}},
                    first_ring);
  build_city_level(level.map);

  // The first attempt's first room, floor in columns 17 ... 22 and rows
  // 9 ... 14, centre (20, 12). Each direction draws L = 4 + (2, 5, 5, 2),
  // w = 3 + (5, 0, 0, 1), h = 3 + (4, 0, 1, 2) from 6. Up, (16, 3) to
  // (24, 10), its margin on the room's floor: not carved, and no floor up
  // the column: no corridor. Down (19, 20) to (22, 23), left (10, 10) to
  // (13, 14) and right (24, 10) to (28, 15) are carved; each corridor runs
  // out of the room along its centre line to the new floor, its last cell
  // a door drawn from 5: plastic ones (1, 0, 1).
  EXPECT_EQ(bounds_drawn(0, 15), (std::vector<int32_t>{6, 6, 6, 6, 6, 6, 5, 6, 6, 6, 5, 6, 6, 6, 5}));
  const std::vector<std::string> expected = {
      "########################################",  //  0
      "########################################",
      "########################################",
      "########################################",
      "########################################",
      "########################################",  //  5
      "########################################",
      "########################################",
      "########################################",
      "#################......#################",
      "##########...####......#....############",  // 10
      "##########...####......#....############",
      "##########...pccc......p....############",
      "##########...####......#....############",
      "#################......#....############",
      "####################c###################",  // 15
      "####################c###################",
      "####################c###################",
      "####################c###################",
      "####################p###################",
      "###################...##################",  // 20
      "###################...##################",
      "###################...##################",
      "########################################",
  };
  EXPECT_EQ(first_ring, expected);

  // The down stairs on floor anywhere; then the way to the city in the
  // lowest row with a wall under floor, its column drawn from 40 until it
  // is such a wall; then the genetic machine on floor anywhere.
  const std::vector<SCHODY*> records = stairs();
  ASSERT_EQ(records.size(), 4u);
  const auto machine = std::pair(records[3]->x, records[3]->y);
  const auto floor_then = [&](int32_t x, int32_t y) { return is(x, y, "Floor") || std::pair(x, y) == machine; };
  const auto wall_then = [&](int32_t x, int32_t y) {
    return is(x, y, "Plastic Wall") || (x == records[2]->x && y == records[2]->y);
  };
  int32_t lowest = 0;
  for (int32_t y = 1; y < map_height; ++y) {
    for (int32_t x = 0; x < map_width; ++x) {
      if (wall_then(x, y) && floor_then(x, y - 1)) lowest = y;
    }
  }
  size_t draw = expect_stairs_drawn(last_run_of_bounds({40, 24}), 0, {{2, STAIRS_CELL::random_floor_whole_map}});
  while (draw < draws_made.size() && !(wall_then(draws_made[draw].value, lowest) && floor_then(draws_made[draw].value, lowest - 1))) {
    EXPECT_EQ(draws_made[draw].bound, 40);
    ++draw;
  }
  ASSERT_LT(draw, draws_made.size());
  EXPECT_EQ(std::pair(records[2]->x, records[2]->y), std::pair(draws_made[draw].value, lowest));
  size_t pair = draw + 1;
  while (pair + 1 < draws_made.size() && !floor_then(draws_made[pair].value, draws_made[pair + 1].value)) pair += 2;
  EXPECT_EQ(pair + 2, draws_made.size());
  EXPECT_EQ(machine, std::pair(draws_made[pair].value, draws_made[pair + 1].value));

  // Guards the whole level of this seed against any change.
  EXPECT_EQ(level_digest(), 0x3efab4eefc19ab7full) << std::hex << level_digest();

  // Any other level of the same seed: the same city, the down lifts, then
  // the up lift on floor anywhere.
  fresh_level("x01");
  link_three_levels();
  init_genrand(1);
  script_draws({});
  build_city_level(level.map);
  EXPECT_EQ(expect_stairs_drawn(last_run_of_bounds({40, 24}), 0,
                                {{2, STAIRS_CELL::random_floor_whole_map}, {1, STAIRS_CELL::random_floor_whole_map}}),
            draws_made.size());
  EXPECT_EQ(level_digest(), 0x95746d09c8f62368ull) << std::hex << level_digest();
}

}  // namespace
