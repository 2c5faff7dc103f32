// The registry of everything read from the data files except the key
// bindings and the level records: prototypes of items, creatures and
// terrains, and the name tables. Filled once at start-up, read-only after.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <utility>
#include <vector>

class CELL;
class ITEM;
class MONSTER;

class DEFINITIONS {
 public:
  DEFINITIONS() = default;
  DEFINITIONS(const DEFINITIONS&) = delete;
  DEFINITIONS& operator=(const DEFINITIONS&) = delete;
  ~DEFINITIONS();

  // item definition name -> (appearance name, colour) until identified
  std::map<std::string, std::pair<std::string, int32_t>> unidentified_names;
  // Prototypes in file order; the registry owns them. A lookup finds the
  // first of a name, letter case included.
  std::vector<ITEM*> item_definitions;
  std::vector<MONSTER*> monster_definitions;
  std::vector<CELL*> terrain_definitions;
  // The position (from 0) is the ammunition type number.
  std::vector<std::string> ammo_types;
  std::vector<std::pair<std::string, int32_t>> pill_appearances;
  std::vector<std::pair<std::string, int32_t>> grenade_appearances;
  // category id -> names of its item and creature definitions, in file order
  std::map<int32_t, std::vector<std::string>> category_members;
  // category name -> id 1, 2, 3 ... in file order
  std::map<std::string, int32_t> category_ids;
  // creature definition name -> categories a hero made from it draws from
  std::map<std::string, std::vector<int32_t>> starting_item_categories;

  // Empties every table and deletes every prototype, with the items that
  // creature prototypes carry.
  void clear();
};

extern DEFINITIONS definitions;

// The first item or creature prototype of that name; null when there is
// none (the callers decide).
ITEM* find_item_definition(const std::string& name);
MONSTER* find_monster_definition(const std::string& name);

// The first terrain prototype of that name; ends the program when there is
// none. The victory map recolours the prototypes, so they are not const.
CELL& find_terrain_definition(const std::string& name);

// A member of the category drawn at random (one draw); null when the
// category is missing or has no members.
const std::string* random_category_member(int32_t category);

// The position of the name in the ammunition types; -1 when it is not there.
int32_t ammo_type_index(const std::string& name);

// Prototypes never belong to a level. Marks how far the level's list of all
// items reaches before a prototype is made or given items; `keep_off_level`
// then takes everything added since off both item lists again, and deletes
// what was queued for deletion meanwhile (a stack poured into another).
struct PROTOTYPE_ITEMS_MARK {
  size_t all_items;
  PROTOTYPE_ITEMS_MARK();
  void keep_off_level() const;
};

// Gives the map code its terrain lookup (start-up and tests call it).
void register_terrain_finder();
