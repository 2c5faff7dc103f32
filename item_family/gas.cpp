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

// Drawing, the effect on creatures, spreading and going out come with the
// gas and fire rules.
void GAZ::draw() { unbuilt_operation("GAZ::draw", class_name); }
void GAZ::affect_creature() { unbuilt_operation("GAZ::affect_creature", class_name); }
void GAZ::destroy() { unbuilt_operation("GAZ::destroy", class_name); }
void GAZ::upkeep() { unbuilt_operation("GAZ::upkeep", class_name); }

// ---- OGIEN ----

OGIEN::OGIEN() { class_name = "OGIEN"; }

void OGIEN::draw() { unbuilt_operation("OGIEN::draw", class_name); }
void OGIEN::affect_creature() { unbuilt_operation("OGIEN::affect_creature", class_name); }
void OGIEN::upkeep() { unbuilt_operation("OGIEN::upkeep", class_name); }
void OGIEN::burn_items() { unbuilt_operation("OGIEN::burn_items", class_name); }
