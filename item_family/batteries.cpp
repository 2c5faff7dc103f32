#include "item_family/batteries.h"

#include "core/random.h"

BATERIA::BATERIA() : ITEM(ITEM_CLASS::BATERIA) {
  class_name = "BATERIA";
  glyph = '$';
  action_letters += "g";
}

ITEM* BATERIA::duplikuj() {
  auto* copy = new BATERIA;
  *copy = *this;
  copy->charge = random_below(capacity / 2) + capacity / 2;
  return register_clone(copy);
}

// Worth, panel and recharging come with the power rules.
int32_t BATERIA::worth() { unbuilt_operation("BATERIA::worth", class_name); }
void BATERIA::draw_stats(int32_t, int32_t, int32_t&, int32_t&) {
  unbuilt_operation("BATERIA::draw_stats", class_name);
}
void BATERIA::upkeep() { unbuilt_operation("BATERIA::upkeep", class_name); }
