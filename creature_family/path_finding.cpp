// The path finder of the AI creatures.
#include "creature_family/path_finding.h"

#include <algorithm>
#include <array>
#include <cstdlib>
#include <functional>
#include <vector>

#include "core/geometry.h"
#include "core/saturate.h"
#include "creature_family/creature_record.h"
#include "creature_family/movement.h"
#include "item_family/gas.h"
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

// Each map index's column and row, so that the flood never divides.
struct PLACE {
  uint8_t x;
  uint8_t y;
};
constexpr std::array<PLACE, path_map_size> places = [] {
  std::array<PLACE, path_map_size> table{};
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) table[x + map_width * y] = {static_cast<uint8_t>(x), static_cast<uint8_t>(y)};
  }
  return table;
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

// The cells next to the creature, diagonals included, and its own: once
// the flood takes one of them it has found the way.
struct BESIDE {
  int64_t x;
  int64_t y;
  bool operator()(int32_t at) const { return std::abs(places[at].x - x) <= 1 && std::abs(places[at].y - y) <= 1; }
};

// One cell as a search sees it: its distance from the goal so far and the
// price of entering it.
struct SEARCH_CELL {
  uint32_t search = 0;  // the search that read it; any other reads it anew
  int32_t distance = 0;
  int32_t price = 0;
};

// The distance and price maps of one search. A search of the way reads a
// cell of the level's map only when it first touches it, so that its cost
// follows the cells it really visits, not the whole map.
class SEARCH_MAPS {
 public:
  // A search over the level's map; the dangers are noted before any cell
  // is read.
  void begin(bool doors_allowed) {
    _next_search();
    doors_allowed_ = doors_allowed;
    some_danger_ = false;
  }

  // A search over maps given whole: every cell is known at once.
  void begin(const PATH_MAP& distance, const PATH_MAP& cost) {
    _next_search();
    for (int32_t at = 0; at < path_map_size; ++at) cells_[at] = {search_, distance[at], cost[at]};
  }

  bool danger_asked(int32_t at) const { return danger_search_[at] == search_; }
  void note_danger(int32_t at, int32_t danger) {
    danger_search_[at] = search_;
    danger_[at] = danger;
    some_danger_ = some_danger_ || danger > 0;
  }

  SEARCH_CELL& at(int32_t at) {
    SEARCH_CELL& cell = cells_[at];
    if (cell.search != search_) _read(at, cell);
    return cell;
  }

 private:
  void _next_search() {
    if (++search_ != 0) return;
    // After four billion searches the counter comes round: nothing read
    // before may pass for this search's.
    cells_.fill({});
    danger_search_.fill(0);
    search_ = 1;
  }

  // Prices the cell for the walker and marks what it cannot enter.
  void _read(int32_t at, SEARCH_CELL& cell) const {
    const CELL& ground = level.map.cells[places[at].x][places[at].y];
    const bool door_passable = doors_allowed_ && ground.door == door_closed;
    const bool blocks_move = ground.blocks_move || ground.bomb_danger > 0;
    const bool blocked = ground.has_monster || (blocks_move && !door_passable);
    int64_t price = door_passable ? closed_door_cost : open_ground_cost;
    if (some_danger_ && danger_asked(at) && danger_[at] > 0) price += danger_[at];
    cell = {search_, blocked ? path_blocked : path_unreached, saturate_int32(price)};
  }

  std::array<SEARCH_CELL, path_map_size> cells_{};
  std::array<uint32_t, path_map_size> danger_search_{};
  std::array<int32_t, path_map_size> danger_{};
  uint32_t search_ = 0;
  bool doors_allowed_ = false;
  bool some_danger_ = false;
};

SEARCH_MAPS& _search_maps() {
  static SEARCH_MAPS maps;
  return maps;
}

// Clear when every point between the walker and the goal is free and safe.
bool _line_is_clear(WROGI& creature, int32_t reach, const std::vector<POINT>& line, int32_t count) {
  for (int32_t i = 1; i <= count - 2; ++i) {
    const POINT p = line[i];
    if (!level.is_cell_free(p.x, p.y)) return false;
    if (reach != danger_where::NOWHERE && creature.cell_danger(p.x, p.y) > 0) return false;
  }
  return true;
}

// Asks the walker about every cell where its danger can be above 0 and
// notes the answers; true when no cell of the map is dangerous.
bool _no_danger_anywhere(WROGI& creature, int32_t reach, SEARCH_MAPS& maps) {
  bool safe = true;
  const auto ask = [&](int32_t x, int32_t y) {
    const int32_t at = _index(x, y);
    if (maps.danger_asked(at)) return;
    const int32_t danger = creature.cell_danger(x, y);
    maps.note_danger(at, danger);
    safe = safe && danger <= 0;
  };
  const MAP& map = level.map;
  if (reach & danger_where::ANYWHERE) {
    for (int32_t x = 0; x < map_width; ++x) {
      for (int32_t y = 0; y < map_height; ++y) ask(x, y);
    }
    return safe;
  }
  if (reach & (danger_where::IN_VIEW | danger_where::MARKED)) {
    map.for_each_view_mark_cell([&](int32_t x, int32_t y) {
      const CELL& cell = map.cells[x][y];
      if (((reach & danger_where::IN_VIEW) && cell.in_fov) || ((reach & danger_where::MARKED) && cell.marks != 0)) {
        ask(x, y);
      }
    });
  }
  if (reach & danger_where::GASSED) {
    for (const TOSAVE* entry : level.gases) {
      const auto* cloud = static_cast<const GAZ*>(entry);
      if (_inside(cloud->x, cloud->y)) ask(cloud->x, cloud->y);
    }
  }
  return safe;
}

// The first-in first-out flood from the goal: a cell is appended each time
// its distance falls; with stop_early the flood ends at the first cell it
// takes beside the creature. Returns whether it took one.
bool _flood_in_order(SEARCH_MAPS& maps, int32_t goal, BESIDE beside, bool stop_early) {
  // Kept between calls. A cell comes back each time its distance falls
  // (doors cost more), so the queue grows instead of wrapping.
  static std::vector<int32_t> queue(4 * path_map_size);
  int32_t* slots = queue.data();
  size_t capacity = queue.size();
  maps.at(goal).distance = 0;
  slots[0] = goal;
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
    const int64_t so_far = maps.at(here).distance;
    // A cheaper way rewrites the distance and appends the cell. Whether it
    // is cheaper cannot be guessed, so neither step branches on it. A
    // blocked cell (-1) is never entered: no price makes a way below it.
    // One loop, not a lambda called four times: at -O2 the lambda stayed
    // out of line.
    const uint8_t sides = sides_on_map[here];
    for (const NEIGHBOUR& side : flood_sides) {
      if ((sides & side.bit) == 0) continue;
      const int32_t next = here + side.offset;
      SEARCH_CELL& cell = maps.at(next);
      const int64_t through = so_far + cell.price;
      const bool cheaper = through < cell.distance;
      cell.distance = cheaper ? static_cast<int32_t>(through) : cell.distance;
      slots[tail] = next;
      tail += cheaper;
    }
    found = found || beside(here);
    if (found && stop_early) return true;
  }
  return found;
}

// The full flood, once a dangerous cell makes prices differ: every cell
// ends at its cheapest cost from the goal whatever order the cells are
// taken in, so the cheapest cell waiting is taken first and none is taken
// twice (the first-in first-out flood takes cells again each time their
// cost falls, and ends where this one does). A taken cell's distance is
// final, so `enough`(cell taken, found) may end the flood as soon as the
// caller knows all it needs. Returns whether a cell beside the creature
// was taken.
template <typename ENOUGH>
bool _flood_cheapest_first(SEARCH_MAPS& maps, int32_t goal, BESIDE beside, ENOUGH enough) {
  // Cost in the high half, cell in the low half: the smallest is the cheapest.
  static std::vector<uint64_t> waiting;
  const auto entry = [](int64_t cost, int32_t cell) {
    return (static_cast<uint64_t>(cost) << 32) | static_cast<uint32_t>(cell);
  };
  const auto later = std::greater<uint64_t>();
  waiting.clear();
  maps.at(goal).distance = 0;
  waiting.push_back(entry(0, goal));
  bool found = false;
  while (!waiting.empty()) {
    std::pop_heap(waiting.begin(), waiting.end(), later);
    const uint64_t top = waiting.back();
    waiting.pop_back();
    const auto here = static_cast<int32_t>(top & 0xffffffffu);
    const auto so_far = static_cast<int64_t>(top >> 32);
    if (so_far != maps.at(here).distance) continue;  // a cheaper way came after it
    // One loop, not four calls of a lambda: at -O2 that lambda, heap push
    // and all, stayed out of line, a call for every side of every cell.
    const uint8_t sides = sides_on_map[here];
    for (const NEIGHBOUR& side : flood_sides) {
      if ((sides & side.bit) == 0) continue;
      const int32_t next = here + side.offset;
      SEARCH_CELL& cell = maps.at(next);
      const int64_t through = so_far + cell.price;
      if (through >= cell.distance) continue;
      cell.distance = static_cast<int32_t>(through);
      waiting.push_back(entry(through, next));
      std::push_heap(waiting.begin(), waiting.end(), later);
    }
    found = found || beside(here);
    if (enough(here, found)) return found;
  }
  return found;
}

// The cells the step is chosen among: the cell ahead in each direction and
// the straight line's first step. The full flood may stop once each of
// them is blocked or taken and the walker is reached.
class CHOICE_CELLS {
 public:
  CHOICE_CELLS(SEARCH_MAPS& maps, const WROGI& creature, POINT straight_step) {
    _add(maps, straight_step);
    for (int32_t d = facing::NONE; d < facing::NORTH_WEST; ++d) _add(maps, facing_cell(creature.x, creature.y, d));
  }

  // Notes that the flood took this cell; true once nothing is left open.
  bool settle(int32_t taken) {
    for (int32_t i = 0; i < count_; ++i) {
      if (cells_[i] != taken) continue;
      cells_[i] = cells_[--count_];
      break;
    }
    return count_ == 0;
  }

 private:
  void _add(SEARCH_MAPS& maps, POINT p) {
    if (!_inside(p.x, p.y)) return;
    const int32_t at = _index(p.x, p.y);
    // A blocked cell keeps its distance, and each cell counts once.
    if (maps.at(at).distance == path_blocked) return;
    if (std::find(cells_.begin(), cells_.begin() + count_, at) != cells_.begin() + count_) return;
    cells_[count_++] = at;
  }

  std::array<int32_t, 5> cells_{};
  int32_t count_ = 0;
};

int32_t _distance_at(SEARCH_MAPS& maps, POINT p) {
  return _inside(p.x, p.y) ? maps.at(_index(p.x, p.y)).distance : path_blocked;
}

}  // namespace

int32_t distance_map_at(const PATH_MAP& map, int32_t x, int32_t y) {
  return _inside(x, y) ? map[_index(x, y)] : path_blocked;
}

bool flood_distance_map(PATH_MAP& distance, const PATH_MAP& cost, int32_t cx, int32_t cy,
                        int32_t gx, int32_t gy, bool stop_early) {
  // The goal is written first: off the map there is nothing to flood.
  if (!_inside(gx, gy)) return false;
  SEARCH_MAPS& maps = _search_maps();
  maps.begin(distance, cost);
  const BESIDE beside{cx, cy};
  const int32_t goal = _index(gx, gy);
  const bool found = stop_early ? _flood_in_order(maps, goal, beside, true)
                                : _flood_cheapest_first(maps, goal, beside, [](int32_t, bool) { return false; });
  for (int32_t at = 0; at < path_map_size; ++at) distance[at] = maps.at(at).distance;
  return found;
}

bool choose_step_towards(WROGI& creature, int32_t x, int32_t y, bool doors_allowed,
                         STEP_SEARCH* search) {
  if (x == -1 || y == -1) return false;
  // Goals and positions come from saved records: off the map there is no
  // way, and nothing may index the maps there.
  if (!_inside(x, y) || !_inside(creature.x, creature.y)) return false;
  if (x == creature.x && y == creature.y) {
    creature.direction = facing::NONE;
    return true;
  }

  const int32_t reach = creature.danger_reach();
  std::vector<POINT>& line = _line_buffer();
  // Only the points up to the goal are read; both ends are on the map.
  const int32_t length = std::max(std::abs(x - creature.x), std::abs(y - creature.y)) + 1;
  const int32_t count =
      std::min(bresenham_line(creature.x, creature.y, x, y, line, std::min(length, line_points)), line_points);
  const POINT straight_step = line[1];
  if (_line_is_clear(creature, reach, line, count)) {
    face_towards(creature, straight_step.x, straight_step.y);
    return true;
  }
  if (search) search->flooded = true;

  // The flood stops early only while no cell of the map is dangerous;
  // otherwise it runs until every cell the step is chosen among is known.
  SEARCH_MAPS& maps = _search_maps();
  maps.begin(doors_allowed);
  const BESIDE beside{creature.x, creature.y};
  const int32_t goal = _index(x, y);
  bool reached = false;
  if (_no_danger_anywhere(creature, reach, maps)) {
    reached = _flood_in_order(maps, goal, beside, true);
  } else {
    CHOICE_CELLS open(maps, creature, straight_step);
    reached = _flood_cheapest_first(maps, goal, beside,
                                    [&](int32_t taken, bool found) { return open.settle(taken) && found; });
  }
  if (!reached) return false;
  if (search) search->reached = true;

  // The cheapest neighbour; ties keep the earlier direction (north, east,
  // south, west). Directions without a cell ahead read as blocked.
  int32_t best = path_unreached;
  int32_t chosen = creature.direction;
  for (int32_t d = facing::NONE; d < facing::NORTH_WEST; ++d) {
    const int32_t at = _distance_at(maps, facing_cell(creature.x, creature.y, d));
    if (search) search->ahead[d] = at;
    if (at != path_blocked && at < best) {
      best = at;
      chosen = d;
    }
  }
  creature.direction = chosen;

  // The straight-line step wins whenever it is at least as cheap.
  const int32_t straight = _distance_at(maps, straight_step);
  if (search) search->straight = straight;
  if (straight > best || straight == path_blocked) return true;
  face_towards(creature, straight_step.x, straight_step.y);
  return true;
}
