// The records of the map: the stairs list, then every cell column by column.
// A cell has no header and no number; the stairs are ordinary objects.
#include <limits>

#include "persistence/save_format.h"
#include "world/map.h"

namespace {

constexpr int32_t int32_max = std::numeric_limits<int32_t>::max();

// Counters the map's bookkeeping keeps at 0 or above.
void read_counter(int32_t& field) {
  read_int(field);
  check_range(field, 0, int32_max);
}

}  // namespace

// ---- CELL ----

// In the file's own order, not the order of the fields in memory. The view
// marks, the light and the AI marks are rebuilt by the next look.
uint32_t CELL::save() {
  write_byte(in_fov);
  write_byte(static_cast<uint8_t>(remembered_glyph));
  write_byte(remembered);
  write_string(terrain);
  write_byte(static_cast<uint8_t>(glyph));
  write_int(colour);
  write_byte(blocks_sight);
  write_byte(base_blocks_sight);
  write_byte(blocks_move);
  write_byte(base_blocks_move);
  write_byte(has_stairs);
  write_byte(has_monster);
  write_int(liczba_przedmiotow);
  write_int(liczba_gazow);
  write_int(bomb_danger);
  write_int(hp);
  write_int(max_hp);
  write_int(door);
  write_string(destroyed_into);
  return 0;
}

bool CELL::load() {
  std::string text;
  read_byte(in_fov);
  read_byte(remembered_glyph);
  read_byte(remembered);
  read_string(text);
  terrain = text;
  read_byte(glyph);
  // Any colour number draws: the screen shows one it has not as grey.
  read_int(colour);
  read_byte(blocks_sight);
  read_byte(base_blocks_sight);
  read_byte(blocks_move);
  read_byte(base_blocks_move);
  read_byte(has_stairs);
  read_byte(has_monster);
  read_counter(liczba_przedmiotow);
  read_counter(liczba_gazow);
  read_counter(bomb_danger);
  read_int(hp);
  read_int(max_hp);
  read_int(door);
  check_range(door, door_closed, no_door);
  read_string(text);
  destroyed_into = text;
  return true;
}

// ---- SCHODY ----

uint32_t SCHODY::save() {
  check_not_saved(*this);
  TOSAVE::save();
  write_byte(leads_down);
  write_int(link);
  write_int(x);
  write_int(y);
  write_string(target_level);
  write_string(description);
  return UniqueNumber;
}

bool SCHODY::load() {
  TOSAVE::load();
  read_byte(leads_down);
  read_int(link);
  read_coordinate(x, map_width);
  read_coordinate(y, map_height);
  read_string(target_level);
  read_string(description);
  return true;
}

// ---- MAP ----

uint32_t MAP::save() {
  check_not_saved(*this);
  TOSAVE::save();
  save_list(stairs);
  for (auto& column : cells) {
    for (CELL& cell : column) cell.save();
  }
  return UniqueNumber;
}

bool MAP::load() {
  TOSAVE::load();
  load_list(stairs, OBJECT_FAMILY::STAIRS);
  for (auto& column : cells) {
    for (CELL& cell : column) cell.load();
  }
  forget_view_mark_list();
  return true;
}
