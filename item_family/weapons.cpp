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

// Power, the list line, worth, rating, panel, weight and damage come with
// the weapon rules; unloading and the shot need a creature.
int32_t BRON_STRZELAJACA::zaladuj_amunicje(AMUNICJA* ammo) {
  // Another gun's magazine is never a loose stack to load from.
  if (ammo == nullptr || ammo->loaded_in != nullptr) return 1;
  if (ammo_type != ammo->ammo_type) return 1;
  if (magazine.count >= 1) return 2;
  if (magazine_capacity <= 0) return 1;
  magazine.ITEM::operator=(*ammo);
  magazine.pwr = ammo->pwr;
  magazine.acc = ammo->acc;
  magazine.ammo_type = ammo->ammo_type;
  // The rounds belong to the gun alone now: no carrier, shell, level list
  // or deletion of the stack they came from reaches them.
  magazine.loaded_in = this;
  magazine.wlasciciel = nullptr;
  magazine.installed_in = nullptr;
  magazine.on_level = false;
  magazine.destroyed = false;
  if (magazine_capacity < ammo->count) {
    magazine.count = magazine_capacity;
    ammo->count -= magazine_capacity;
  } else {
    magazine.count = ammo->count;
    ammo->count = 0;
    ammo->destroy();
  }
  return 0;
}

namespace {

bool _is_fire_mode_bit(int32_t mode) {
  return mode == fire_single || mode == fire_double || mode == fire_triple || mode == fire_burst;
}

}  // namespace

void BRON_STRZELAJACA::next_fire_mode() {
  if (!_is_fire_mode_bit(fire_mode)) return;
  for (int32_t bit : {fire_double, fire_triple, fire_burst}) {
    if (bit > fire_mode && (fire_modes & bit) != 0) {
      fire_mode = bit;
      return;
    }
  }
}

void BRON_STRZELAJACA::previous_fire_mode() {
  if (!_is_fire_mode_bit(fire_mode)) return;
  for (int32_t bit : {fire_triple, fire_double, fire_single}) {
    if (bit < fire_mode && (fire_modes & bit) != 0) {
      fire_mode = bit;
      return;
    }
  }
}
