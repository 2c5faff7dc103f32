// The metal building, the stone caves and the tunnels, each built over many
// seeds and checked for what every layout must keep.
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <deque>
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

TEST_F(BuildingAndCavesTest, DiggersLiveTwoHundredTurnsAndNumberAtMostTen) {
  // A lone digger heading north that turns every turn (a draw below 15)
  // and starts no other (99): it digs its cell and is gone at its 201st
  // turn, and the digging ends.
  std::deque<DRAW> script{{4, 0}};
  for (int turn = 0; turn < 200; ++turn) script.insert(script.end(), {{100, 0}, {100, 99}});
  script_draws(script);
  build_tunnel_cave_level(level.map, false);
  EXPECT_TRUE(draw_script.empty());
  EXPECT_EQ(draws_made.size(), 401u);
  EXPECT_EQ(cells_other_than({"Stone Wall"}), (CELL_SET{{20, 12}}));

  // The first digger starts another on every turn (a draw below 3), each
  // with its heading from 4, the round starting again: at ten the next
  // turn's 0 starts none and the second digger takes its turn.
  fresh_level("x01");
  script = {{4, 0}};
  for (int birth = 0; birth < 9; ++birth) script.insert(script.end(), {{100, 0}, {100, 0}, {4, 0}});
  script.insert(script.end(), {{100, 0}, {100, 0}});
  const size_t scripted = script.size();
  script_draws(script);
  build_tunnel_cave_level(level.map, false);
  ASSERT_GT(draws_made.size(), scripted);
  EXPECT_EQ(draws_made[scripted].bound, 100);
}

TEST_F(BuildingAndCavesTest, ADiggerStaysOffTheOuterRowsAndColumns) {
  // A lone digger from (20, 12) steps 25 times in its first heading (a draw
  // of 99), then only turns (0) until it is gone, starting no other (99).
  struct Case {
    const char* what;
    int32_t heading;
    CELL_SET dug;
  };
  std::vector<Case> cases = {{"north", 0, {}}, {"east", 1, {}}, {"south", 2, {}}, {"west", 3, {}}};
  for (int32_t i = 1; i <= 12; ++i) cases[0].dug.insert({20, i});
  for (int32_t i = 20; i <= 38; ++i) cases[1].dug.insert({i, 12});
  for (int32_t i = 12; i <= 22; ++i) cases[2].dug.insert({20, i});
  for (int32_t i = 1; i <= 20; ++i) cases[3].dug.insert({i, 12});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    fresh_level("x01");
    std::deque<DRAW> script{{4, c.heading}};
    for (int turn = 0; turn < 200; ++turn) script.insert(script.end(), {{100, turn < 25 ? 99 : 0}, {100, 99}});
    script_draws(script);
    build_tunnel_cave_level(level.map, false);
    EXPECT_TRUE(draw_script.empty());
    EXPECT_EQ(cells_other_than({"Stone Wall"}), c.dug);
  }
}

TEST_F(BuildingAndCavesTest, OneSeedsBuildingFollowsEachStep) {
  link_three_levels();
  // A building with doors side by side, doors beside the ends of walls and
  // doors moved along the walls.
  init_genrand(2938);
  script_draws({});
  std::vector<std::string> after_three_walls;
  keep_plan_at_draw(15, {{"Floor", '.'}, {"Metal Wall", '#'}, {"Metal Door (opened)", '+'}}, after_three_walls);
  build_metal_complex_level(level.map);

  // The inside, 37 x 21, on the rand's first (odd) value: a row drawn from
  // 20, the chance, 37 / 8 + 1 = 5 gaps drawn from 36. The part above it,
  // 37 x 19 on the second (even) value: a column drawn from 36, the chance,
  // 19 / 8 + 1 = 3 gaps drawn from 18. The part left of that, 2 x 19, too
  // narrow for a column: a row drawn from 18, the chance, 1 gap from 1.
  EXPECT_EQ(bounds_drawn(0, 15),
            (std::vector<int32_t>{20, 100, 36, 36, 36, 36, 36, 36, 100, 18, 18, 18, 18, 100, 1}));
  const int32_t row = 2 + draws_made[0].value;
  const int32_t column = 2 + draws_made[7].value;
  const int32_t left_row = 2 + draws_made[12].value;
  EXPECT_EQ(std::vector<int32_t>({row, column, left_row}), std::vector<int32_t>({21, 4, 8}));
  std::vector<std::string> expected(map_height, std::string(map_width, '.'));
  expected[row] = "." + std::string(38, '#') + ".";
  for (size_t gap = 2; gap <= 6; ++gap) expected[row][2 + draws_made[gap].value] = '+';
  for (int32_t y = 1; y < row; ++y) expected[y][column] = '#';
  for (size_t gap = 9; gap <= 11; ++gap) expected[2 + draws_made[gap].value][column] = '+';
  expected[left_row].replace(1, column - 1, std::string(column - 1, '#'));
  expected[left_row][2 + draws_made[14].value] = '+';
  EXPECT_EQ(after_three_walls, expected);

  // Closing: one draw from 4 for each door left, between the last of the
  // thinning (from 5) and the stairs; a 0 closes it.
  const size_t stairs_from = last_run_of_bounds({37, 21});
  const int32_t doors = count_terrain("Metal Door (opened)") + count_terrain("Metal Door (closed)");
  ASSERT_GT(stairs_from, static_cast<size_t>(doors));
  int32_t closed = 0;
  for (size_t i = stairs_from - doors; i < stairs_from; ++i) {
    EXPECT_EQ(draws_made[i].bound, 4);
    closed += draws_made[i].value == 0;
  }
  EXPECT_EQ(draws_made[stairs_from - doors - 1].bound, 5);
  EXPECT_EQ(count_terrain("Metal Door (closed)"), closed);
  EXPECT_EQ(expect_stairs_drawn(stairs_from, 0, {{3, STAIRS_CELL::random_floor}}), draws_made.size());

  // Guards the whole level of this seed against any change.
  EXPECT_EQ(level_digest(), 0x14b08fdcbe50e2f2ull) << std::hex << level_digest();
}

TEST_F(BuildingAndCavesTest, TheCavesOfOneRunFollowEachStep) {
  // Each cave scatters 624 walls by the rand, a column, then a row, each
  // value v scaled as v * 2^-31 * 40 and v * 2^-31 * 24; then the block of
  // columns 20 ... 39, rows 15 ... 23 is cleared. The rand goes on from one
  // cave to the next.
  using GRID = std::array<std::array<bool, map_height>, map_width>;
  std::vector<GRID> walled(3, GRID{});
  reset_platform_rand();
  for (GRID& cave : walled) {
    for (int32_t n = 0; n < 624; ++n) {
      const auto x = static_cast<int32_t>(int64_t{platform_rand()} * 40 / (int64_t{1} << 31));
      const auto y = static_cast<int32_t>(int64_t{platform_rand()} * 24 / (int64_t{1} << 31));
      cave[x][y] = !(x >= 20 && y >= 15);
    }
  }
  reset_platform_rand();
  std::vector<uint64_t> digests;
  for (const GRID& cave : walled) {
    SCOPED_TRACE(testing::Message() << "cave " << digests.size());
    fresh_level("x01");
    link_three_levels();
    init_genrand(1);
    script_draws({});
    build_cave_level(level.map);
    // A floor with more than 4 blocking neighbours fills, a wall with fewer
    // than 4 opens; the border is wall.
    expect_smoothed([&](int32_t x, int32_t y) { return cave[x][y]; },
                    [](bool wall, int32_t n, int32_t x, int32_t y) {
                      return on_border(x, y) || (wall ? n >= 4 : n > 4);
                    });
    // The game's generator draws only for the stairs.
    EXPECT_EQ(expect_stairs_drawn(0, 0, {{3, STAIRS_CELL::random_floor}}), draws_made.size());
    digests.push_back(level_digest());
  }
  // Guards the three levels against any change.
  EXPECT_EQ(digests, (std::vector<uint64_t>{0x041a5396167d119bull, 0x623f54c18570756aull, 0x8d3ca412aa2dbfefull}));
}

TEST_F(BuildingAndCavesTest, OneSeedsTunnelsFollowEachStep) {
  link_three_levels();
  init_genrand(1);
  script_draws({});
  std::vector<std::string> early;
  keep_plan_at_draw(20, {{"Floor", '.'}, {"Stone Wall", '#'}}, early);
  build_tunnel_cave_level(level.map, false);

  // The first digger heads east (1) from (20, 12). Each turn draws from 100
  // whether it turns or steps, then from 100 whether it starts another; a
  // new one draws its heading from 4. It digs (20, 12), steps (99), no
  // child (72); digs (21, 12), steps (93) to (22, 12), a child (0) heading
  // north (0); digs (22, 12), steps (30) to (23, 12); the child turns left
  // (14) to the west; the first turns left (9) to the north, the child
  // right (18) to the north again; both step north (34, 39); the first
  // digs (23, 11) and steps (53), the child digs (22, 11).
  EXPECT_EQ(bounds_drawn(0, 21), (std::vector<int32_t>{4, 100, 100, 100, 100, 4, 100, 100, 100, 100, 100, 100,
                                                      100, 100, 100, 100, 100, 100, 100, 100, 100}));
  std::vector<std::string> expected(map_height, std::string(map_width, '#'));
  expected[12].replace(20, 4, "....");
  expected[11].replace(22, 2, "..");
  EXPECT_EQ(early, expected);
  const size_t stairs_from = last_run_of_bounds({37, 21});
  EXPECT_EQ(expect_stairs_drawn(stairs_from, 0, {{3, STAIRS_CELL::random_floor}}), draws_made.size());
  // Guards the whole level of this seed against any change.
  EXPECT_EQ(level_digest(), 0x5b638b0737482d64ull) << std::hex << level_digest();

  // The same tunnels smoothed: a wall with fewer than 4 blocking
  // neighbours opens, nothing else changes.
  std::array<std::array<bool, map_height>, map_width> walled{};
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) walled[x][y] = is(x, y, "Stone Wall");
  }
  fresh_level("x01");
  link_three_levels();
  init_genrand(1);
  reset_platform_rand();
  script_draws({});
  build_tunnel_cave_level(level.map, true);
  expect_smoothed([&](int32_t x, int32_t y) { return walled[x][y]; },
                  [](bool wall, int32_t n, int32_t, int32_t) { return wall && n >= 4; });
  EXPECT_EQ(level_digest(), 0x7db0c56f5559c76eull) << std::hex << level_digest();
}

}  // namespace
