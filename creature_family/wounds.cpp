// Wounds: losing hit points, hits by weapons, missiles and shots through
// armour and skin, dodging, and how badly a creature is hurt.
#include <cstdio>
#include <cstdlib>

#include "core/check.h"
#include "core/descriptions.h"
#include "core/globals.h"
#include "core/random.h"
#include "core/screen.h"
#include "creature_family/animals.h"
#include "creature_family/conditions.h"
#include "creature_family/intelligent.h"
#include "creature_family/upward_services.h"
#include "item_family/items.h"

namespace {

constexpr char hit_report[] = "TRAFIENIE";

bool _has(const ITEM& item, int32_t bits) { return (item.properties & bits) != 0; }

// A stunned creature cannot dodge at all.
int64_t _dodge_skill(const MONSTER& creature) {
  if (creature.status[status_index::STUN] > 0) return 0;
  return int64_t{effective_value(creature.dexterity)} * creature.skills[skill_index::DODGING] / 100;
}

int64_t _throwing_skill(const MONSTER& creature) {
  return 2 * int64_t{effective_value(creature.dexterity)} * creature.skills[skill_index::THROWING] /
         100;
}

// The worn armour; the skin is no worn armour.
ARMOR* _worn_armor(MONSTER& creature) { return creature.wears_armor() ? creature.armor : nullptr; }

// A weapon blunts itself on armour harder than it hits: a creature's own
// weapon, ammunition and anything loadable do not.
void _wear_weapon(ITEM& item, int32_t arm) {
  MONSTER* carrier = item.wlasciciel;
  if (carrier == nullptr || &item == &carrier->natural_weapon) return;
  if (is_loadable_ammo(&item) || as_amunicja(&item) != nullptr) return;
  if (item.dmg >= arm) return;
  item.take_damage(random_below(saturate_int32(int64_t{arm} - item.dmg)));
}

// Armour-piercing ammunition against worn armour: armour made against it
// only pays power for its protection; any other armour is damaged, and
// then it does not soften the hit. True when the armour was pierced.
bool _pierce_armor(ARMOR& armour) {
  if (_has(armour, property::ARMOR_PERCING)) {
    if (armour.power_state != power_off &&
        (armour.properties_energy & property::ARMOR_PERCING) != 0) {
      armour.drain_power();
    }
    return false;
  }
  const int32_t result = armour.take_damage(random_below(armour.arm) + 1);
  if (result == -1) {
    description_store.append_named_text(hit_report,
                                        ", destroing his " + armour.display_name() + ",");
  } else if (result > 0) {
    description_store.append_named_text(hit_report,
                                        ", damaging his " + armour.display_name() + ",");
  }
  return true;
}

// The item's special bits, in this order; n is the strength of the hit.
void _apply_special_effects(MONSTER& creature, const ITEM& item, int32_t n) {
  const int32_t heavy = saturate_int32(int64_t{n} * 3 / 2);
  if (_has(item, property::RADIOACTIVE)) creature.apply_effect(property::RADIOACTIVE, heavy);
  if (_has(item, property::CHEM_POISON)) creature.apply_effect(property::CHEM_POISON, heavy);
  if (_has(item, property::PARALYZE)) creature.apply_effect(property::PARALYZE, n);
  if (_has(item, property::STUN)) creature.apply_effect(property::STUN, random_below(item.dmg));
  if (_has(item, property::ELECTRIC)) {
    creature.apply_effect(property::ELECTRIC, random_below(item.dmg));
  }
  if (_has(item, property::INCENDIARY)) {
    creature.apply_effect(property::INCENDIARY, random_below(item.dmg));
  }
}

// The first carried armed grenade that slips from the wounded hands; each
// armed one is tried in turn until one slips.
GRANAT* _slipping_grenade(INTELIGENTNY& creature, int32_t n) {
  for (ITEM* item : creature.inventory) {
    GRANAT* grenade = as_granat(item);
    if (grenade == nullptr || !grenade->activated) continue;
    if (chance(n, creature.hit_points.value)) return grenade;
  }
  return nullptr;
}

}  // namespace

int32_t MONSTER::take_wounds(int32_t n) {
  if (n < 1) {
    tell_about(*this, " gains no wounds.", 7);
    return 0;
  }
  hit_points.value = saturate_int32(int64_t{hit_points.value} - n);
  if (effective_value(hit_points) < 1 && die()) return -1;
  return n;
}

int32_t INTELIGENTNY::take_wounds(int32_t n) {
  if (ai_state == 0) ai_state = 4;  // idle becomes searching
  if (GRANAT* grenade = _slipping_grenade(*this, n)) {
    drop_item(grenade, false);
    tell_about(*this,
               " couldn't hold " + grenade->name_with_article() + grenade->display_name() +
                   " and drop it.",
               12, true);
  }
  return MONSTER::take_wounds(n);
}

int32_t MONSTER::receive_hit(int32_t n, ITEM* item) {
  ENGINE_CHECK(item != nullptr, "przedmiot!=NULL");
  if (n == 0) return 0;
  ARMOR* worn = _worn_armor(*this);
  _wear_weapon(*item, worn != nullptr ? worn->arm : natural_armor.arm);

  const bool normal = _has(*item, property::NORMAL);
  const bool piercing = _has(*item, property::ARMOR_PERCING);
  int64_t d = n;
  if (worn != nullptr) {
    const bool pierced = as_amunicja(item) != nullptr && piercing && _pierce_armor(*worn);
    if (!pierced && normal) d -= worn->arm;
  }
  if (as_granat(item) == nullptr && (!normal || d > 0)) _apply_special_effects(*this, *item, n);
  if (!normal) return 0;
  if (!piercing || _has(natural_armor, property::ARMOR_PERCING)) d -= natural_armor.arm;
  return take_wounds(saturate_int32(d));
}

// Nothing calls it; kept with the other hits.
int32_t MONSTER::take_damage_through_armor(int32_t n) {
  if (n == 0) return 0;
  int64_t d = n;
  if (ARMOR* worn = _worn_armor(*this)) {
    const int64_t arm = worn->arm;
    d -= _has(*worn, property::EXPLOSIVE) ? 5 * arm : arm;
    if (d > arm && arm != 0) worn->take_damage(random_below(saturate_int32(d / arm)));
  }
  take_wounds(saturate_int32(d - natural_armor.arm));
  return 0;
}

bool MONSTER::dodge(MONSTER* attacker) {
  const int64_t c = _dodge_skill(*this);
  // Against an aimed shot or a throw the attacker's Throwing skill counts,
  // for shots too.
  const int64_t against = attacker != nullptr ? _throwing_skill(*attacker) + c : 100;
  if (!chance(saturate_int32(c), saturate_int32(against))) return false;
  tell_about(*this, " dodged.", 7);
  if (is_hero(this)) hero_practice_skill(*this, skill_index::DODGING);
  return true;
}

bool REFLEKTOR::dodge(MONSTER*) { return false; }

bool MONSTER::is_badly_wounded() { return effective_value(hit_points) <= hit_points.maximum / 2; }

bool MONSTER::is_near_death() { return effective_value(hit_points) <= hit_points.maximum / 4; }
