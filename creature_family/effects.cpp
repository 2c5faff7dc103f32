// Effects that reach a creature from hits, clouds, fires, bombs and pills,
// and the mutations that radiation brings.
#include <algorithm>
#include <string>

#include "core/globals.h"
#include "core/messages.h"
#include "core/random.h"
#include "creature_family/conditions.h"
#include "creature_family/creature_record.h"
#include "item_family/items.h"

namespace {

constexpr int radiated_colour = 14;
constexpr int poisoned_colour = 2;
constexpr int stunned_colour = 8;
constexpr int shocked_colour = 5;
constexpr int slowed_colour = 1;
constexpr int mutation_colour = 14;

// One effect acts per call: the first of these bits that the kind holds.
constexpr int32_t effect_order[] = {property::INCENDIARY,  property::RADIOACTIVE,
                                    property::CHEM_POISON, property::STUN,
                                    property::ELECTRIC,    property::PARALYZE};

int32_t _first_effect(int32_t kind) {
  for (int32_t bit : effect_order) {
    if ((kind & bit) != 0) return bit;
  }
  return 0;
}

// The share of s a resistance of r percent lets through.
int64_t _less_resistance(int64_t s, const MONSTER& creature, int index) {
  const int64_t r = creature.resists[static_cast<size_t>(index)];
  return s - s * r / 100;
}

int32_t& _counter(MONSTER& creature, int index) {
  return creature.status[static_cast<size_t>(index)];
}

int64_t _endurance(const MONSTER& creature) { return effective_value(creature.endurance); }

// Worn armour made against fire takes its protection off the heat; any
// other worn armour may be scorched by it.
int64_t _heat_through_armor(MONSTER& creature, int64_t s) {
  if (!creature.wears_armor()) return s;
  ARMOR& armour = *creature.armor;
  if ((armour.properties & property::INCENDIARY) != 0) return std::max<int64_t>(s - armour.arm, 0);
  if (random_below(5) == 0) armour.take_damage(saturate_int32(s / 2));
  return s;
}

void _fire(MONSTER& creature, int64_t s) {
  s = _less_resistance(_heat_through_armor(creature, s), creature, resist_index::FIRE);
  int32_t& temperature = _counter(creature, status_index::TEMPERATURE);
  // A hotter flame brings the body halfway towards its heat.
  if (s > temperature) temperature = saturate_int32((temperature + s) / 2);
}

void _radiation(MONSTER& creature, int64_t s) {
  s = _less_resistance(s, creature, resist_index::RADIATION);
  if (s <= 0) return;
  int32_t& radiation = _counter(creature, status_index::RADIATION);
  radiation = saturate_int32(radiation + s);
  tell_about(creature, " has been radiated.", radiated_colour);
}

// A dose no bigger than half of what is already in the blood adds nothing,
// but it is still told.
void _poison(MONSTER& creature, int64_t s) {
  s = _less_resistance(s, creature, resist_index::POISON);
  if (s <= 0) return;
  int32_t& poison = _counter(creature, status_index::POISON);
  if (s > poison / 2) poison = saturate_int32(poison + s);
  tell_about(creature, " has been poisoned.", poisoned_colour);
}

// A tough body shrugs part of a blow off; the stun does not add up, the
// heavier one counts.
void _stun(MONSTER& creature, int64_t s) {
  s = _less_resistance(s, creature, resist_index::STUN) * 3 - _endurance(creature);
  int32_t& stun = _counter(creature, status_index::STUN);
  if (s <= stun) return;
  stun = saturate_int32(s);
  tell_about(creature, " has been stunned.", stunned_colour);
}

void _electric(MONSTER& creature, int64_t s) {
  s = _less_resistance(s, creature, resist_index::ELECTRIC) - _endurance(creature) / 2;
  if (s <= 0) return;
  const int32_t wounds = saturate_int32(s);
  creature.take_wounds(wounds);
  tell_about(creature, " has been shocked for " + std::to_string(wounds) + " damage.",
             shocked_colour);
}

// Slowing piles up on a slowed creature; a hasted one must be slowed by more
// than its haste to feel it.
void _paralyse(MONSTER& creature, int64_t s) {
  s = _less_resistance(s, creature, resist_index::PARALYSIS);
  int32_t& counter = _counter(creature, status_index::PARALYSIS_HASTE);
  if (s <= counter || s <= 0) return;
  counter = saturate_int32(counter - s);
  tell_about(creature, " has been slowed.", slowed_colour);
}

// The chance in 100 that a mutation of the kind is for the better; only
// radiation (kind 0) mutates, and an unknown kind counts as radiation.
int32_t _chance_of_gain(int32_t kind) {
  switch (kind) {
    case 1:
      return 75;
    case 2:
      return 50;
    default:
      return 25;
  }
}

void _change_attribute(ATRYBUT& attribute, int64_t d) {
  attribute.value = saturate_int32(attribute.value + d);
  attribute.maximum = saturate_int32(attribute.maximum + d);
}

}  // namespace

int32_t MONSTER::apply_effect(int32_t kind, int32_t strength) {
  const int64_t s = strength;
  switch (_first_effect(kind)) {
    case property::INCENDIARY:
      _fire(*this, s);
      break;
    case property::RADIOACTIVE:
      _radiation(*this, s);
      break;
    case property::CHEM_POISON:
      _poison(*this, s);
      break;
    case property::STUN:
      _stun(*this, s);
      break;
    case property::ELECTRIC:
      _electric(*this, s);
      break;
    case property::PARALYZE:
      _paralyse(*this, s);
      break;
    default:
      break;
  }
  return 0;
}

bool MONSTER::mutate(int32_t kind) {
  tell_about(*this, " mutates!", mutation_colour, true);
  // The case first, then its sign, then how much the body changes.
  const int32_t which = random_below(8);
  const int64_t d = chance(_chance_of_gain(kind), 100) ? 1 : -1;
  switch (which) {
    case 0:
      // The wound already taken stays as it is.
      hit_points.maximum = saturate_int32(hit_points.maximum + (random_below(3) + 1) * d);
      break;
    case 1:
      _change_attribute(strength, d);
      break;
    case 2:
      _change_attribute(dexterity, d);
      break;
    case 3:
      _change_attribute(endurance, d);
      break;
    case 4:
      _change_attribute(intelligence, d);
      break;
    case 5:
    case 6:
      _change_attribute(speed, 3 * d);
      break;
    default:
      _change_attribute(metabolism, 3 * d);
      break;
  }
  return true;
}
