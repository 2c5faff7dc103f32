#include "item_family/gas.h"

#include "item_family/item.h"
#include "world/level.h"

// ---- GAZ ----

GAZ::GAZ() {
  class_name = "GAZ";
  glyph = '&';
  destroyed = false;
}

GAZ::~GAZ() { level.map.decrease_gas_count(x, y); }

bool GAZ::set_position(int32_t new_x, int32_t new_y) {
  if (new_x == x && new_y == y) return false;
  level.map.decrease_gas_count(x, y);
  level.map.increase_gas_count(new_x, new_y);
  return ZNACZEK::set_position(new_x, new_y);
}

// Drawing, spreading and going out: gas_behaviour.cpp; the effect on the
// creature in the cloud: creature_family/gas_effects.cpp.

// ---- OGIEN ----

OGIEN::OGIEN() { class_name = "OGIEN"; }
