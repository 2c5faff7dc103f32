/*
 * Owns a level's objects and deletes them on teardown, searches for random free cells, and
 * registers the hooks through which the map reaches the global level. Teardown first releases
 * creatures through a hook, then clears the lists between the map's begin_emptying and
 * end_emptying.
 */
#include "world/level.h"

#include "core/random.h"

namespace {

// Deletes every object of a list (of any pointer type) through its
// destructor.
template <typename List>
void delete_all(List& list) {
  // Swapping first leaves the list empty while the destructors run, so they cannot meet dead
  // pointers in it.
  List doomed;
  doomed.swap(list);
  for (auto* object : doomed) delete object;
}

bool level_hero_present() { return level.hero_present; }

}  // namespace

LEVEL::LEVEL() {
  class_name = "LEVEL";
  UniqueNumber = level_unique_number;
}

LEVEL::~LEVEL() { tear_down(); }

void LEVEL::tear_down() {
  if (level_services.release_creatures_off_lists) level_services.release_creatures_off_lists(*this);
  map.begin_emptying();
  clear_level();
  map.end_emptying();
}

void LEVEL::clear_level() {
  delete_all(creatures);
  hero = nullptr;
  items.clear();
  delete_all(all_items);
  delete_all(gases);
  delete_all(map.stairs);
  entrances.clear();
  exits.clear();
  // What was read from the files no longer exists.
  reset_load_tables();
}

bool LEVEL::is_cell_free(int32_t x, int32_t y) { return !map.blocks_move(x, y) && !map.has_monster(x, y); }

// False means 20000 draws failed, not that the level is full; x and y then hold the last rejected
// cell.
bool random_free_cell(LEVEL& level, int32_t& x, int32_t& y) {
  for (int draw = 0; draw < 20000; ++draw) {
    x = random_below(map_width);
    y = random_below(map_height);
    if (level.is_cell_free(x, y)) return true;
  }
  return false;
}

void register_level_services() {
  map_services.hero_present = level_hero_present;
  map_services.level_map = &level.map;
}

constinit LEVEL_SERVICES level_services;
