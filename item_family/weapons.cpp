#include "item_family/weapons.h"

// ---- BRON_RECZNA ----

BRON_RECZNA::BRON_RECZNA() : ITEM(ITEM_CLASS::BRON_RECZNA) {
  class_name = "BRON_RECZNA";
  glyph = '(';
  colour = 7;
  action_letters += "gwrm";
  skill_to_use = 4;  // melee
}

ITEM* BRON_RECZNA::duplikuj() {
  return assigned_clone<BRON_RECZNA>();
}

// ---- BRON_STRZELAJACA ----

BRON_STRZELAJACA::BRON_STRZELAJACA() : ITEM(ITEM_CLASS::BRON_STRZELAJACA) {
  class_name = "BRON_STRZELAJACA";
  glyph = '\\';
  colour = 3;
  action_letters += "gwLNrm";
  magazine.count = 0;
  magazine.base_weight = 0;
  hit_points = 1;
  max_hit_points = 1;
}

ITEM* BRON_STRZELAJACA::duplikuj() {
  auto* copy = new BRON_STRZELAJACA;
  copy->ITEM::operator=(*this);
  copy->ammo_type = ammo_type;
  copy->pwr = pwr;
  copy->acc = acc;
  copy->pwr_energy = pwr_energy;
  copy->acc_energy = acc_energy;
  copy->magazine_capacity = magazine_capacity;
  copy->magazine_category = magazine_category;
  copy->fire_mode = fire_mode;
  copy->fire_modes = fire_modes;
  copy->magazine = magazine;
  copy->magazine.loaded_in = copy;
  return register_clone(copy);
}

// Power, loading, the list line, worth, rating, panel, weight and damage
// come with the weapon rules.
int32_t BRON_STRZELAJACA::zaladuj_amunicje(AMUNICJA*) {
  unbuilt_operation("BRON_STRZELAJACA::zaladuj_amunicje", class_name);
}
bool BRON_STRZELAJACA::wyladuj_amunicje(MONSTER*) {
  unbuilt_operation("BRON_STRZELAJACA::wyladuj_amunicje", class_name);
}
