#include "item_family/armour.h"

// ---- ARMOR ----

ARMOR::ARMOR() : ARMOR(ITEM_CLASS::ARMOR) {}

ARMOR::ARMOR(ITEM_CLASS item_class) : ITEM(item_class) {
  class_name = "ARMOR";
  glyph = '[';
  action_letters += "gAm";
  colour = 7;
  base_weight = 0;
  properties = property::NORMAL;
  price = 1;
}

ITEM* ARMOR::duplikuj() {
  return assigned_clone<ARMOR>();
}

void ARMOR::draw_stats(int32_t, int32_t, int32_t& width, int32_t& height) {
  width = 0;
  height = 0;
}

// Power, worth, patching, destruction and the name come with the power,
// damage and armour rules.

// ---- PANCERZ ----

PANCERZ::PANCERZ() : ARMOR(ITEM_CLASS::PANCERZ) { class_name = "PANCERZ"; }

ITEM* PANCERZ::duplikuj() {
  return assigned_clone<PANCERZ>();
}


// ---- NO_ARMOR ----

NO_ARMOR::NO_ARMOR() : ARMOR(ITEM_CLASS::NO_ARMOR) {
  class_name = "NO_ARMOR";
  arm = 0;
}

ITEM* NO_ARMOR::duplikuj() {
  return assigned_clone<NO_ARMOR>();
}

// The skin passes damage on to its carrier: item_damage.cpp.
