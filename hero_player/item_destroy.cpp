// Taking an item out of play: it leaves the hero's throw, its carrier, its
// robot shell and the map, and waits on the level's pending-delete list.
#include <algorithm>
#include <list>

#include "hero_player/hero.h"
#include "core/check.h"
#include "item_family/item_rules.h"
#include "world/level.h"

namespace {

// A creature's own weapon and skin and a gun's magazine are held by value:
// the level does not own them, so they never leave a holder and are never
// deleted by the purge.
bool _owned_by_level(const ITEM& item) {
  return std::find(level.all_items.begin(), level.all_items.end(), &item) != level.all_items.end();
}

void _leave_carrier(ITEM& item, MONSTER& carrier) {
  if (carrier.weapon == &item) carrier.weapon = &carrier.natural_weapon;
  INTELIGENTNY* intelligent = as_inteligentny(&carrier);
  if (carrier.armor == &item) {
    // Only intelligent creatures wear armour.
    ENGINE_CHECK(intelligent != nullptr, "intel!=NULL");
    intelligent->take_off_armor();
  }
  if (!intelligent) return;
  intelligent->remove_from_inventory(&item);
  if (intelligent->ready_weapon == &item) intelligent->ready_weapon = nullptr;
}

bool _holds(const std::list<ITEM*>& slots, const ITEM& item) {
  return std::find(slots.begin(), slots.end(), &item) != slots.end();
}

void _leave_shell(ITEM& item, POWLOKA_ROBOTA* installed_in) {
  POWLOKA_ROBOTA* shell = as_powloka_robota(installed_in);
  ENGINE_CHECK(shell != nullptr, "powloka!=NULL");
  if (shell->cpu == &item) {
    shell->remove_cpu();
  } else if (_holds(shell->action_items, item)) {
    shell->remove_action_item(&item);
  } else if (_holds(shell->move_items, item)) {
    shell->remove_move_item(&item);
  }
}

}  // namespace

void ITEM::destroy() {
  if (destroyed) return;
  action_letters.clear();
  if (level.hero && level.hero->item_to_throw == this) level.hero->item_to_throw = nullptr;
  const bool owned = _owned_by_level(*this);
  if (owned && wlasciciel) _leave_carrier(*this, *wlasciciel);
  if (installed_in) _leave_shell(*this, installed_in);
  level.remove_item(this);
  if (owned) level.dead_items.push_back(this);
  destroyed = true;
}
