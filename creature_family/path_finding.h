// The way towards a goal: a straight line when it is clear, otherwise a
// cost-weighted flood from the goal that prefers safe cells and may count
// closed doors as passable. A search reads only the cells it reaches, and
// asks the walker about danger only where its class can see any.
#pragma once

#include <array>
#include <cstdint>

#include "world/map.h"

class WROGI;

inline constexpr int32_t path_map_size = map_width * map_height;

// One value per cell, indexed by x + map_width * y.
using PATH_MAP = std::array<int32_t, path_map_size>;

// In a distance map: a cell that cannot be entered.
inline constexpr int32_t path_blocked = -1;
// In a distance map: a cell the flood has not reached (yet).
inline constexpr int32_t path_unreached = 10000;

// What one search found besides the facing: whether the straight line was
// blocked so that the flood ran, whether it reached the walker, and then
// the distance to the goal of the cells the step was chosen among.
struct STEP_SEARCH {
  bool flooded = false;
  bool reached = false;
  int32_t ahead[8] = {};  // the cell ahead for directions 0 to 7
  int32_t straight = 0;   // the straight line's first step
};

// Sets the creature's direction for its next step towards (x, y); false when
// there is no goal (a coordinate is -1, or the goal lies off the map) or no
// way, leaving the direction as it was. Standing on the goal faces 0.
bool choose_step_towards(WROGI& creature, int32_t x, int32_t y, bool doors_allowed,
                         STEP_SEARCH* search = nullptr);

// Floods `distance` from the goal (gx, gy) towards the creature at (cx, cy):
// afterwards a cell holds the cheapest total cost of `cost` from it to the
// goal. Cells at path_blocked are never entered. True once a cell next to
// the creature (diagonals included) has been reached; with stop_early the
// flood ends there. A goal off the map reaches nothing and writes nothing.
bool flood_distance_map(PATH_MAP& distance, const PATH_MAP& cost, int32_t cx, int32_t cy,
                        int32_t gx, int32_t gy, bool stop_early);

// The map's value at (x, y); path_blocked off the map.
int32_t distance_map_at(const PATH_MAP& map, int32_t x, int32_t y);
