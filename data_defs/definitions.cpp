/*
 * Looks up, draws from and tears down the tables of the global registry. Lookups by name walk the
 * vectors from the front and return the stored prototype itself, not a copy, so such pointers are
 * good only until clear runs. PROTOTYPE_ITEMS_MARK works in two steps around the making of a
 * prototype: construct it first, then call keep_off_level once the items exist.
 */
#include "data_defs/definitions.h"

#include <iterator>
#include <set>

#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/random.h"
#include "core/text.h"
#include "creature_family/monster.h"
#include "item_family/items.h"
#include "world/level.h"
#include "world/map.h"


namespace {

// A creature prototype owns what it carries: the items of an intelligent
// one, the shell of a robot with the parts in it.
void _delete_creature_prototype(MONSTER* creature) {
  if (INTELIGENTNY* carrier = as_inteligentny(creature)) {
    for (ITEM* item : carrier->inventory) delete item;
    // Emptied so that the creature holds no pointers to deleted items when it is deleted itself.
    carrier->inventory.clear();
  }
  if (ROBOT* robot = as_robot(creature); robot != nullptr && robot->powloka != nullptr) {
    POWLOKA_ROBOTA* shell = robot->powloka;
    // The parts and the CPU go before the shell, since they are reached through it.
    for (ITEM* part : shell->move_items) delete part;
    for (ITEM* part : shell->action_items) delete part;
    delete shell->cpu;
    delete shell;
  }
  delete creature;
}

}  // namespace

DEFINITIONS::~DEFINITIONS() { clear(); }

// The vectors are emptied after their prototypes are deleted, so the destructor can run this again
// after an earlier call without deleting anything twice.
void DEFINITIONS::clear() {
  unidentified_names.clear();
  for (ITEM* item : item_definitions) delete item;
  item_definitions.clear();
  for (MONSTER* creature : monster_definitions) _delete_creature_prototype(creature);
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

ITEM* find_item_definition(const std::string& name) {
  for (ITEM* item : definitions.item_definitions) {
    if (item->name == name) return item;
  }
  return nullptr;
}

MONSTER* find_monster_definition(const std::string& name) {
  for (MONSTER* creature : definitions.monster_definitions) {
    if (creature->name == name) return creature;
  }
  return nullptr;
}

CELL& find_terrain_definition(const std::string& name) {
  for (CELL* terrain : definitions.terrain_definitions) {
    if (terrain->terrain == name) return *terrain;
  }
  fatal_error(exit_code::terrain_not_found,
              strprintf("\nBLAD! Nie znaleziono w definicjach terenu %s\n\n", name.c_str()));
}

// The result points into the table, so copy the string if it must outlive a change to that
// category. An empty category returns before any random number is drawn.
const std::string* random_category_member(int32_t category) {
  const auto found = definitions.category_members.find(category);
  if (found == definitions.category_members.end() || found->second.empty()) return nullptr;
  const std::vector<std::string>& members = found->second;
  return &members[static_cast<size_t>(random_below(static_cast<int32_t>(members.size())))];
}

int32_t ammo_type_index(const std::string& name) {
  for (size_t i = 0; i < definitions.ammo_types.size(); ++i) {
    if (definitions.ammo_types[i] == name) return static_cast<int32_t>(i);
  }
  return -1;
}

namespace {

// Gives the map a const view of the prototype, where find_terrain_definition returns one that can
// be changed.
const CELL& find_terrain_for_map(const std::string& name) { return find_terrain_definition(name); }

}  // namespace

void register_terrain_finder() { map_services.find_terrain = find_terrain_for_map; }

PROTOTYPE_ITEMS_MARK::PROTOTYPE_ITEMS_MARK() : all_items(level.all_items.size()) {}

void PROTOTYPE_ITEMS_MARK::keep_off_level() const {
  // New items are taken to be the tail of the list: with a mark of 5 and 8 entries now, those at
  // 5, 6 and 7 are removed. This holds only if nothing before the mark has left the list
  // meanwhile.
  auto added = std::next(level.all_items.begin(), static_cast<std::ptrdiff_t>(all_items));
  std::set<TOSAVE*> taken;
  for (auto it = added; it != level.all_items.end(); ++it) {
    level.remove_item(static_cast<ITEM*>(*it));
    taken.insert(*it);
  }
  level.all_items.erase(added, level.all_items.end());
  // Only queued items that were also in that tail are deleted here; the rest stay queued for the
  // level. The set keeps the pointers because the tail is already erased.
  for (auto it = level.dead_items.begin(); it != level.dead_items.end();) {
    if (taken.count(*it) == 0) {
      ++it;
      continue;
    }
    delete *it;
    it = level.dead_items.erase(it);
  }
}
