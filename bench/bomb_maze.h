// A bomb-maze-shaped map for the benchmarks: a border two cells wide, wall
// pillars where both coordinates are odd, weak walls scattered over the
// floor from a fixed seed (as the maze generator lays them), and the given
// cells kept open.
#pragma once

#include <cstdint>
#include <initializer_list>

#include "core/geometry.h"
#include "core/random.h"
#include "world/map.h"

inline CELL bench_terrain(const char* name, char glyph, bool blocks) {
  CELL cell;
  cell.terrain = name;
  cell.glyph = glyph;
  cell.blocks_sight = cell.base_blocks_sight = blocks;
  cell.blocks_move = cell.base_blocks_move = blocks;
  return cell;
}

inline void lay_bomb_maze(MAP& map, uint32_t seed, std::initializer_list<POINT> open) {
  const CELL floor = bench_terrain("Floor", '.', false);
  const CELL wall = bench_terrain("Wall", '#', true);
  const CELL weak = bench_terrain("Weak Wall", '%', true);
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      const bool border = x < 2 || y < 2 || x >= map_width - 2 || y >= map_height - 2;
      const bool pillar = x % 2 == 1 && y % 2 == 1;
      map.cells[x][y] = border || pillar ? wall : floor;
    }
  }
  init_genrand(seed);
  for (int tries = 0; tries < 320; ++tries) {
    const int32_t x = random_below(38);
    const int32_t y = random_below(22);
    if (map.cells[x][y].terrain == "Floor") map.cells[x][y] = weak;
  }
  for (POINT cell : open) map.cells[cell.x][cell.y] = floor;
}
