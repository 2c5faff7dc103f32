// Stacks: one object for `count` like items. A stack weighs as much as its
// parts, loses parts to damage, is never repaired, is named with its count
// and pours into another stack. Ammunition adds its kind and name tags.
#include <string>

#include "item_family/ammunition.h"
#include "core/check.h"
#include "item_family/item_rules.h"
#include "item_family/pills.h"
#include "item_family/stacks.h"

namespace {

struct AMMUNITION_TAG {
  int32_t bit;
  const char* tag;
};

// In the order they are shown.
constexpr AMMUNITION_TAG ammunition_tag_table[] = {
    {property::ARMOR_PERCING, "AP"}, {property::EXPLOSIVE, "EX"},   {property::SMOKE, "SM"},
    {property::RADIOACTIVE, "BP"},   {property::CHEM_POISON, "CP"}, {property::PARALYZE, "PA"},
};

}  // namespace

std::string ammunition_tags(int32_t properties) {
  std::string tags;
  for (const AMMUNITION_TAG& entry : ammunition_tag_table) {
    if (!(properties & entry.bit)) continue;
    if (!tags.empty()) tags += "/";
    tags += entry.tag;
  }
  return tags;
}

// ---- LICZEBNY ----

// The other stack takes every part; this one leaves play. Pouring into
// anything but another stack is a caller's fault.
bool LICZEBNY::dodaj_do_i_unicestw(ITEM* other) {
  LICZEBNY* target = as_liczebny(other);
  ENGINE_CHECK(target != nullptr, "obiekt!=NULL");
  // Pouring a stack into itself would only destroy it.
  if (target == this) return false;
  target->count = saturate_int32(int64_t{target->count} + count);
  destroy();
  return true;
}

int32_t LICZEBNY::weight() { return saturate_product(count, base_weight); }

int32_t LICZEBNY::take_damage(int32_t n) {
  if (n < 1) return 0;
  count = saturate_int32(int64_t{count} - n);
  if (count >= 1) return n;
  destroy();
  return -1;
}

int32_t LICZEBNY::repair(int32_t) { return 0; }

std::string LICZEBNY::display_name() {
  if (count == 1) return ITEM::display_name();
  return std::to_string(count) + " x " + ITEM::display_name();
}

// ---- AMUNICJA ----

bool AMUNICJA::same_kind_as(ITEM* other) {
  const AMUNICJA* ammo = as_amunicja(other);
  return ammo && ammo->properties == properties && ammo->ammo_type == ammo_type;
}

std::string AMUNICJA::display_name() {
  const std::string tags = ammunition_tags(properties);
  if (tags.empty()) return LICZEBNY::display_name();
  return LICZEBNY::display_name() + " (" + tags + ")";
}

// ---- PIGULKA ----

bool PIGULKA::same_kind_as(ITEM* other) {
  const PIGULKA* pill = as_pigulka(other);
  return pill && pill->purpose == purpose && pill->pwr == pwr;
}
