#include "data_defs/definitions.h"

#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/text.h"
#include "world/map.h"


DEFINITIONS::~DEFINITIONS() { clear(); }

void DEFINITIONS::clear() {
  unidentified_names.clear();
  // TODO: delete the item and creature prototypes here as well, in the unit
  // that knows their classes; nothing fills these lists yet.
  item_definitions.clear();
  monster_definitions.clear();
  for (CELL* terrain : terrain_definitions) delete terrain;
  terrain_definitions.clear();
  ammo_types.clear();
  pill_appearances.clear();
  grenade_appearances.clear();
  category_members.clear();
  category_ids.clear();
  starting_item_categories.clear();
}

CELL& find_terrain_definition(const std::string& name) {
  for (CELL* terrain : definitions.terrain_definitions) {
    if (terrain->terrain == name) return *terrain;
  }
  fatal_error(exit_code::terrain_not_found,
              strprintf("\nBLAD! Nie znaleziono w definicjach terenu %s\n\n", name.c_str()));
}

int32_t ammo_type_index(const std::string& name) {
  for (size_t i = 0; i < definitions.ammo_types.size(); ++i) {
    if (definitions.ammo_types[i] == name) return static_cast<int32_t>(i);
  }
  return -1;
}

namespace {

const CELL& find_terrain_for_map(const std::string& name) { return find_terrain_definition(name); }

}  // namespace

void register_terrain_finder() { set_terrain_finder(find_terrain_for_map); }
