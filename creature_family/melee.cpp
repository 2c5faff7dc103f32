// Melee: the bomb game's contact rule, blows at the cell ahead and the
// melee ratings.
#include "core/globals.h"
#include "core/messages.h"
#include "core/random.h"
#include "creature_family/conditions.h"
#include "creature_family/creature_record.h"
#include "creature_family/movement.h"
#include "creature_family/upward_services.h"
#include "world/level.h"
#include "world/map.h"

namespace {

// (effective dexterity + bonus) x the skill of the wielded weapon.
int32_t _rating(MONSTER& creature, int32_t ITEM::*bonus) {
  ITEM* weapon = creature.weapon;
  if (weapon == nullptr) return 0;
  weapon->drain_power();
  const int64_t base = int64_t{effective_value(creature.dexterity)} + weapon->*bonus;
  return saturate_int32(base * skill_of(creature, weapon->skill_to_use));
}

}  // namespace

// Creatures never hurt one another in melee: only the hero is hurt, by one
// life, and the attacker is gone with it.
void MONSTER::attack(MONSTER* victim) {
  if (!is_hero(victim)) return;
  victim->take_wounds(1);
  // Shown whether the hero sees the attacker or not.
  message_buffer.add_message(name + " takes one your life and disappears!", 14);
  die();
}

bool MONSTER::attack_forward() {
  const POINT ahead = facing_cell(*this);
  if (!level.map.is_inside(ahead.x, ahead.y)) return false;
  if (MONSTER* there = level.monster_at(ahead.x, ahead.y)) {
    attack(there);
    return true;
  }
  // The power is read before the drain, which may switch the weapon off.
  int64_t power = effective_value(strength);
  if (weapon != nullptr) {
    power += weapon->dmg;
    weapon->drain_power();
  }
  const int32_t d = random_below(saturate_int32(power));
  level.map.damage_terrain(ahead.x, ahead.y, d);
  const char* result = d > 0 ? "." : " without any result.";
  tell_about(*this, " attacks " + level.map.place_name(ahead.x, ahead.y) + result, 7);
  return true;
}

int32_t MONSTER::attack_rating() { return _rating(*this, &ITEM::hit); }

int32_t MONSTER::defense_rating() { return _rating(*this, &ITEM::def); }
