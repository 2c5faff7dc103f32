// The path finder of the AI creatures.
#include "creature_family/path_finding.h"

#include <algorithm>
#include <array>
#include <functional>
#include <vector>

#include "core/geometry.h"
#include "creature_family/creature_record.h"
#include "creature_family/movement.h"
#include "world/level.h"

namespace {

// The straight line's buffer: no goal on the map is farther.
constexpr int32_t line_points = 100;

// A closed door costs a step more than open ground.
constexpr int32_t open_ground_cost = 1;
constexpr int32_t closed_door_cost = 2;

int32_t _index(int32_t x, int32_t y) { return x + map_width * y; }

// Which sides of each cell lie on the map, so that the flood needs no
// coordinates: east, west, south, north.
constexpr uint8_t side_east = 1;
constexpr uint8_t side_west = 2;
constexpr uint8_t side_south = 4;
constexpr uint8_t side_north = 8;
constexpr uint8_t all_sides = side_east | side_west | side_south | side_north;
constexpr std::array<uint8_t, path_map_size> sides_on_map = [] {
  std::array<uint8_t, path_map_size> sides{};
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      uint8_t& at = sides[x + map_width * y];
      if (x + 1 < map_width) at |= side_east;
      if (x > 0) at |= side_west;
      if (y + 1 < map_height) at |= side_south;
      if (y > 0) at |= side_north;
    }
  }
  return sides;
}();

// The flood's sides in the order it takes them: east, west, south, north.
struct NEIGHBOUR {
  uint8_t bit;
  int32_t offset;
};
constexpr NEIGHBOUR flood_sides[] = {
    {side_east, 1}, {side_west, -1}, {side_south, map_width}, {side_north, -map_width}};

bool _inside(int32_t x, int32_t y) { return level.map.is_inside(x, y); }

// Kept between calls, so that finding a way allocates nothing once warm.
std::vector<POINT>& _line_buffer() {
  static std::vector<POINT> points;
  return points;
}

// Map indexes waiting in the flood, kept between calls. A cell comes back
// each time its distance falls (costs differ once danger counts), so the
// queue grows instead of wrapping.
std::vector<int32_t>& _flood_queue() {
  static std::vector<int32_t> queue(4 * path_map_size);
  return queue;
}

// Clear when every point between the walker and the goal is free and safe.
bool _line_is_clear(WROGI& creature, const std::vector<POINT>& line, int32_t count) {
  for (int32_t i = 1; i <= count - 2; ++i) {
    const POINT p = line[i];
    if (!level.is_cell_free(p.x, p.y) || creature.cell_danger(p.x, p.y) > 0) return false;
  }
  return true;
}

// Prices every cell for this creature and marks what it cannot enter.
// Returns whether the flood may stop early: only while no cell is dangerous.
bool _build_path_maps(WROGI& creature, bool doors_allowed, PATH_MAP& cost, PATH_MAP& distance) {
  const MAP& map = level.map;
  bool stop_early = true;
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      // Cells are large: reading one overlaps with the question to the
      // creature, which every cell needs.
      const int32_t danger = creature.cell_danger(x, y);
      const CELL& cell = map.cells[x][y];
      const int32_t at = _index(x, y);
      // Walls and floor lie in no pattern a branch could guess, so the
      // tests combine as integers (blocks_move of the map, inside it).
      const int32_t door_passable = doors_allowed & (cell.door == door_closed);
      const int32_t blocks_move = cell.blocks_move | (cell.bomb_danger > 0);
      const int32_t blocked = cell.has_monster | (blocks_move & (door_passable ^ 1));
      const int32_t all_bits = -blocked;  // 0 or every bit
      distance[at] = (path_blocked & all_bits) | (path_unreached & ~all_bits);
      int64_t price = open_ground_cost + door_passable * (closed_door_cost - open_ground_cost);
      if (danger > 0) {
        price += danger;
        stop_early = false;
      }
      cost[at] = saturate_int32(price);
    }
  }
  return stop_early;
}

// The full flood, once a dangerous cell makes costs differ: every cell ends
// at its cheapest cost from the goal whatever order the cells are taken in,
// so the cheapest cell waiting is taken first and none is taken twice (the
// first-in first-out flood takes cells again each time their cost falls).
// Returns whether a cell next to the creature was reached.
bool _flood_cheapest_first(int32_t* const dist, const int32_t* const price, int32_t goal,
                           const std::array<bool, path_map_size>& beside) {
  // Cost in the high half, cell in the low half: the smallest is the cheapest.
  static std::vector<uint64_t> waiting;
  const auto entry = [](int64_t cost, int32_t cell) {
    return (static_cast<uint64_t>(cost) << 32) | static_cast<uint32_t>(cell);
  };
  const auto later = std::greater<uint64_t>();
  waiting.clear();
  dist[goal] = 0;
  waiting.push_back(entry(0, goal));
  bool found = false;
  while (!waiting.empty()) {
    std::pop_heap(waiting.begin(), waiting.end(), later);
    const uint64_t top = waiting.back();
    waiting.pop_back();
    const auto here = static_cast<int32_t>(top & 0xffffffffu);
    const auto so_far = static_cast<int64_t>(top >> 32);
    if (so_far != dist[here]) continue;  // a cheaper way came after it
    // One loop, not four calls of a lambda: at -O2 that lambda, heap push
    // and all, stayed out of line, a call for every side of every cell.
    const uint8_t sides = sides_on_map[here];
    for (const NEIGHBOUR& side : flood_sides) {
      if ((sides & side.bit) == 0) continue;
      const int32_t next = here + side.offset;
      const int64_t through = so_far + price[next];
      if (through >= dist[next]) continue;
      dist[next] = static_cast<int32_t>(through);
      waiting.push_back(entry(through, next));
      std::push_heap(waiting.begin(), waiting.end(), later);
    }
    found |= beside[here];
  }
  return found;
}

}  // namespace

int32_t distance_map_at(const PATH_MAP& map, int32_t x, int32_t y) {
  return _inside(x, y) ? map[_index(x, y)] : path_blocked;
}

bool flood_distance_map(PATH_MAP& distance, const PATH_MAP& cost, int32_t cx, int32_t cy,
                        int32_t gx, int32_t gy, bool stop_early) {
  // The goal is written first: off the map there is nothing to flood.
  if (!_inside(gx, gy)) return false;
  // The cells next to the creature, diagonals included, itself too.
  std::array<bool, path_map_size> beside{};
  for (int64_t x = int64_t{cx} - 1; x <= int64_t{cx} + 1; ++x) {
    for (int64_t y = int64_t{cy} - 1; y <= int64_t{cy} + 1; ++y) {
      if (x >= 0 && x < map_width && y >= 0 && y < map_height) beside[x + map_width * y] = true;
    }
  }
  if (!stop_early) return _flood_cheapest_first(distance.data(), cost.data(), _index(gx, gy), beside);
  std::vector<int32_t>& queue = _flood_queue();
  int32_t* slots = queue.data();
  size_t capacity = queue.size();
  int32_t* const dist = distance.data();
  const int32_t* const price = cost.data();
  dist[_index(gx, gy)] = 0;
  slots[0] = _index(gx, gy);
  size_t tail = 1;

  bool found = false;
  for (size_t head = 0; head < tail; ++head) {
    // Room for the four cells this one may append.
    if (capacity < tail + 4) {
      queue.resize(2 * capacity);
      slots = queue.data();
      capacity = queue.size();
    }
    const int32_t here = slots[head];
    const int64_t so_far = dist[here];
    // A cheaper way rewrites the distance and appends the cell. Whether it
    // is cheaper cannot be guessed, so neither step branches on it. A
    // blocked cell (-1) is never entered: no cost makes a way below it.
    const auto relax = [&](int32_t next) {
      const int64_t through = so_far + price[next];
      const bool cheaper = through < dist[next];
      dist[next] = cheaper ? static_cast<int32_t>(through) : dist[next];
      slots[tail] = next;
      tail += cheaper;
    };
    // East, west, south, north.
    const uint8_t sides = sides_on_map[here];
    if (sides == all_sides) {
      relax(here + 1);
      relax(here - 1);
      relax(here + map_width);
      relax(here - map_width);
    } else {
      if (sides & side_east) relax(here + 1);
      if (sides & side_west) relax(here - 1);
      if (sides & side_south) relax(here + map_width);
      if (sides & side_north) relax(here - map_width);
    }
    found |= beside[here];
    if (found && stop_early) return true;
  }
  return found;
}

bool choose_step_towards(WROGI& creature, int32_t x, int32_t y, bool doors_allowed) {
  if (x == -1 || y == -1) return false;
  // Goals and positions come from saved records: off the map there is no
  // way, and nothing may index the maps there.
  if (!_inside(x, y) || !_inside(creature.x, creature.y)) return false;
  if (x == creature.x && y == creature.y) {
    creature.direction = facing::NONE;
    return true;
  }

  std::vector<POINT>& line = _line_buffer();
  const int32_t count =
      std::min(bresenham_line(creature.x, creature.y, x, y, line, line_points), line_points);
  const POINT straight_step = line[1];
  if (_line_is_clear(creature, line, count)) {
    face_towards(creature, straight_step.x, straight_step.y);
    return true;
  }

  PATH_MAP cost;
  PATH_MAP distance;
  const bool stop_early = _build_path_maps(creature, doors_allowed, cost, distance);
  if (!flood_distance_map(distance, cost, creature.x, creature.y, x, y, stop_early)) return false;

  // The cheapest neighbour; ties keep the earlier direction (north, east,
  // south, west). Directions without a cell ahead read as blocked.
  int32_t best = path_unreached;
  int32_t chosen = creature.direction;
  for (int32_t d = facing::NONE; d < facing::NORTH_WEST; ++d) {
    const POINT ahead = facing_cell(creature.x, creature.y, d);
    const int32_t at = distance_map_at(distance, ahead.x, ahead.y);
    if (at != path_blocked && at < best) {
      best = at;
      chosen = d;
    }
  }
  creature.direction = chosen;

  // The straight-line step wins whenever it is at least as cheap.
  const int32_t straight = distance_map_at(distance, straight_step.x, straight_step.y);
  if (straight > best || straight == path_blocked) return true;
  face_towards(creature, straight_step.x, straight_step.y);
  return true;
}
