// The one level object: the current level's map, the turn counter and the
// lists that own every creature, item and gas on it.
//
// The level is declared here, below the classes it holds. Operations that
// need an item, creature, gas or hero class are defined in the library of
// that class (files named level_<topic>.cpp there), so that no library
// includes a header of one above it.
#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <string>

#include "core/tosave.h"
#include "world/fov.h"
#include "world/level_record.h"
#include "world/map.h"

class ITEM;
class MONSTER;
class BOHATER;

using OBJECT_LIST = std::list<TOSAVE*>;

class LEVEL : public TOSAVE {
 public:
  LEVEL();
  LEVEL(const LEVEL&) = delete;
  LEVEL& operator=(const LEVEL&) = delete;
  ~LEVEL() override;
  uint32_t save() override;
  bool load() override;

  bool hero_present = false;
  std::string id;
  int32_t reserved_value = 0;  // saved with the level; nothing reads it
  BOHATER* hero = nullptr;     // owned through creatures
  SIMPLEFOV fov_calculator;
  MAP map;
  uint32_t turn = 0;
  OBJECT_LIST creatures;  // turn order; owns them
  OBJECT_LIST items;      // lying on the map (also on all_items)
  OBJECT_LIST gases;      // owns them
  OBJECT_LIST all_items;  // lying or carried; owns them
  OBJECT_LIST dead_creatures;
  OBJECT_LIST dead_items;
  OBJECT_LIST dead_gases;
  std::map<std::string, std::list<std::string>> entrances;
  std::map<std::string, std::list<std::string>> exits;
  std::map<std::string, LEVEL_RECORD> level_records;

  // Items (defined with the item family).
  void add_item(ITEM* item);
  void remove_item(ITEM* item);
  void remove_last_item();
  void items_at(std::list<ITEM*>& out, int32_t x, int32_t y);
  void tick_items();

  // Gases (defined with the item family).
  int32_t gas_density_at(int32_t x, int32_t y);
  bool add_gas(int32_t x, int32_t y, int32_t kind, int32_t amount);
  void tick_gases();

  // Neither blocks movement nor holds a creature.
  bool is_cell_free(int32_t x, int32_t y);

  // Creatures (defined with the creature family).
  MONSTER* monster_at(int32_t x, int32_t y);
  void tick_monsters();

  // The world turn and what needs the hero (defined with the hero).
  void respawn_monsters();
  void purge_and_check_cleared();
  void world_turn();
  void bring_in_followers();

  // Deletes every object of the level and empties its lists and links.
  void clear_level();
  // The same at the program's end, also after a load stopped half-way by a
  // damaged file: whatever the lists hold goes, without counting it off
  // its cells, and no cell keeps a count.
  void tear_down();
};

extern LEVEL level;

// Operations of later subsystems the level calls, registered by their owners.
struct LEVEL_SERVICES {
  // The hero's death sequence; it ends the program.
  void (*death_sequence)() = nullptr;
  // One creature of the level's population rule at (x, y).
  void (*place_level_monster)(LEVEL& level, const std::string& id, int32_t x, int32_t y,
                              bool all_speeds) = nullptr;
  // Deletes the creatures that are the level's but on none of its lists:
  // the hero with his followers while he is off the turn order, and those a
  // level change has retired. Only at the program's end.
  void (*release_creatures_off_lists)(LEVEL& level) = nullptr;
};

extern LEVEL_SERVICES level_services;

// Tells the map where the level's map and hero flag are.
void register_level_services();

// A random free cell: up to 20000 draws, x then y; false when every draw
// failed (x and y hold the last one).
bool random_free_cell(LEVEL& level, int32_t& x, int32_t& y);
