// The level view, the left 40 x 24 part of the screen: the map with the
// items, gases and creatures drawn over it layer by layer, plus the short
// map animations other code calls (the aiming line, the stun flash, the
// rings of an explosion, a framed box). They belong to the engine services
// beside the message buffer and keep no state of their own.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>

#include "world/map.h"

inline constexpr int32_t map_cells = map_width * map_height;
// One signed number per map cell, row by row: entry y * 40 + x.
using MAP_GRID = std::array<int32_t, map_cells>;
using MAP_GRID_VIEW = std::span<const int32_t, map_cells>;

// The entry of the cell (x, y), which must lie on the map.
inline int32_t& grid_at(MAP_GRID& grid, int32_t x, int32_t y) {
  return grid[static_cast<size_t>(y) * map_width + static_cast<size_t>(x)];
}
inline int32_t grid_at(MAP_GRID_VIEW grid, int32_t x, int32_t y) {
  return grid[static_cast<size_t>(y) * map_width + static_cast<size_t>(x)];
}

// A creature flag on the cell itself or one of its eight neighbours; cells
// off the map have none.
inline bool has_monster_around(const MAP& map, int32_t x, int32_t y) {
  static constexpr int32_t offsets[9][2] = {{0, 0},  {0, -1}, {0, 1},  {-1, 0}, {1, 0},
                                            {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  for (const auto& d : offsets) {
    if (map.has_monster(x + d[0], y + d[1])) return true;
  }
  return false;
}

// Status rows blanked, then the map, items, gases and creatures; no refresh.
void draw_level_view();
void redraw_level_view();           // then a plain refresh
void redraw_level_view_animated();  // then the blue transition
void clear_screen();
// Blanks the side panel's status rows 1, 3 and 5 from column 40.
void clear_status_rows();

// The layers, each over the one before.
void draw_items();
void draw_gases();
void draw_monsters();

// Fills columns x1 to x2 and rows y1 to y2 in the colour: '.' on the
// border, blanks inside.
void draw_box(int colour, int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// The target cursor's line of fire, the target itself as '+'.
void draw_aim_line(int32_t x1, int32_t y1, int32_t x2, int32_t y2);
// Prints the visible cells whose entry is above 0 again in white, then
// holds the picture for 100 ms when any was printed.
void flash_area(MAP_GRID_VIEW grid);
// Rings of '*' for the strengths n - 1 down to 1, one frame each.
void animate_blast_rings(MAP_GRID_VIEW grid, int32_t n);

// Gives the message history the level view it redraws on leaving.
void register_level_view();
