// The item fixture with creatures to carry, wield and wear the items: what
// the power, damage, repair and stack rules are tested on.
#pragma once

#include <string>

#include "core/globals.h"
#include "core/messages.h"
#include "creature_family/monster.h"
#include "tests/item_family/item_fixture.h"

class ItemRulesTest : public ItemTest {
 protected:
  // A creature of the level standing at (x, y), owned by the creature list.
  template <typename T>
  T* place(int32_t x, int32_t y) {
    auto* creature = new T;
    creature->set_position(x, y);
    level.creatures.push_back(creature);
    return creature;
  }

  // An intelligent carrier with `energy` of `energy` points.
  INTELIGENTNY* carrier_with_energy(int32_t energy, int32_t x = 8, int32_t y = 9) {
    auto* carrier = place<INTELIGENTNY>(x, y);
    carrier->energy.value = energy;
    carrier->energy.maximum = energy;
    return carrier;
  }

  // An item of the level in the carrier's inventory.
  template <typename T>
  T* carried_by(INTELIGENTNY* carrier) {
    T* item = own<T>();
    carrier->inventory.push_back(item);
    ++carrier->carried_count;
    item->wlasciciel = carrier;
    return item;
  }

  // One message as the panel keeps it: " @", the colour byte, the text.
  static std::string pending_message(int colour, const std::string& text) {
    return std::string(" @") + static_cast<char>(colour) + text;
  }

  static bool is_queued_for_deletion(const ITEM* item) {
    for (const TOSAVE* dead : level.dead_items) {
      if (dead == item) return true;
    }
    return false;
  }
};
