/*
 * Carries out the shared steps of level building on a map the caller passes in: recursive
 * division, block search, door placing and stairs. Random positions come from random_below, but
 * the direction of a division comes from platform_rand, whose sequence is the same in every run.
 * Door placing and the search for off-map stairs both start from _label_areas, which numbers the
 * connected open areas; they differ in whether a door counts as open. Searches that could run for
 * ever first make sure that a fitting cell or block exists. Only place_linked_stairs reads the
 * global level.
 */
#include "special_levels/toolkit.h"

#include <algorithm>
#include <array>
#include <list>
#include <vector>

#include "core/check.h"
#include "core/random.h"
#include "data_defs/definitions.h"
#include "special_levels/platform_rand.h"
#include "world/level.h"
#include "world/map.h"

namespace {

// A wall or gap of a division needs more than this many cells of room.
constexpr int32_t smallest_divided_area = 5;
// Compared with x2 - x1 or y2 - y1, so a side of 6 cells counts as 5 and is not split. divide_area
// also uses it as a ratio between the two sides.
constexpr int32_t smallest_divided_side = 5;

constexpr int32_t find_area_tries = 1000;

constexpr int32_t fewest_connected_areas = 5;
constexpr int32_t most_connected_areas = 29;
constexpr int32_t connection_rounds = 1001;

constexpr int32_t stairs_block_size = 3;

bool _in_grid(int32_t x, int32_t y) { return x >= 0 && x < map_width && y >= 0 && y < map_height; }

// ---- division ----

void _draw_wall_with_gaps(MAP& map, bool vertical, int32_t at, int32_t from, int32_t to,
                          const CELL& wall, const CELL& gap) {
  for (int32_t i = from; i <= to; ++i) {
    if (vertical) {
      put_terrain(map, at, i, wall);
    } else {
      put_terrain(map, i, at, wall);
    }
  }
  const int32_t length = to - from;
  // One gap, plus one for every full 8 steps of length: a wall from 1 to 17 has length 16 and
  // draws 3 gaps among cells 2 to 16. Draws may fall on the same cell, so 3 is the most, not a
  // promise. For length 1 random_below(0) gives 0 and the gap falls on the last cell.
  const int32_t gaps = length / 8 + 1;
  for (int32_t n = 0; n < gaps; ++n) {
    const int32_t i = from + 1 + random_below(length - 1);
    if (vertical) {
      put_terrain(map, at, i, gap);
    } else {
      put_terrain(map, i, at, gap);
    }
  }
}

// ---- finding a block ----

bool _block_is(const MAP& map, const CELL& terrain, int32_t x, int32_t y, int32_t w, int32_t h) {
  // Both bounds are inclusive, so w = 3 checks 4 columns.
  for (int32_t j = 0; j <= h; ++j) {
    for (int32_t i = 0; i <= w; ++i) {
      if (!_in_grid(x + i, y + j)) continue;
      if (map.cells[x + i][y + j] != terrain) return false;
    }
  }
  return true;
}

// The number of grid steps find_area draws from (random_below gives 0 for
// less than 1).
int32_t _block_positions(int32_t room, int32_t step) {
  const int32_t positions = room / step;
  return positions < 1 ? 1 : positions;
}

// Whether any corner find_area can draw holds the block: it searches for
// ever only when none does.
bool _any_block(const MAP& map, const CELL& terrain, int32_t w, int32_t h, int32_t step) {
  // These ranges must stay the same as the draws in find_area. If this scan covered corners
  // find_area cannot draw, _floor_block_cell could loop for ever on a block it never hits.
  for (int32_t kx = 0; kx < _block_positions(37 - w, step); ++kx) {
    for (int32_t ky = 0; ky < _block_positions(21 - h, step); ++ky) {
      if (_block_is(map, terrain, 2 + step * kx, 2 + step * ky, w, h)) return true;
    }
  }
  return false;
}

// ---- areas ----

constexpr int32_t wall_label = -1;
constexpr int32_t door_label = -2;  // a placed door: neither a wall nor an area

using AREA_LABELS = std::array<std::array<int32_t, map_height>, map_width>;

// Groups the open cells into areas by steps north, east, south and west,
// numbered in the order their first cell comes up row by row; the others
// get wall_label. Gives the number of areas.
template <typename Open>
int32_t _label_areas(Open&& open_at, AREA_LABELS& labels) {
  for (auto& column : labels) column.fill(wall_label);
  // open_at is asked once per cell, before any label is given, so the fill works on a fixed
  // picture of the map.
  std::array<std::array<bool, map_height>, map_width> open{};
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) open[x][y] = open_at(x, y);
  }
  int32_t areas = 0;
  std::vector<std::pair<int32_t, int32_t>> pending;
  for (int32_t y = 0; y < map_height; ++y) {
    for (int32_t x = 0; x < map_width; ++x) {
      if (!open[x][y] || labels[x][y] != wall_label) continue;
      labels[x][y] = areas;
      pending.assign(1, {x, y});
      // Fills one area from its first cell with an explicit stack, not recursion. A cell is
      // labelled when it is pushed, so it never enters the stack twice.
      while (!pending.empty()) {
        const auto [cx, cy] = pending.back();
        pending.pop_back();
        for (const auto& [nx, ny] : {std::pair{cx - 1, cy}, std::pair{cx + 1, cy},
                                    std::pair{cx, cy - 1}, std::pair{cx, cy + 1}}) {
          // The grid test has to come first, since the two that follow index the arrays with nx
          // and ny.
          if (!_in_grid(nx, ny) || !open[nx][ny] || labels[nx][ny] != wall_label) continue;
          labels[nx][ny] = areas;
          pending.emplace_back(nx, ny);
        }
      }
      ++areas;
    }
  }
  return areas;
}

// ---- doors between rooms ----

class DOOR_PLANNER {
 public:
  // Areas are labelled once, from the map as it stands here, and are not merged when doors are
  // placed; counts_ alone records which of them are linked. Whatever blocks movement counts as
  // wall, an already closed door included if it blocks.
  DOOR_PLANNER(MAP& map, const CELL& door) : map_(map), door_(door) {
    areas_ = _label_areas([&](int32_t x, int32_t y) { return !map.blocks_move(x, y); }, labels_);
  }

  int32_t areas() const { return areas_; }

  // Sizes the table that count() indexes, so it has to run before walk() and all_connected().
  // Entry (a, b) sits at a * areas_ + b: with 7 areas, pair (2, 5) is entry 19.
  void start_counting() { counts_.assign(static_cast<size_t>(areas_ * areas_), 0); }

  // One walk down a random column.
  void walk() {
    int32_t x = 1 + random_below(38);
    int32_t y = 1 + random_below(22);
    // x is drawn from 1 to 38, so about one walk in 38 ends here without looking at a cell; it
    // still uses up a round.
    if (x >= 38) return;
    // A jump draws a new column and row in the middle of the loop, so one walk can pass through
    // several columns and place several doors. It ends once y goes past 21.
    for (; y <= 21; ++y) {
      if (label(x, y) != wall_label) continue;
      if (_try_door(x, y, label(x + 1, y), label(x - 1, y))) _jump(x, y);
      if (_try_door(x, y, label(x, y - 1), label(x, y + 1))) _jump(x, y);
    }
  }

  // One pass of closure over the doors' links; true when it says every area
  // reaches every other.
  bool all_connected() const {
    // Works on a copy reduced to linked or not, so the door counts stay as they are.
    const auto n = static_cast<size_t>(areas_);
    std::vector<uint8_t> c(n * n);
    for (size_t i = 0; i < n * n; ++i) c[i] = counts_[i] != 0;
    for (size_t i = 0; i < n; ++i) {
      for (size_t j = 0; j < n; ++j) {
        if (c[i * n + j] == 0 || i == j) continue;
        for (size_t k = 0; k < n; ++k) {
          // A link i to j and a link j to k give i to k, and k to i since links go both ways. With
          // k equal to i this also sets the diagonal, which the final check needs: an area without
          // a door keeps a 0 there and makes the answer false.
          if (c[j * n + k] != 0) c[i * n + k] = c[k * n + i] = 1;
        }
      }
    }
    for (uint8_t linked : c) {
      if (linked == 0) return false;
    }
    return true;
  }

 private:
  int32_t label(int32_t x, int32_t y) const { return _in_grid(x, y) ? labels_[x][y] : wall_label; }

  int32_t& count(int32_t a, int32_t b) { return counts_[static_cast<size_t>(a * areas_ + b)]; }

  // A wall cell between two areas: their first door always, a second one time
  // in ten, never a third. True when the pair qualified, door or not.
  bool _try_door(int32_t x, int32_t y, int32_t a, int32_t b) {
    // The sign tests turn away walls and placed doors alike, and must come before count(), which
    // would index out of range with a negative label.
    if (a < 0 || b < 0 || a == b || count(a, b) > 1) return false;
    const int32_t r = random_below(10);
    if (r == 0 || count(a, b) == 0) {
      put_terrain(map_, x, y, door_);
      // With its own label the cell is passed over by later walks, and a wall cell beside it does
      // not take it for an area. Both directions are counted below, so the order of a and b does
      // not matter.
      labels_[x][y] = door_label;
      ++count(a, b);
      ++count(b, a);
    }
    return true;
  }

  // Writes to the loop variables of walk(), whose ++y then moves on, so the column scan resumes
  // one row below the cell drawn.
  static void _jump(int32_t& x, int32_t& y) {
    x = 1 + random_below(38);
    y = 1 + random_below(22);
  }

  MAP& map_;
  const CELL& door_;
  AREA_LABELS labels_{};
  int32_t areas_ = 0;
  std::vector<int32_t> counts_;
};

// ---- stairs ----

// Draws x := x0 + random_below(w), y := y0 + random_below(h) until the cell is
// floor; false without a draw when no cell of the range is, since each stairs
// record takes a floor cell and the data decide how many there are.
bool _random_floor_in(const MAP& map, const CELL& floor, int32_t x0, int32_t w, int32_t y0,
                      int32_t h, int32_t& x, int32_t& y) {
  // Cells are indexed directly, without clipping, so the range must lie inside the map, as those
  // of both callers do.
  bool any = false;
  for (int32_t cx = x0; cx < x0 + w && !any; ++cx) {
    for (int32_t cy = y0; cy < y0 + h && !any; ++cy) any = map.cells[cx][cy] == floor;
  }
  if (!any) return false;
  do {
    x = x0 + random_below(w);
    y = y0 + random_below(h);
  } while (map.cells[x][y] != floor);
  return true;
}

bool _floor_block_cell(const MAP& map, const CELL& floor, int32_t& x, int32_t& y) {
  bool block_exists = false;
  for (;;) {
    // A hit gives the block's corner; stepping one cell in leaves floor on all eight sides of the
    // stairs. A block from (2, 2) to (5, 5) puts them at (3, 3).
    if (find_area(map, floor, x, y, stairs_block_size, stairs_block_size, 1)) {
      ++x;
      ++y;
      return true;
    }
    if (block_exists) continue;
    // Without any block the search would never end: any floor cell will do.
    if (!_any_block(map, floor, stairs_block_size, stairs_block_size, 1)) {
      return random_floor_cell(map, floor, x, y);
    }
    // The map does not change during the search, so one full scan is enough: from here on the loop
    // just keeps drawing until it hits the block.
    block_exists = true;
  }
}

bool _stairs_cell(const MAP& map, const CELL& floor, STAIRS_CELL rule, int32_t& x, int32_t& y) {
  switch (rule) {
    case STAIRS_CELL::random_floor:
      return random_floor_cell(map, floor, x, y);
    case STAIRS_CELL::random_floor_whole_map:
      return _random_floor_in(map, floor, 0, map_width, 0, map_height, x, y);
    case STAIRS_CELL::floor_block:
      return _floor_block_cell(map, floor, x, y);
  }
  return false;
}

}  // namespace

void put_terrain(MAP& map, int32_t x, int32_t y, const CELL& terrain) {
  if (map.is_inside(x, y)) map.cells[x][y] = terrain;
}

bool is_terrain(const MAP& map, int32_t x, int32_t y, const CELL& terrain) {
  return map.is_inside(x, y) && map.cells[x][y] == terrain;
}

void fill_map(MAP& map, const CELL& terrain) {
  for (auto& column : map.cells) {
    for (CELL& cell : column) cell = terrain;
  }
}

void divide_area(MAP& map, int32_t x1, int32_t y1, int32_t x2, int32_t y2, const CELL& wall,
                 const CELL& gap) {
  const int32_t w = x2 - x1;
  const int32_t h = y2 - y1;
  // Also ends the recursion on strips one cell wide, where one difference is 0.
  if (w * h <= smallest_divided_area) return;
  // Drawn for every rectangle that gets this far, even where its shape alone decides, so moving or
  // skipping this call would shift the directions of all later divisions.
  const bool even = platform_rand() % 2 == 0;
  // Vertical needs w above 5, and then either a very wide shape or an even draw. With w = 10 and h
  // = 2, 10 > 10 fails, so an even draw splits it; an odd one falls through to the horizontal
  // case, where h is too small, and it stays whole.
  const bool vertical =
      w > smallest_divided_side && (w > smallest_divided_side * h || (smallest_divided_side * w >= h && even));
  if (vertical) {
    // Lies between x1 + 1 and x2 - 1, so both sides keep at least one column and neither recursive
    // call gets reversed bounds.
    const int32_t x = x1 + 1 + random_below(w - 1);
    // Low rooms are sometimes left undivided.
    const bool skipped = chance(20, 100) && h <= 12;
    // Skipping leaves out the wall alone: both sides are still divided further, and the column at
    // x keeps its terrain.
    if (!skipped) _draw_wall_with_gaps(map, true, x, y1, y2, wall, gap);
    divide_area(map, x1, y1, x - 1, y2, wall, gap);
    divide_area(map, x + 1, y1, x2, y2, wall, gap);
    return;
  }
  if (h <= smallest_divided_side) return;
  const int32_t y = y1 + 1 + random_below(h - 1);
  const bool skipped = chance(20, 100) && w <= 30;
  if (!skipped) _draw_wall_with_gaps(map, false, y, x1, x2, wall, gap);
  divide_area(map, x1, y1, x2, y - 1, wall, gap);
  divide_area(map, x1, y + 1, x2, y2, wall, gap);
}

bool find_area(const MAP& map, const CELL& terrain, int32_t& x, int32_t& y, int32_t w, int32_t h,
               int32_t step) {
  // A step of 0 would divide by zero below.
  ENGINE_CHECK(step >= 1, "step>=1");
  for (int32_t attempt = 0; attempt < find_area_tries; ++attempt) {
    // For w = 3 and step 4, (37 - 3) / 4 = 8 positions give corners in columns 2, 6, ... 30. A
    // block too large for the range leaves no position, random_below gives 0, and the corner stays
    // at 2.
    x = 2 + step * random_below((37 - w) / step);
    y = 2 + step * random_below((21 - h) / step);
    if (_block_is(map, terrain, x, y, w, h)) return true;
  }
  return false;
}

bool connect_rooms_with_doors(MAP& map) {
  find_terrain_definition("SpaceShip Wall");
  const CELL& door = find_terrain_definition("Drawing Door (closed)");
  // Takes its picture of the rooms here, so the walls must be finished before this function is
  // called.
  DOOR_PLANNER planner(map, door);
  if (planner.areas() < fewest_connected_areas || planner.areas() > most_connected_areas) {
    return false;
  }
  planner.start_counting();
  for (int32_t round = 0; round < connection_rounds; ++round) {
    planner.walk();
    if (planner.all_connected()) return true;
  }
  return false;
}

SCHODY* add_stairs_record(MAP& map, int32_t x, int32_t y, const CELL& stairs_terrain,
                          const std::string& target, const std::string& description,
                          uint8_t leads_down, int32_t link) {
  auto* record = new SCHODY;
  // The map's list keeps this same pointer, so a caller may fill in the record it gets back but
  // must not delete it. Coordinates outside the map are stored as given, while no cell is changed.
  map.stairs.push_back(record);
  put_terrain(map, x, y, stairs_terrain);
  record->target_level = target;
  record->description = description;
  record->x = x;
  record->y = y;
  map.set_stairs_flag(x, y);
  record->leads_down = leads_down;
  record->link = link;
  return record;
}

void place_linked_stairs(MAP& map, STAIRS_DIRECTION direction, const std::string& prefix,
                         STAIRS_CELL rule, bool skip_start) {
  const bool down = direction == STAIRS_DIRECTION::down;
  const CELL& stairs = find_terrain_definition(down ? "Stairs (down)" : "Stairs (up)");
  const CELL& floor = find_terrain_definition("Floor");
  const std::list<std::string>& targets = (down ? level.exits : level.entrances)[level.id];
  for (const std::string& target : targets) {
    if (skip_start && target == "START") continue;
    int32_t x = -1;
    int32_t y = -1;
    // Gives up on the remaining targets too, since they would search the same map by the same
    // rule. Each record placed turns a floor cell into stairs, so two targets never share a cell,
    // and floor can run out partway through the list.
    if (!_stairs_cell(map, floor, rule, x, y)) return;
    add_stairs_record(map, x, y, stairs, target, prefix + level.level_records[target].name,
                      down ? 1 : 0, 1);
  }
}

bool random_floor_cell(const MAP& map, const CELL& floor, int32_t& x, int32_t& y) {
  return _random_floor_in(map, floor, 1, 37, 1, 21, x, y);
}

bool off_map_stairs_cell(const MAP& map, const CELL& floor, int32_t& x, int32_t& y) {
  AREA_LABELS labels{};
  // Doors count as open here whether or not they block, because the question is what can be
  // reached, not which rooms are separate.
  const int32_t areas = _label_areas(
      [&](int32_t cx, int32_t cy) { return !map.blocks_move(cx, cy) || map.cells[cx][cy].door != no_door; },
      labels);
  std::vector<bool> reached(static_cast<size_t>(areas), false);
  bool stairs_on_map = false;
  for (const SCHODY* record : map.stairs) {
    // Records off the map or on a closed cell have no area to mark; if no record has one, the
    // largest area is used instead.
    if (!map.is_inside(record->x, record->y) || labels[record->x][record->y] < 0) continue;
    reached[static_cast<size_t>(labels[record->x][record->y])] = true;
    stairs_on_map = true;
  }
  if (!stairs_on_map) {
    std::vector<int32_t> sizes(static_cast<size_t>(areas), 0);
    for (const auto& column : labels) {
      for (int32_t label : column) {
        if (label >= 0) ++sizes[static_cast<size_t>(label)];
      }
    }
    // Size counts all open cells, not just floor. Among equals the first wins, the area met
    // earlier row by row; with no areas at all the result is end(), which must not be turned into
    // an index.
    const auto largest = std::max_element(sizes.begin(), sizes.end());
    if (largest != sizes.end()) reached[static_cast<size_t>(largest - sizes.begin())] = true;
  }
  bool found = false;
  int64_t best_distance = 0;
  int32_t best_x = 0;
  int32_t best_y = 0;
  for (int32_t cx = 0; cx < map_width; ++cx) {
    for (int32_t cy = 0; cy < map_height; ++cy) {
      const int32_t label = labels[cx][cy];
      if (label < 0 || !reached[static_cast<size_t>(label)] || map.cells[cx][cy] != floor) continue;
      const int64_t dx = int64_t{cx} - x;
      const int64_t dy = int64_t{cy} - y;
      // Squared distances order cells as real ones do, and >= lets the first cell met win a tie.
      // For a target of (42, 5), cells (38, 2), (39, 1) and (39, 9) all give 25, and (38, 2) is
      // kept because columns are scanned from the left.
      if (found && dx * dx + dy * dy >= best_distance) continue;
      found = true;
      best_distance = dx * dx + dy * dy;
      best_x = cx;
      best_y = cy;
    }
  }
  // x and y hold the target during the whole scan and are overwritten only after this check.
  if (!found) return false;
  x = best_x;
  y = best_y;
  return true;
}
