#include "hero_player/hero_factory.h"

#include <memory>

#include "core/exit_codes.h"
#include "core/fatal.h"
#include "core/globals.h"
#include "core/text.h"
#include "data_defs/definitions.h"
#include "data_defs/random_items.h"
#include "hero_player/hero.h"
#include "item_family/items.h"
#include "world/level.h"

BOHATER* create_player(LEVEL& level, int32_t x, int32_t y, const std::string& name) {
  MONSTER* prototype = find_monster_definition(name);
  if (prototype == nullptr) {
    fatal_error(exit_code::hero_not_defined,
                strprintf("BLAD: Proba stworzenia nieistniejacego potwora %s jako gracza.\n",
                          name.c_str()),
                false);
  }
  // Only a plain intelligent creature: not the mad doctor, not a hero.
  INTELIGENTNY* source = as_inteligentny(prototype);
  if (source == nullptr || prototype->class_name != "INTELIGENTNY") {
    fatal_error(exit_code::hero_not_intelligent,
                strprintf("BLAD: Gracz moze bazowac tylko na INTELIGENTNYM a nie na %s.\n",
                          name.c_str()),
                false);
  }

  // Owned here until he is whole.
  auto owned = std::make_unique<BOHATER>();
  BOHATER* hero = owned.get();

  // The definition stands in its skin while it is copied, so that the hero
  // gets its attributes without the armour's modifiers.
  ITEM* worn = source->wears_armor() ? source->armor : nullptr;
  if (worn != nullptr) source->take_off_armor();
  static_cast<MONSTER&>(*hero) = *source;
  hero->ai_restrictions = source->ai_restrictions;
  hero->inventory = source->inventory;
  hero->visible_items = source->visible_items;
  hero->ready_weapon = source->ready_weapon;
  hero->max_items = source->max_items;
  hero->carried_count = source->carried_count;
  if (worn != nullptr) source->put_on_armor(worn);

  hero->bind_attributes();
  hero->energy.value = 0;
  hero->energy.maximum = 0;
  hero->energy.modifier = 0;
  hero->class_name = "BOHATER";
  hero->UniqueNumber = hero_unique_number;
  hero->weapon = &hero->natural_weapon;
  hero->armor = &hero->natural_armor;
  hero->natural_weapon.wlasciciel = hero;
  hero->natural_armor.wlasciciel = hero;

  // The copied lists point at the definition's items: he carries his own.
  // Nor may his ready weapon stay one of them.
  hero->inventory.clear();
  hero->visible_items.clear();
  hero->carried_count = 0;
  hero->ready_weapon = nullptr;
  // The copy took the definition's stored position without its cell flag.
  hero->x = -1;
  hero->y = -1;

  for (ITEM* item : source->inventory) {
    ITEM* duplicate = item->duplikuj();
    if (duplicate == nullptr) continue;
    hero->pick_up_item(duplicate, false);
    if (item == source->weapon) hero->weapon = duplicate;
    if (item == worn) hero->put_on_armor(duplicate);
    if (item == source->ready_weapon) hero->ready_weapon = duplicate;
  }
  const auto starting = definitions.starting_item_categories.find(name);
  if (starting != definitions.starting_item_categories.end()) {
    for (int32_t category : starting->second) {
      // A category without members gives nothing to pick up.
      ITEM* item = create_random_item(level, category, -1, -1, 0, 0);
      if (item != nullptr) hero->pick_up_item(item, false);
    }
  }

  hero->set_name(player_name);
  hero->natural_weapon.wlasciciel = hero;
  hero->target = nullptr;
  hero->group = creature_group::BOHATER;
  hero->set_position(x, y);
  hero->next_action_time = static_cast<int32_t>(level.turn + 1);
  level.creatures.push_back(owned.release());
  return hero;
}
