// The metal building, the stone caves and the tunnels, each built over many
// seeds and checked for what every layout must keep.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "special_levels/building_and_caves.h"
#include "special_levels/platform_rand.h"
#include "tests/special_levels/special_level_fixture.h"

namespace {

using BuildingAndCavesTest = SpecialLevelTest;

constexpr uint32_t seeds = 100;

const char* const stairs_terrains[] = {"Stairs (down)", "Stairs (up)"};

bool is_door(int32_t x, int32_t y) {
  return level.map.is_inside(x, y) && level.map.cells[x][y].door != no_door;
}

TEST_F(BuildingAndCavesTest, TheBuildingIsWalledRoundWithSeparateDoors) {
  int closed_doors = 0;
  for_seeds(
      seeds, [] { link_three_levels(); }, [] { build_metal_complex_level(level.map); },
      [&] {
        EXPECT_EQ(border_cells_other_than("Metal Wall"), CELL_SET{});
        EXPECT_EQ(cells_other_than({"Floor", "Metal Wall", "Metal Door (opened)", "Metal Door (closed)",
                                    stairs_terrains[0], stairs_terrains[1]}),
                  CELL_SET{});
        // Of two doors side by side the first one reached walls up the other.
        for (int32_t x = 0; x < map_width; ++x) {
          for (int32_t y = 0; y < map_height; ++y) {
            if (!is_door(x, y)) continue;
            EXPECT_FALSE(is_door(x + 1, y) || is_door(x, y + 1)) << x << "," << y;
          }
        }
        closed_doors += count_terrain("Metal Door (closed)");
        expect_three_linked_stairs("Enterance to ");
      });
  EXPECT_GT(closed_doors, 0);
}

TEST_F(BuildingAndCavesTest, CavesKeepTheirBorderAndTheirClearedCorner) {
  for_seeds(
      seeds, [] { link_three_levels(); }, [] { build_cave_level(level.map); },
      [] {
        EXPECT_EQ(border_cells_other_than("Stone Wall"), CELL_SET{});
        EXPECT_EQ(cells_other_than({"Floor", "Stone Wall", stairs_terrains[0], stairs_terrains[1]}), CELL_SET{});
        // The cleared corner stays open off the border; only its top left
        // cell, with five neighbours outside it, may fill in.
        for (int32_t x = 20; x < map_width - 1; ++x) {
          for (int32_t y = 15; y < map_height - 1; ++y) {
            if (x == 20 && y == 15) continue;
            EXPECT_FALSE(is(x, y, "Stone Wall")) << x << "," << y;
          }
        }
        expect_three_linked_stairs("Enterance to ");
      });
}

TEST_F(BuildingAndCavesTest, EveryRunScattersTheSameCaveWalls) {
  // The walls come from the unseeded rand: a new run, whatever the game's
  // seed, builds the same first cave.
  std::vector<std::string> first;
  for (uint32_t seed : {1u, 99u}) {
    fresh_level("x01");
    reset_platform_rand();
    init_genrand(seed);
    build_cave_level(level.map);
    std::vector<std::string> rows;
    for (int32_t y = 0; y < map_height; ++y) {
      std::string row;
      for (int32_t x = 0; x < map_width; ++x) row += level.map.cells[x][y].glyph;
      rows.push_back(row);
    }
    if (first.empty()) {
      first = rows;
    } else {
      EXPECT_EQ(rows, first);
    }
  }
  // The next cave of the same run differs.
  fresh_level("x01");
  build_cave_level(level.map);
  int differ = 0;
  for (int32_t y = 0; y < map_height; ++y) {
    for (int32_t x = 0; x < map_width; ++x) differ += level.map.cells[x][y].glyph != first[y][x];
  }
  EXPECT_GT(differ, 20);
}

TEST_F(BuildingAndCavesTest, TunnelsStayInsideAndHangTogether) {
  for (const bool smooth : {false, true}) {
    SCOPED_TRACE(smooth ? "smoothed" : "as dug");
    for_seeds(
        seeds, [] { link_three_levels(); }, [&] { build_tunnel_cave_level(level.map, smooth); },
        [&] {
          EXPECT_EQ(cells_other_than({"Floor", "Stone Wall", stairs_terrains[0], stairs_terrains[1]}),
                    CELL_SET{});
          // The diggers never leave columns 1 ... 38 and rows 1 ... 22, and
          // smoothing never opens the border.
          EXPECT_EQ(border_cells_other_than("Stone Wall"), CELL_SET{});
          // Every open cell is reached from where the first digger started.
          EXPECT_FALSE(level.map.blocks_move(20, 12));
          EXPECT_EQ(reachable_from(20, 12), passable_cells());
          if (!smooth) {
            EXPECT_LE(static_cast<int32_t>(passable_cells().size()), 321 + 10);
          }
          EXPECT_GT(passable_cells().size(), 50u);
          expect_three_linked_stairs("Enterance to ");
        });
  }
}

}  // namespace
