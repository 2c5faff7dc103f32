/*
 * Reads and changes single cells behind a bounds test, so callers may pass coordinates off the
 * grid. New ground goes through lookup_terrain and either CELL's assignment or the door swap, both
 * of which leave counters, flags and blast on the cell. Writers of view marks also list the cell,
 * which lets clear_view_marks skip the rest. draw_map shows the outcome and updates what the hero
 * remembers. Item weights and the hero flag come through map_services, which must be filled before
 * operations that need them.
 */
#include "world/map.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "core/check.h"
#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/random.h"
#include "core/saturate.h"
#include "core/screen.h"
#include "core/text.h"

// Constant initialisation happens before any constructor of a static object runs, so a service
// registered that early is not overwritten later.
constinit MAP_SERVICES map_services;

namespace {

// More than this many grams on a door's cell keep it from closing.
constexpr int64_t door_weight_limit = 5000;

constexpr char opened_text[] = "(opened)";
constexpr char closed_text[] = "(closed)";

// A blast flickers through these colours.
constexpr int32_t blast_colours[] = {1, 3, 9, 11, 15};

constexpr int32_t remembered_colour = 8;
constexpr int32_t remembered_stairs_colour = 14;

// Stops adding at the first excess: exactly 5000 still lets the door close, 5001 does not.
bool _items_too_heavy_to_close(int32_t x, int32_t y) {
  int64_t total = 0;
  for (int32_t weight :
       required_service(map_services.item_weights_at, "mapa nie ma", "item_weights_at")(x, y)) {
    total += weight;
    if (total > door_weight_limit) return true;
  }
  return false;
}

// The cell swaps its door terrain for the one whose name has `to` where its
// own has `from`; hit points and what it becomes when destroyed stay.
bool _swap_door_terrain(CELL& cell, const char* from, const char* to, int32_t new_state) {
  // For "Door (closed)" the match is at 5, so "Door " plus "(opened)" is looked up. Text after the
  // match is dropped, and both names need a definition.
  const auto at = cell.terrain.find(from);
  if (at == std::string::npos) return false;
  const CELL& other = lookup_terrain(cell.terrain.substr(0, at) + to);
  // Copied field by field because CELL's assignment would also reset hit points and make the cell
  // unseen and forgotten.
  cell.terrain = other.terrain;
  cell.glyph = other.glyph;
  cell.colour = other.colour;
  cell.blocks_sight = other.blocks_sight;
  cell.base_blocks_sight = other.base_blocks_sight;
  cell.blocks_move = other.blocks_move;
  cell.base_blocks_move = other.base_blocks_move;
  cell.door = new_state;
  return true;
}

}  // namespace

const CELL& lookup_terrain(const std::string& name) {
  return required_service(map_services.find_terrain, "mapa nie ma", "find_terrain")(name);
}

// ---- CELL ----

CELL& CELL::operator=(const CELL& definition) {
  if (this == &definition) return *this;
  in_fov = definition.in_fov;
  visible = definition.visible;
  remembered_glyph = definition.remembered_glyph;
  remembered = definition.remembered;
  terrain = definition.terrain;
  glyph = definition.glyph;
  colour = definition.colour;
  blocks_sight = definition.blocks_sight;
  base_blocks_sight = definition.base_blocks_sight;
  blocks_move = definition.blocks_move;
  base_blocks_move = definition.base_blocks_move;
  hp = definition.hp;
  max_hp = definition.max_hp;
  door = definition.door;
  destroyed_into = definition.destroyed_into;
  return *this;
}

// ---- SCHODY ----

SCHODY::SCHODY() { class_name = "SCHODY"; }

// A record never placed still has x and y at -1, which the map ignores.
SCHODY::~SCHODY() {
  if (map_services.level_map) map_services.level_map->clear_stairs_flag(x, y);
}

// ---- MAP ----

MAP::MAP() {
  class_name = "MAP";
  UniqueNumber = map_unique_number;
}

MAP::~MAP() = default;

// Overrides the working flag only. It lasts until restore_blocks_los or a terrain change, both of
// which bring back the terrain's own value.
void MAP::set_blocks_los(int32_t x, int32_t y) {
  if (is_inside(x, y)) cells[x][y].blocks_sight = true;
}

void MAP::set_blocks_move(int32_t x, int32_t y) {
  if (is_inside(x, y)) cells[x][y].blocks_move = true;
}

void MAP::restore_blocks_los(int32_t x, int32_t y) {
  if (is_inside(x, y)) cells[x][y].blocks_sight = cells[x][y].base_blocks_sight;
}

void MAP::restore_blocks_move(int32_t x, int32_t y) {
  if (is_inside(x, y)) cells[x][y].blocks_move = cells[x][y].base_blocks_move;
}

// visible is not one of the listed view marks: clear_seen_marks resets it, clear_view_marks does
// not.
void MAP::set_seen(int32_t x, int32_t y) {
  if (is_inside(x, y)) cells[x][y].visible = true;
}

void MAP::set_lit(int32_t x, int32_t y) {
  if (!is_inside(x, y)) return;
  cells[x][y].lit = true;
  // Without this entry a clear that walks only the list would leave the cell lit.
  note_view_mark(x, y);
}

bool MAP::in_view(int32_t x, int32_t y) const { return is_inside(x, y) && cells[x][y].in_fov; }

bool MAP::is_lit(int32_t x, int32_t y) const { return is_inside(x, y) && cells[x][y].lit; }

bool MAP::is_visible(int32_t x, int32_t y) const {
  if (!is_inside(x, y)) return false;
  if (!required_service(map_services.hero_present, "mapa nie ma", "hero_present")()) return false;
  const CELL& cell = cells[x][y];
  return cell.lit || cell.visible;
}

bool MAP::has_blast(int32_t x, int32_t y) const {
  return is_inside(x, y) && cells[x][y].bomb_danger > 0;
}

int32_t MAP::get_blast(int32_t x, int32_t y) const {
  return is_inside(x, y) ? cells[x][y].bomb_danger : 0;
}

void MAP::add_blast(int32_t x, int32_t y, int32_t n) {
  if (!is_inside(x, y)) return;
  CELL& cell = cells[x][y];
  // The sum is taken in 64 bits so that it cannot overflow, and it stops at 0: a counter of 3 with
  // n = -5 becomes 0, not -2.
  cell.bomb_danger = saturate_int32(std::max<int64_t>(0, int64_t{cell.bomb_danger} + n));
}

void MAP::clear_blast(int32_t x, int32_t y) {
  if (is_inside(x, y)) cells[x][y].bomb_danger = 0;
}

bool MAP::is_door_closed(int32_t x, int32_t y) const {
  return is_inside(x, y) && cells[x][y].door == door_closed;
}

bool MAP::is_door_open(int32_t x, int32_t y) const {
  return is_inside(x, y) && cells[x][y].door == door_opened;
}

void MAP::set_monster_flag(int32_t x, int32_t y) {
  if (is_inside(x, y)) cells[x][y].has_monster = true;
}

void MAP::clear_monster_flag(int32_t x, int32_t y) {
  if (is_inside(x, y)) cells[x][y].has_monster = false;
}

bool MAP::has_monster(int32_t x, int32_t y) const {
  return is_inside(x, y) && cells[x][y].has_monster;
}

void MAP::set_stairs_flag(int32_t x, int32_t y) {
  if (is_inside(x, y)) cells[x][y].has_stairs = true;
}

void MAP::clear_stairs_flag(int32_t x, int32_t y) {
  if (is_inside(x, y)) cells[x][y].has_stairs = false;
}

bool MAP::has_stairs(int32_t x, int32_t y) const {
  return is_inside(x, y) && cells[x][y].has_stairs;
}

void MAP::increase_item_count(int32_t x, int32_t y) {
  if (is_inside(x, y)) ++cells[x][y].liczba_przedmiotow;
}

void MAP::decrease_item_count(int32_t x, int32_t y) {
  // During emptying the counter may never have included this object, so counting it off could fail
  // the check below.
  if (emptying_ || !is_inside(x, y)) return;
  --cells[x][y].liczba_przedmiotow;
  ENGINE_CHECK(cells[x][y].liczba_przedmiotow >= 0, "this->cells[x][y].liczba_przedmiotow>=0");
}

int32_t MAP::get_item_count(int32_t x, int32_t y) const {
  if (!is_inside(x, y)) return 0;
  ENGINE_CHECK(cells[x][y].liczba_przedmiotow >= 0, "this->cells[x][y].liczba_przedmiotow>=0");
  return cells[x][y].liczba_przedmiotow;
}

void MAP::increase_gas_count(int32_t x, int32_t y) {
  if (is_inside(x, y)) ++cells[x][y].liczba_gazow;
}

void MAP::decrease_gas_count(int32_t x, int32_t y) {
  if (emptying_ || !is_inside(x, y)) return;
  --cells[x][y].liczba_gazow;
  ENGINE_CHECK(cells[x][y].liczba_gazow >= 0, "this->cells[x][y].liczba_gazow>=0");
}

void MAP::begin_emptying() { emptying_ = true; }

// Must follow begin_emptying: until then decreases are ignored while increases still count.
void MAP::end_emptying(bool reset_counters) {
  emptying_ = false;
  if (!reset_counters) return;
  for (auto& column : cells) {
    for (CELL& cell : column) cell.liczba_przedmiotow = cell.liczba_gazow = 0;
  }
}

int32_t MAP::get_gas_count(int32_t x, int32_t y) const {
  if (!is_inside(x, y)) return 0;
  ENGINE_CHECK(cells[x][y].liczba_gazow >= 0, "this->cells[x][y].liczba_gazow>=0");
  return cells[x][y].liczba_gazow;
}

// Bits accumulate until the next clear_view_marks: 1 followed by 4 reads back as 5. False means
// only that the cell is off the grid.
bool MAP::add_ai_marks(int32_t x, int32_t y, int32_t bits) {
  if (!is_inside(x, y)) return false;
  cells[x][y].marks |= bits;
  note_view_mark(x, y);
  return true;
}

int32_t MAP::get_ai_marks(int32_t x, int32_t y) const {
  return is_inside(x, y) ? cells[x][y].marks : 0;
}

void MAP::set_remembered_glyph(int32_t x, int32_t y, char c) {
  if (is_inside(x, y)) cells[x][y].remembered_glyph = c;
}

char MAP::glyph_at(int32_t x, int32_t y) const { return is_inside(x, y) ? cells[x][y].glyph : ' '; }

int32_t MAP::damage_percent(int32_t x, int32_t y) const {
  if (!is_inside(x, y)) return 0;
  const CELL& cell = cells[x][y];
  // Definitions always give a maximum; a cell without one shows no damage.
  if (cell.max_hp == 0) return 0;
  // 15 of 20 hit points gives 100 - 75 = 25. The division truncates, so 1 of 3 gives 67.
  return saturate_int32(100 - int64_t{cell.hp} * 100 / cell.max_hp);
}

// True means the terrain took the hit, not that it broke.
bool MAP::damage_terrain(int32_t x, int32_t y, int32_t n) {
  if (!is_inside(x, y)) return false;
  CELL& cell = cells[x][y];
  if (cell.hp < 0) return false;
  cell.hp = saturate_int32(int64_t{cell.hp} - n);
  // Reaching exactly 0 destroys too. The new terrain brings its own hit points, so excess damage
  // is not carried over.
  if (cell.hp <= 0) destroy_terrain(x, y);
  return true;
}

bool MAP::destroy_terrain(int32_t x, int32_t y) {
  if (!is_inside(x, y)) return false;
  CELL& cell = cells[x][y];
  // This is CELL's terrain assignment: creature flag, item and gas counts and any blast stay on
  // the cell.
  cell = lookup_terrain(cell.destroyed_into);
  return true;
}

std::string MAP::place_name(int32_t x, int32_t y) const {
  if (!is_inside(x, y)) return "";
  // Stairs take precedence over the terrain they stand on.
  if (const SCHODY* here = find_stairs(x, y)) return here->description;
  return cells[x][y].terrain;
}

SCHODY* MAP::find_stairs(int32_t x, int32_t y) const {
  if (!is_inside(x, y)) return nullptr;
  // Every entry visited is dereferenced, so a record must leave this list before it is deleted;
  // its destructor clears only the cell's flag.
  for (SCHODY* record : stairs) {
    if (record->x == x && record->y == y) return record;
  }
  return nullptr;
}

bool MAP::close_door_at(int32_t x, int32_t y) {
  if (!is_inside(x, y) || cells[x][y].door != door_opened) return false;
  // Weighed before the swap, so a refused door keeps its open terrain and state.
  if (_items_too_heavy_to_close(x, y)) return false;
  return _swap_door_terrain(cells[x][y], opened_text, closed_text, door_closed);
}

bool MAP::open_door_at(int32_t x, int32_t y) {
  if (!is_inside(x, y) || cells[x][y].door != door_closed) return false;
  return _swap_door_terrain(cells[x][y], closed_text, opened_text, door_opened);
}

void MAP::collapse_ceiling(int32_t x, int32_t y) {
  const CELL& rubble = lookup_terrain("Collapsed Ceiling");
  // Around (0, 0) only four of the nine cells are on the grid.
  for (int32_t cx = x - 1; cx <= x + 1; ++cx) {
    for (int32_t cy = y - 1; cy <= y + 1; ++cy) {
      // A cell that blocks movement (a wall, a blast) is spared.
      if (!is_inside(cx, cy) || blocks_move(cx, cy)) continue;
      cells[cx][cy] = rubble;
    }
  }
}

namespace {

// A field added here needs its writers to call note_view_mark, or the listed clear will miss it.
void _clear_view_marks_of(CELL& cell) {
  cell.in_fov = false;
  cell.lit = false;
  cell.marks = 0;
}

}  // namespace

void MAP::clear_view_marks() {
  if (view_marks_unlisted_) {
    for (auto& column : cells) {
      for (CELL& cell : column) _clear_view_marks_of(cell);
    }
    // A flag left set while the count returns to 0 would keep note_view_mark from listing that
    // cell again, and its later marks would survive the next clear.
    std::fill(std::begin(view_mark_listed_), std::end(view_mark_listed_), false);
    view_marks_unlisted_ = false;
  } else {
    for (int32_t i = 0; i < view_marked_count_; ++i) {
      const uint16_t index = view_marked_[i];
      // Undoes x * map_height + y: index 53 is x = 2, y = 5.
      _clear_view_marks_of(cells[index / map_height][index % map_height]);
      view_mark_listed_[index] = false;
    }
  }
  view_marked_count_ = 0;
}

// Walks the whole grid because visible has no list. Cells unlit here may stay listed; the next
// clear_view_marks merely resets them again.
void MAP::clear_seen_marks() {
  for (auto& column : cells) {
    for (CELL& cell : column) {
      cell.visible = false;
      cell.lit = false;
    }
  }
}

void MAP::draw_map() {
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      CELL& cell = cells[x][y];
      if (is_visible(x, y)) {
        // Stored before the blast test, so the terrain is remembered and not the '*'.
        cell.remembered_glyph = cell.glyph;
        cell.remembered = true;
        if (cell.bomb_danger == 0) {
          set_color(cell.colour);
          print_char(x, y, cell.glyph);
        } else {
          // The bound must match the number of blast colours. Each blast cell draws anew on every
          // call, which makes the flicker.
          set_color(blast_colours[random_below(5)]);
          print_char(x, y, '*');
        }
        continue;
      }
      if (cell.remembered) {
        set_color(cell.has_stairs ? remembered_stairs_colour : remembered_colour);
        print_char(x, y, cell.remembered_glyph);
      } else {
        set_color(0);
        print_char(x, y, ' ');
      }
      // Reached only by cells not seen now; seen ones have already continued and keep in_fov.
      cell.in_fov = false;
    }
  }
}
