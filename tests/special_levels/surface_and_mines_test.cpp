// The landing platform, the dome sector and the mines over many seeds, and
// the mines' stairs on a map short of floor.
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "core/exit_codes.h"
#include "core/fatal.h"
#include "special_levels/surface_and_mines.h"
#include "tests/special_levels/special_level_fixture.h"

namespace {

using SurfaceAndMinesTest = SpecialLevelTest;

TEST_F(SurfaceAndMinesTest, TheLandingPlatformCarriesItsCapsuleWithTheHeroInside) {
  BOHATER* hero = nullptr;
  for_seeds(
      40, [&] { hero = add_unplaced_hero(); }, [] { build_landing_platform_level(level.map); },
      [&] {
        EXPECT_EQ(border_cells_other_than("Dome"), CELL_SET{});
        EXPECT_EQ(cells_other_than({"Dome", "Floor", "Landing Platform", "Rescue Capsule", "Drawing Door (closed)",
                                    "Building Wall", "Building Door (opened)", "Building Door (closed)",
                                    "Stairs (down)", "Stairs (up)"}),
                  CELL_SET{});
        EXPECT_TRUE(is(1, 1, "Dome"));
        // The gates' reserved cells end as floor, in front of the stairs
        // and of the opening in the east wall.
        for (const auto& [x, y] : {std::pair{20, 2}, std::pair{20, 21}, std::pair{37, 12}}) {
          EXPECT_TRUE(is(x, y, "Floor")) << x << "," << y;
        }
        EXPECT_TRUE(is(38, 12, "Floor"));
        const std::vector<SCHODY*> records = stairs();
        ASSERT_EQ(records.size(), 2u);
        expect_stairs_record(*records[0], 20, 22, "csw", "Gateway to Sector SW", 1, 10);
        expect_stairs_record(*records[1], 20, 1, "gl0", "Enterance to Genetic Laboratory", 0, 11);

        // The hero stands on the capsule's floor, its door below him with
        // its opener, the capsule on an 11 x 11 platform.
        const int32_t px = hero->x - 6;
        const int32_t py = hero->y - 5;
        EXPECT_TRUE(is(hero->x, hero->y, "Floor"));
        EXPECT_TRUE(level.map.has_monster(hero->x, hero->y));
        EXPECT_TRUE(is(px + 6, py + 7, "Drawing Door (closed)"));
        EXPECT_EQ(items_named("Door Opener"),
                  (std::map<std::pair<int32_t, int32_t>, int32_t>{{{px + 6, py + 7}, 1}}));
        EXPECT_EQ(count_terrain("Rescue Capsule"), 13);
        EXPECT_EQ(count_terrain("Landing Platform"), 11 * 11 - 20 + 2);
        EXPECT_TRUE(is(px + 1, py + 1, "Landing Platform"));
        EXPECT_TRUE(is(px + 11, py + 11, "Landing Platform"));
        // The platform lies inside the domed floor, clear of the walls.
        EXPECT_GE(px, 2);
        EXPECT_LE(px + 13, 38);
        EXPECT_GE(py, 2);
        EXPECT_LE(py + 13, 22);
        EXPECT_GT(count_terrain("Building Wall"), 0);
      });
}

TEST_F(SurfaceAndMinesTest, TheDomeSectorHasItsLiftInTheFirstDomeAndTheHeroAtTheGateway) {
  BOHATER* hero = nullptr;
  for_seeds(
      40, [&] { hero = add_unplaced_hero(); }, [] { build_dome_sector_level(level.map); },
      [&] {
        EXPECT_EQ(border_cells_other_than("Dome"), CELL_SET{});
        EXPECT_EQ(cells_other_than({"Dome", "Floor", "Building Wall", "Stairs (down)", "Stairs (up)"}), CELL_SET{});
        EXPECT_TRUE(is(1, 22, "Dome"));
        const std::vector<SCHODY*> records = stairs();
        // The first dome always finds room on the empty sector.
        ASSERT_EQ(records.size(), 2u);
        const SCHODY& lift = *records[0];
        EXPECT_GE(lift.x, 2);
        EXPECT_LE(lift.x, 38);
        EXPECT_GE(lift.y, 2);
        EXPECT_LE(lift.y, 22);
        expect_stairs_record(lift, lift.x, lift.y, "m01", "Lift to Mines", 1, 1);
        expect_stairs_record(*records[1], 20, 1, "cnw", "Gateway to Sector NW", 0, 10);
        EXPECT_EQ(hero->x, 20);
        EXPECT_EQ(hero->y, 1);

        // One entrance north, east, south or west of the centre, at the
        // dome's radius: the only open cell of its outline there.
        int32_t entrances = 0;
        int32_t radius = 0;
        for (int32_t r = 4; r <= 7; ++r) {
          if (is(lift.x + r, lift.y, "Building Wall") || is(lift.x - r, lift.y, "Building Wall")) radius = r;
          if (radius != 0) break;
        }
        ASSERT_NE(radius, 0);
        for (const auto& [dx, dy] :
             {std::pair{0, radius}, std::pair{radius, 0}, std::pair{0, -radius}, std::pair{-radius, 0}}) {
          entrances += is(lift.x + dx, lift.y + dy, "Floor");
        }
        EXPECT_EQ(entrances, 1);
        EXPECT_EQ(level.map.cells[lift.x + 1][lift.y].colour, 8);
        // The dome is one room: its inside reaches out through the entrance.
        EXPECT_TRUE(reachable_from(lift.x, lift.y).count({20, 1}) == 1);
      });
}

TEST_F(SurfaceAndMinesTest, TheMinesAreStoneRoomsJoinedByCorridors) {
  for_seeds(
      60, [] { link_three_levels(); }, [] { build_mines_level(level.map); },
      [] {
        EXPECT_EQ(border_cells_other_than("Stone Wall"), CELL_SET{});
        EXPECT_EQ(cells_other_than({"Stone Wall", "Floor", "Cantilever", "Stairs (down)", "Stairs (up)"}), CELL_SET{});
        expect_three_linked_stairs("Enterance to ");
        // The cantilevers carry the weak corridor that brings their ceiling
        // down; smoke generators stand on the corridors.
        std::map<std::pair<int32_t, int32_t>, int32_t> cantilevers;
        for (const auto& cell : cells_other_than({"Stone Wall", "Floor", "Stairs (down)", "Stairs (up)"})) {
          cantilevers[cell] = 1;
        }
        EXPECT_EQ(items_named("Weak Corridor in Mines"), cantilevers);
        for (const auto& [cell, n] : items_named("Smoke Generator")) {
          EXPECT_FALSE(level.map.cells[cell.first][cell.second].blocks_move);
        }
        // Every room is reached from the first stairs.
        const SCHODY* down = stairs().front();
        EXPECT_EQ(reachable_from(down->x, down->y), passable_cells());
      });
}

TEST_F(SurfaceAndMinesTest, MinesStairsTakeAnyFloorWithoutABlockAndEndWithoutFloor) {
  link_three_levels();
  // A passage three cells high holds no 4 x 4 block.
  lay({}, "Stone Wall");
  for (int32_t x = 5; x <= 30; ++x) {
    for (int32_t y = 5; y <= 7; ++y) level.map.cells[x][y] = terrain("Floor");
  }
  place_mines_stairs(level.map);
  ASSERT_EQ(level.map.stairs.size(), 3u);
  for (const SCHODY* record : stairs()) {
    EXPECT_GE(record->x, 5);
    EXPECT_LE(record->x, 30);
    EXPECT_GE(record->y, 5);
    EXPECT_LE(record->y, 7);
  }

  // Two floor cells for three stairs.
  fresh_level("x01");
  link_three_levels();
  lay({}, "Stone Wall");
  level.map.cells[5][5] = terrain("Floor");
  level.map.cells[9][9] = terrain("Floor");
  const FatalReport report = expect_fatal([] { place_mines_stairs(level.map); });
  EXPECT_EQ(report.code, exit_code::mines_without_floor);
  EXPECT_EQ(report.code, 12);
  EXPECT_EQ(report.message, "BLAD: W kopalni nie ma podlogi na schody\n");
  EXPECT_FALSE(report.waited);
}

}  // namespace
