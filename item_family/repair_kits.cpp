#include "item_family/repair_kits.h"

ZESTAW_NAPRAWCZY::ZESTAW_NAPRAWCZY() : ITEM(ITEM_CLASS::ZESTAW_NAPRAWCZY) {
  class_name = "ZESTAW_NAPRAWCZY";
  action_letters += "gm";
  glyph = '=';
}

ITEM* ZESTAW_NAPRAWCZY::duplikuj() {
  return assigned_clone<ZESTAW_NAPRAWCZY>();
}

// The panel and recharging come with the repair rules.
void ZESTAW_NAPRAWCZY::draw_stats(int32_t, int32_t, int32_t&, int32_t&) {
  unbuilt_operation("ZESTAW_NAPRAWCZY::draw_stats", class_name);
}
void ZESTAW_NAPRAWCZY::upkeep() { unbuilt_operation("ZESTAW_NAPRAWCZY::upkeep", class_name); }
