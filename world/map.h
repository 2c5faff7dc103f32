// The level's ground: a fixed 40 x 24 grid of cells and the stairs that link
// levels. A cell carries its terrain (the same record serves as a terrain
// definition) and the per-cell state the rest of the game keeps there.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "core/tosave.h"
#include "world/terrain_name.h"

inline constexpr int32_t map_width = 40;
inline constexpr int32_t map_height = 24;

// CELL::door
inline constexpr int32_t door_closed = 0;
inline constexpr int32_t door_opened = 1;
inline constexpr int32_t no_door = 2;

// Aligned so that the field-of-view bytes below never straddle two cache
// lines.
class alignas(32) CELL : public TOSAVE {
 public:
  CELL() = default;
  // Copies every field, the identity included.
  CELL(const CELL&) = default;
  // Terrain assignment: the cell takes a terrain definition (its terrain and
  // view fields) and keeps its own state (lit, stairs and creature flags,
  // counters, AI marks, blast counter, identity). A definition's view bytes
  // are the defaults, so the cell is unseen until the hero looks again.
  CELL& operator=(const CELL& definition);
  // Cells are the same terrain when their names are equal.
  bool operator==(const CELL& other) const { return terrain == other.terrain; }
  uint32_t save() override;
  bool load() override;

  // The bytes that every field-of-view computation reads or clears come
  // first, so that they share one cache line of each cell. The save format
  // keeps an order of its own.
  bool in_fov = false;  // inside the latest field-of-view computation
  bool lit = false;     // lit by a searchlight: counts as seen
  bool blocks_sight = false;
  bool base_blocks_sight = false;  // the terrain's own value, for restoring
  int32_t marks = 0;               // the creatures' AI marks
  bool visible = false;            // seen by the hero now
  bool blocks_move = false;
  bool base_blocks_move = false;
  bool has_monster = false;

  char remembered_glyph = ' ';
  bool remembered = false;  // the hero has seen the cell
  char glyph = '#';
  bool has_stairs = false;
  int32_t colour = 7;
  int32_t liczba_przedmiotow = 0;  // items lying here; never below 0
  int32_t bomb_danger = 0;         // blast counter: blocks movement while above 0
  int32_t liczba_gazow = 0;        // gas clouds here; never below 0
  int32_t hp = 1;                  // terrain hit points; negative: indestructible
  int32_t max_hp = 1;
  int32_t door = no_door;
  TERRAIN_NAME terrain;         // the terrain definition's name
  TERRAIN_NAME destroyed_into;  // the terrain it becomes when destroyed
};

// A link between levels. Owned by the level; the map only lists it.
class SCHODY : public TOSAVE {
 public:
  SCHODY();
  SCHODY(const SCHODY&) = delete;
  SCHODY& operator=(const SCHODY&) = delete;
  // Frees its cell of the level's map.
  ~SCHODY() override;
  uint32_t save() override;
  bool load() override;

  uint8_t leads_down = 0;  // 1: taken with the down key
  int32_t link = 0;        // pairs stairs across levels
  int32_t x = -1;
  int32_t y = -1;
  std::string target_level;  // "Genetic Machine" opens the holo terminal
  std::string description;   // "Way to: " and the target level's name
};

class MAP : public TOSAVE {
 public:
  MAP();
  MAP(const MAP&) = delete;
  MAP& operator=(const MAP&) = delete;
  ~MAP() override;
  uint32_t save() override;
  bool load() override;

  // Every operation below tests the coordinates first: outside the grid a
  // query answers its default and a change does nothing.
  bool is_inside(int32_t x, int32_t y) const;

  bool blocks_los(int32_t x, int32_t y) const;
  bool blocks_move(int32_t x, int32_t y) const;
  void set_blocks_los(int32_t x, int32_t y);
  void set_blocks_move(int32_t x, int32_t y);
  void restore_blocks_los(int32_t x, int32_t y);
  void restore_blocks_move(int32_t x, int32_t y);

  void set_in_view(int32_t x, int32_t y);
  void set_seen(int32_t x, int32_t y);
  void set_lit(int32_t x, int32_t y);
  bool in_view(int32_t x, int32_t y) const;
  bool is_lit(int32_t x, int32_t y) const;
  // Seen by the hero now; nothing is while he is not on the level.
  bool is_visible(int32_t x, int32_t y) const;

  bool has_blast(int32_t x, int32_t y) const;
  int32_t get_blast(int32_t x, int32_t y) const;
  void add_blast(int32_t x, int32_t y, int32_t n);
  void clear_blast(int32_t x, int32_t y);

  bool is_door_closed(int32_t x, int32_t y) const;
  bool is_door_open(int32_t x, int32_t y) const;

  void set_monster_flag(int32_t x, int32_t y);
  void clear_monster_flag(int32_t x, int32_t y);
  bool has_monster(int32_t x, int32_t y) const;
  void set_stairs_flag(int32_t x, int32_t y);
  void clear_stairs_flag(int32_t x, int32_t y);
  bool has_stairs(int32_t x, int32_t y) const;

  void increase_item_count(int32_t x, int32_t y);
  // Never below 0, except while the map is being emptied (see below).
  void decrease_item_count(int32_t x, int32_t y);
  int32_t get_item_count(int32_t x, int32_t y) const;
  void increase_gas_count(int32_t x, int32_t y);
  void decrease_gas_count(int32_t x, int32_t y);
  int32_t get_gas_count(int32_t x, int32_t y) const;
  // Some gas count other than 0 (a bad one is caught when it is read).
  bool has_gas(int32_t x, int32_t y) const { return is_inside(x, y) && cells[x][y].liczba_gazow != 0; }

  bool add_ai_marks(int32_t x, int32_t y, int32_t bits);
  int32_t get_ai_marks(int32_t x, int32_t y) const;

  void set_remembered_glyph(int32_t x, int32_t y, char c);
  char glyph_at(int32_t x, int32_t y) const;

  int32_t damage_percent(int32_t x, int32_t y) const;
  bool damage_terrain(int32_t x, int32_t y, int32_t n);
  bool destroy_terrain(int32_t x, int32_t y);

  std::string place_name(int32_t x, int32_t y) const;
  SCHODY* find_stairs(int32_t x, int32_t y) const;

  bool close_door_at(int32_t x, int32_t y);
  bool open_door_at(int32_t x, int32_t y);
  void collapse_ceiling(int32_t x, int32_t y);

  // Clears in view, lit and the AI marks wherever they may be set: the cells
  // the map's own operations marked since the last clear, or every cell
  // after something wrote them behind its back (a load).
  void clear_view_marks();
  // Calls visit(x, y) for every cell that may hold a view mark: those
  // listed since the last clear, or every cell while they are unlisted.
  template <typename Visit>
  void for_each_view_mark_cell(Visit&& visit) const {
    if (view_marks_unlisted_) {
      for (int32_t x = 0; x < map_width; ++x) {
        for (int32_t y = 0; y < map_height; ++y) visit(x, y);
      }
      return;
    }
    for (int32_t i = 0; i < view_marked_count_; ++i) visit(view_marked_[i] / map_height, view_marked_[i] % map_height);
  }
  // The cells were written whole (a load): the next clear walks them all.
  void forget_view_mark_list() { view_marks_unlisted_ = true; }
  void clear_seen_marks();
  // The whole grid at screen (x, y): seen cells as they are, remembered ones
  // dimmed, a blast as a flickering '*'.
  void draw_map();

  // While a whole level is deleted, objects leaving their cells are not
  // counted off: a load stopped half-way leaves objects whose cells never
  // counted them. Ending it sets every cell's item and gas counter to 0,
  // unless what was deleted never stood on this map.
  void begin_emptying();
  void end_emptying(bool reset_counters = true);

  // False only where no view mark (in view, lit, AI marks) can be set: a
  // test that reads no cell.
  bool may_hold_view_mark(int32_t x, int32_t y) const {
    return is_inside(x, y) && (view_marks_unlisted_ || view_mark_listed_[x * map_height + y]);
  }
  // Remembers that (x, y) may hold a view mark, for the next clear: every
  // writer of in_fov, lit or marks outside these operations calls it.
  void note_view_mark(int32_t x, int32_t y) {
    if (!is_inside(x, y)) return;
    const int32_t index = x * map_height + y;
    if (view_mark_listed_[index]) return;
    view_mark_listed_[index] = true;
    view_marked_[view_marked_count_++] = static_cast<uint16_t>(index);
  }

  CELL cells[map_width][map_height];  // x outer
  std::list<SCHODY*> stairs;          // not owned

 private:
  bool emptying_ = false;

  // The cells that may hold a view mark, each once; a clear empties it. A
  // field of view clears only these, not all 960 cells.
  uint16_t view_marked_[map_width * map_height] = {};
  int32_t view_marked_count_ = 0;
  bool view_mark_listed_[map_width * map_height] = {};
  bool view_marks_unlisted_ = true;  // at first nothing is known
};

// What the map needs from the layers and objects above it: the terrain lookup
// of the definitions registry, and the level object's hero flag, its items
// and its map. Each is registered at start-up by its owner; a map operation
// that needs one that is missing stops the program.
struct MAP_SERVICES {
  // The first terrain definition of that name; the registry ends the program
  // when there is none.
  const CELL& (*find_terrain)(const std::string& name) = nullptr;
  // The level's hero_present.
  bool (*hero_present)() = nullptr;
  // The weights of the items lying at (x, y), mechanisms left out, in the
  // order of the level's item list.
  std::vector<int32_t> (*item_weights_at)(int32_t x, int32_t y) = nullptr;
  // The level's map, whose stairs flag a deleted stairs record clears; none
  // while there is no level.
  MAP* level_map = nullptr;
};

extern MAP_SERVICES map_services;

// The field of view and path finding ask these for every cell they visit.
inline bool MAP::is_inside(int32_t x, int32_t y) const {
  // Unsigned, so that negative coordinates are outside too.
  return static_cast<uint32_t>(x) < static_cast<uint32_t>(map_width) &&
         static_cast<uint32_t>(y) < static_cast<uint32_t>(map_height);
}

inline bool MAP::blocks_los(int32_t x, int32_t y) const {
  return !is_inside(x, y) || cells[x][y].blocks_sight;
}

inline bool MAP::blocks_move(int32_t x, int32_t y) const {
  if (!is_inside(x, y)) return true;
  const CELL& cell = cells[x][y];
  return cell.bomb_danger > 0 || cell.blocks_move;
}

inline void MAP::set_in_view(int32_t x, int32_t y) {
  if (!is_inside(x, y)) return;
  cells[x][y].in_fov = true;
  note_view_mark(x, y);
}

// The registered terrain lookup.
const CELL& lookup_terrain(const std::string& name);
