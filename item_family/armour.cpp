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
bool ARMOR::wlacz_energie() { unbuilt_operation("ARMOR::wlacz_energie", class_name); }
bool ARMOR::wylacz_energie() { unbuilt_operation("ARMOR::wylacz_energie", class_name); }
bool ARMOR::Aktywuj() { unbuilt_operation("ARMOR::Aktywuj", class_name); }
int32_t ARMOR::worth() { unbuilt_operation("ARMOR::worth", class_name); }
bool ARMOR::repair_with(ITEM*, MONSTER*) { unbuilt_operation("ARMOR::repair_with", class_name); }
void ARMOR::destroy() { unbuilt_operation("ARMOR::destroy", class_name); }
std::string ARMOR::display_name() { unbuilt_operation("ARMOR::display_name", class_name); }

// ---- PANCERZ ----

PANCERZ::PANCERZ() : ARMOR(ITEM_CLASS::PANCERZ) { class_name = "PANCERZ"; }

ITEM* PANCERZ::duplikuj() {
  return assigned_clone<PANCERZ>();
}

void PANCERZ::draw_stats(int32_t, int32_t, int32_t&, int32_t&) {
  unbuilt_operation("PANCERZ::draw_stats", class_name);
}
void PANCERZ::upkeep() { unbuilt_operation("PANCERZ::upkeep", class_name); }

// ---- NO_ARMOR ----

NO_ARMOR::NO_ARMOR() : ARMOR(ITEM_CLASS::NO_ARMOR) {
  class_name = "NO_ARMOR";
  arm = 0;
}

ITEM* NO_ARMOR::duplikuj() {
  return assigned_clone<NO_ARMOR>();
}

// The skin passes damage on to its carrier: that comes with the creatures.
int32_t NO_ARMOR::take_damage(int32_t) { unbuilt_operation("NO_ARMOR::take_damage", class_name); }
