// The level file: the level's own fields, the items lying on its map, its
// creatures but the hero and his followers, its gases and its map. Saving the
// level is also a whole save pass: the hero's files and the unique numbers
// follow it into one save set.
#include "persistence/level_records.h"

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/globals.h"
#include "creature_family/monster.h"
#include "hero_player/hero.h"
#include "item_family/gas.h"
#include "item_family/items.h"
#include "persistence/creature_records.h"
#include "persistence/game_files.h"
#include "persistence/save_format.h"
#include "persistence/save_set.h"
#include "world/level.h"

namespace {

using CELL_COUNTS = std::array<std::array<int32_t, map_height>, map_width>;

// Followers travel in the hero file: off the map before it is written.
void _take_followers_off_map(LEVEL& world) {
  if (!world.hero) return;
  for (MONSTER* follower : world.hero->followers) follower->set_position(-1, -1);
}

bool _travels_with_hero(const LEVEL& world, const TOSAVE* creature) {
  if (!world.hero) return false;
  if (creature == world.hero) return true;
  const CREATURE_LIST& followers = world.hero->followers;
  return std::find(followers.begin(), followers.end(), creature) != followers.end();
}

// The hero and his followers leave the turn order only once the save is on
// the disk: a failed save returns to a turn loop that walks the list.
void _take_travellers_out(LEVEL& world) {
  world.creatures.remove_if([&world](const TOSAVE* creature) { return _travels_with_hero(world, creature); });
}

// How many of the objects stand on each cell of the map.
template <typename T>
CELL_COUNTS _count_by_cell(const MAP& map, const OBJECT_LIST& objects) {
  CELL_COUNTS counts{};
  for (TOSAVE* object : objects) {
    const auto* marker = static_cast<const T*>(object);
    if (map.is_inside(marker->x, marker->y)) ++counts[marker->x][marker->y];
  }
  return counts;
}

// A lying item belongs to the level alone: no carrier, no shell, counted
// in its cell.
void _check_lying_items(const LEVEL& world) {
  for (TOSAVE* object : world.items) {
    const auto* item = static_cast<const ITEM*>(object);
    if (item->wlasciciel || item->installed_in || !item->on_level) invalid_save_data();
  }
}

// The cells' counters and creature flags only repeat what the lists say,
// so they are taken from the lists, whatever the file held: a slip in
// them must not cost a saved game. The hero is not in the file; his cell
// keeps the flag the file gives it.
void _recount_cells(LEVEL& world) {
  const CELL_COUNTS items = _count_by_cell<ITEM>(world.map, world.items);
  const CELL_COUNTS gases = _count_by_cell<GAZ>(world.map, world.gases);
  const BOHATER* hero = world.hero;
  for (int32_t x = 0; x < map_width; ++x) {
    for (int32_t y = 0; y < map_height; ++y) {
      CELL& cell = world.map.cells[x][y];
      cell.liczba_przedmiotow = items[x][y];
      cell.liczba_gazow = gases[x][y];
      cell.has_monster = cell.has_monster && hero && hero->x == x && hero->y == y;
    }
  }
  for (TOSAVE* object : world.creatures) {
    const MONSTER* creature = as_creature_entry(object);
    world.map.set_monster_flag(creature->x, creature->y);
  }
}

}  // namespace

void write_level_record(LEVEL& world, SAVE_STREAM& stream) {
  SAVE_FILE_SCOPE scope(stream);
  world.TOSAVE::save();
  write_string(world.id);
  write_int(world.reserved_value);
  write_uint(world.turn);
  _take_followers_off_map(world);
  save_list(world.items);
  OBJECT_LIST staying;
  for (TOSAVE* creature : world.creatures) {
    if (!_travels_with_hero(world, creature)) staying.push_back(creature);
  }
  save_list(staying);
  save_list(world.gases);
  world.map.save();
}

void read_level_record(LEVEL& world, SAVE_STREAM& stream) {
  {
    SAVE_FILE_SCOPE scope(stream);
    world.TOSAVE::load();
    // The file's id names nothing: the level keeps the id it was asked for.
    std::string stored_id;
    read_string(stored_id);
    if (stored_id != world.id) invalid_save_data();
    read_int(world.reserved_value);
    read_int(world.turn);
    load_list(world.items, OBJECT_FAMILY::ITEM);
    load_list(world.creatures, OBJECT_FAMILY::CREATURE);
    load_list(world.gases, OBJECT_FAMILY::GAS);
    world.map.load();
  }
  ::update_pointers();
  _check_lying_items(world);
  check_loaded_items(world.items);
  for (TOSAVE* object : world.creatures) check_creature_links(*as_creature_entry(object));
  _recount_cells(world);
}

uint32_t LEVEL::save() {
  check_not_saved(*this);
  // Only live objects are written; a dead hero ends the program here.
  purge_and_check_cleared();
  const std::string path = level_file_path(player_name, id);
  // Writing takes the followers off the map; a save whose files cannot be
  // written puts them back, so that the game goes on.
  std::vector<std::pair<MONSTER*, std::pair<int32_t, int32_t>>> follower_cells;
  if (hero) {
    for (MONSTER* follower : hero->followers) follower_cells.push_back({follower, {follower->x, follower->y}});
  }
  try {
    begin_save_set();
    SAVE_STREAM stream;
    write_level_record(*this, stream);
    write_save_file(path, stream.bytes,
                    {exit_code::level_file_not_created,
                     "BLAD ZAPISU: Nie udane stworzenie pliku " + path, true});
    if (hero) hero->save();
    // The counter goes with the set, so that it is above every number in it.
    save_unique_counter();
    commit_save_set();
  } catch (const SAVE_FAILED&) {
    end_save_pass();
    for (const auto& [follower, cell] : follower_cells) follower->set_position(cell.first, cell.second);
    throw;
  }
  _take_travellers_out(*this);
  end_save_pass();
  return UniqueNumber;
}

bool LEVEL::load() {
  SAVE_STREAM stream;
  const bool found = read_whole_file(level_file_path(player_name, id), stream.bytes);
  if (found) read_level_record(*this, stream);
  // Even for a new level: what the hero's file left in the tables must not
  // outlive this point.
  reset_load_tables();
  return found;
}
