#include "data_defs/def_item.h"

#include <algorithm>

#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/random.h"
#include "core/text.h"
#include "creature_family/monster.h"
#include "data_defs/definitions.h"
#include "item_family/items.h"
#include "world/level.h"

namespace {

// A new shooting weapon draws its first load from its magazine category.
// Rounds of another type leave it with its prototype's magazine; a category
// without members leaves nothing to draw.
void _load_first_magazine(BRON_STRZELAJACA& gun) {
  const std::string* member = random_category_member(gun.magazine_category);
  if (member == nullptr) return;
  const std::string& drawn = *member;
  // A member that is not ammunition is as unusable as a missing one.
  const AMUNICJA* ammo = as_amunicja(find_item_definition(drawn));
  if (ammo == nullptr) {
    fatal_error(exit_code::magazine_ammo_not_defined,
                strprintf("BLAD: Proba wybrania nieistniejacej amunicji %s.\n", drawn.c_str()),
                false);
  }
  if (ammo->ammo_type != gun.ammo_type) return;
  gun.magazine = *ammo;
  // The magazine belongs to this weapon, whatever the definition's link says.
  gun.magazine.loaded_in = &gun;
  const int32_t capacity = gun.magazine_capacity;
  const int32_t first = random_below(capacity);
  const int32_t second = random_below(capacity);
  gun.magazine.count = std::min(saturate_int32(int64_t{first} + second), capacity);
}

}  // namespace

// The level argument is not needed: every clone registers itself with the level.
ITEM* create_item(LEVEL&, int32_t x, int32_t y, const std::string& name, int32_t extra_count) {
  ITEM* prototype = find_item_definition(name);
  if (prototype == nullptr) {
    fatal_error(exit_code::item_not_defined,
                strprintf("BLAD: Proba stworzenia nieistniejacego przedmiotu %s.\n", name.c_str()),
                false);
  }
  ITEM* item = prototype->duplikuj();
  // Only a prototype of the bare item class has no copy; no file makes one.
  if (item == nullptr) return nullptr;
  if (item->class_name == "AMUNICJA") {
    AMUNICJA* stack = as_amunicja(item);
    if (stack != nullptr) stack->count = saturate_int32(int64_t{extra_count} + 1);
  } else if (item->class_name == "BRON_STRZELAJACA") {
    BRON_STRZELAJACA* gun = as_bron_strzelajaca(item);
    if (gun != nullptr && gun->magazine_category != 0) _load_first_magazine(*gun);
  }
  item->set_position(x, y);
  return item;
}

MONSTER* create_monster(LEVEL& level, int32_t x, int32_t y, const std::string& name) {
  if (level.monster_at(x, y) != nullptr || !level.is_cell_free(x, y) ||
      level.map.has_stairs(x, y)) {
    return nullptr;
  }
  MONSTER* prototype = find_monster_definition(name);
  if (prototype == nullptr) {
    fatal_error(exit_code::monster_not_defined,
                strprintf("BLAD: Proba stworzenia nieistniejacego potwora %s.\n", name.c_str()));
  }
  MONSTER* creature = prototype->duplikuj();
  // A robot prototype without a shell has no copy, nor has one of a bare
  // base class: nothing is placed.
  if (creature == nullptr) return nullptr;
  creature->set_name(prototype->name);
  creature->natural_armor.wlasciciel = creature;
  creature->target = nullptr;
  creature->set_position(x, y);
  // It acts in the turn it was made.
  creature->next_action_time = static_cast<int32_t>(level.turn);
  level.creatures.push_back(creature);
  // A level without a record gets one with the default sight.
  creature->sight.value = level.level_records[level.id].fov;
  return creature;
}
