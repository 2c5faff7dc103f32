/*
 * Builds batteries and clones them with a freshly drawn charge.
 */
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
  // Replaces the copied charge: capacity 100 gives 50 to 99.
  copy->charge = random_below(capacity / 2) + capacity / 2;
  return register_clone(copy);
}
