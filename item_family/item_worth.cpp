// The numbers by which intelligent creatures compare items (worth, melee
// and ranged rating) and by which carrying is measured (weight).
#include <initializer_list>

#include "item_family/ammunition.h"
#include "item_family/armour.h"
#include "item_family/batteries.h"
#include "item_family/bombs.h"
#include "item_family/item_rules.h"
#include "item_family/junk.h"
#include "item_family/pills.h"
#include "item_family/robot_parts.h"
#include "item_family/weapons.h"

namespace {

// Pills whose effect harms the eater: no creature wants them.
constexpr int32_t harmful_pill_purposes[] = {
    purpose::DECRASE_HP,        purpose::DECRASE_SPEED,       purpose::DECRASE_STRENGTH,
    purpose::DECRASE_ENDURANCE, 109,                          purpose::DECRASE_METABOLISM,
    purpose::DECRASE_FOV,       purpose::INCRASE_RADIOACTIVE, purpose::INCRASE_CHEM_POISON,
};

// The hit-point share is an integer quotient, so any damage makes a weapon
// worth nothing; a maximum of 0 or less (bad data) is worth nothing too.
int32_t _weapon_worth(const ITEM& weapon, int64_t base) {
  if (weapon.max_hit_points <= 0) return 0;
  return saturate_product(weapon.hit_points / weapon.max_hit_points, base);
}

// Each of these effect bits makes a blow or a shot half as good again.
int64_t _effect_bonus(int64_t rating, int32_t properties) {
  for (int32_t bit : {property::RADIOACTIVE, property::CHEM_POISON, property::PARALYZE,
                      property::STUN}) {
    if (properties & bit) rating = rating * 3 / 2;
  }
  return rating;
}

}  // namespace

// ---- worth ----

int32_t AMUNICJA::worth() {
  return saturate_product(int64_t{price} + (int64_t{pwr} + acc) * 10, count);
}

int32_t PIGULKA::worth() {
  for (int32_t harmful : harmful_pill_purposes) {
    if (purpose == harmful) return 0;
  }
  return price;
}

int32_t ARMOR::worth() {
  return saturate_int32(int64_t{arm} * 10 + mod_str + mod_dex + mod_spd);
}

int32_t BRON_RECZNA::worth() {
  return _weapon_worth(*this, int64_t{price} + (int64_t{dmg} + hit + def) * 10);
}

int32_t BRON_STRZELAJACA::worth() {
  return _weapon_worth(*this, int64_t{price} + int64_t{acc} * 10);
}

// An armed bomb is nobody's treasure.
int32_t GRANAT::worth() {
  if (activated) return 0;
  return saturate_int32(int64_t{price} + pwr + rng);
}

int32_t CIALO::worth() { return price; }

int32_t BATERIA::worth() {
  return saturate_int32(int64_t{capacity} + (recharge_rate != 0 ? 100 : 0));
}

// ---- ratings ----

int32_t ITEM::melee_rating() {
  int64_t rating = ((int64_t{hit} + def) * 3 + dmg) * 10;
  if (properties & property::ARMOR_PERCING) rating *= 2;
  return saturate_int32(_effect_bonus(rating, properties));
}

// The shot's own bits come from the rounds in the magazine.
int32_t BRON_STRZELAJACA::ranged_rating() {
  int64_t rating =
      (int64_t{acc} + magazine.acc) * 10 + (int64_t{pwr} + magazine.pwr) * 20;
  if (magazine.properties & property::ARMOR_PERCING) rating *= 2;
  return saturate_int32(_effect_bonus(rating, magazine.properties));
}

// ---- weight ----

int32_t BRON_STRZELAJACA::weight() {
  return saturate_int32(int64_t{base_weight} + magazine.weight());
}

int32_t POWLOKA_ROBOTA::weight() {
  int64_t total = base_weight;
  if (cpu) total += cpu->weight();
  for (const std::list<ITEM*>* slots : {&move_items, &action_items}) {
    for (ITEM* part : *slots) {
      if (part) total += part->weight();
    }
  }
  return saturate_int32(total);
}
