/*
 * Gives a new kit its class name, action letters and glyph, and copies kits through
 * assigned_clone.
 */
#include "item_family/repair_kits.h"

ZESTAW_NAPRAWCZY::ZESTAW_NAPRAWCZY() : ITEM(ITEM_CLASS::ZESTAW_NAPRAWCZY) {
  class_name = "ZESTAW_NAPRAWCZY";
  action_letters += "gm";
  glyph = '=';
}

ITEM* ZESTAW_NAPRAWCZY::duplikuj() {
  return assigned_clone<ZESTAW_NAPRAWCZY>();
}
