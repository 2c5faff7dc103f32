// The per-turn upkeep of a creature: regeneration from its metabolism and
// the course of its status counters.
#include "creature_family/conditions.h"

#include <algorithm>

#include "core/globals.h"
#include "core/messages.h"
#include "core/random.h"
#include "creature_family/creature_record.h"
#include "creature_family/robot.h"
#include "creature_family/upward_services.h"

namespace {

// The counter gathers metabolism; past this it pays out one hit point.
constexpr int32_t regeneration_threshold = 999;

constexpr int poison_colour = 2;
constexpr int death_colour = 4;
constexpr int burning_colour = 12;
constexpr int cold_colour = 15;

int32_t& _counter(MONSTER& creature, int index) {
  return creature.status[static_cast<size_t>(index)];
}

int32_t _endurance(const MONSTER& creature) { return effective_value(creature.endurance); }

// Brings a counter `steps` points nearer to 0, never past it.
void _ease(int32_t& counter, int32_t steps) {
  if (counter > 0) {
    counter = counter > steps ? counter - steps : 0;
  } else if (counter < 0) {
    counter = counter < -steps ? counter + steps : 0;
  }
}

// Wounds from a condition; a creature killed by them is always reported.
void _suffer(MONSTER& creature, int32_t wounds, const char* death_text) {
  if (creature.take_wounds(wounds) == -1) {
    message_buffer.add_message(creature.name + death_text, death_colour);
  }
}

void _radiation(MONSTER& creature) {
  int32_t& radiation = _counter(creature, status_index::RADIATION);
  if (radiation <= 0) return;
  if (chance(_endurance(creature), 500)) _ease(radiation, 1);
  // Heavy doses mutate more often, but a light one still may.
  const bool struck = chance(std::max(radiation, 100), 40000);
  if (struck && radiation > 5) creature.mutate(0);
}

void _poison(MONSTER& creature) {
  int32_t& poison = _counter(creature, status_index::POISON);
  if (poison <= 0) return;
  if (chance(_endurance(creature), 200)) _ease(poison, 1);
  if (!chance(saturate_int32(2 * int64_t{poison}), 150)) return;
  const int32_t wounds = random_below(poison) / 5 + 1;
  tell_about(creature, " suffers from poison.", poison_colour, true);
  // Poison works whether the hero sees it or not.
  _suffer(creature, wounds, " died poisoned.");
}

void _burning(MONSTER& creature) {
  int32_t& temperature = _counter(creature, status_index::TEMPERATURE);
  if (chance(_endurance(creature), 50)) _ease(temperature, 1);
  if (!chance(saturate_int32(3 * int64_t{temperature}), 100)) return;
  const int32_t wounds = random_below(temperature) / 2;
  // A fire nobody watches burns nobody.
  if (wounds <= 0 || !creature.seen_by_hero) return;
  tell_about(creature, " is burning.", burning_colour, true);
  _suffer(creature, wounds, " died fried.");
}

void _freezing(MONSTER& creature) {
  int32_t& temperature = _counter(creature, status_index::TEMPERATURE);
  if (chance(_endurance(creature), 50)) _ease(temperature, 1);
  const int32_t wounds = random_below(saturate_int32(-int64_t{temperature})) / 2;
  if (wounds <= 0 || !creature.seen_by_hero) return;
  tell_about(creature, " suffers from cold.", cold_colour, true);
  _suffer(creature, wounds, " died frozen.");
}

// Paralysis wears off by chance; haste always, and sometimes twice as fast.
void _paralysis_or_haste(MONSTER& creature) {
  int32_t& counter = _counter(creature, status_index::PARALYSIS_HASTE);
  if (counter < 0) {
    if (chance(_endurance(creature), 50)) _ease(counter, 1);
  } else if (counter > 0) {
    const int32_t steps = chance(_endurance(creature), 50) ? 2 : 1;
    _ease(counter, steps);
  }
}

// Two independent draws, each bringing the change one point back to 0.
void _strength_change(MONSTER& creature) {
  int32_t& change = _counter(creature, status_index::STRENGTH_CHANGE);
  if (change == 0) return;
  int32_t steps = random_below(5) == 0 ? 1 : 0;
  if (chance(_endurance(creature), 150)) ++steps;
  _ease(change, steps);
}

// The counter's share of the attribute, but never so much that the
// attribute's own value falls under 1.
void _set_modifier(ATRYBUT& attribute, int64_t modifier) {
  if (modifier + attribute.value < 1) modifier = 1 - int64_t{attribute.value};
  attribute.modifier = saturate_int32(modifier);
}

}  // namespace

void tell_about(const MONSTER& creature, const std::string& text, int colour, bool interrupt) {
  if (!creature.seen_by_hero) return;
  if (interrupt) {
    if (MONSTER* hero = level_hero()) hero_stop_repeated_action(*hero);
  }
  message_buffer.add_message(creature.name + text, colour);
}

bool heal(MONSTER& creature, int32_t n) {
  if (n <= 0) return false;
  ATRYBUT& hp = creature.hit_points;
  const bool was_hurt = hp.value != hp.maximum;
  hp.value = saturate_int32(int64_t{hp.value} + n);
  if (hp.value < hp.maximum) return was_hurt;
  hp.value = hp.maximum;
  if (was_hurt && is_hero(&creature) && hero_is_resting(creature)) {
    hero_stop_repeated_action(creature);
  }
  return was_hurt;
}

void MONSTER::regenerate() {
  regeneration_counter =
      saturate_int32(int64_t{regeneration_counter} + effective_value(metabolism));
  if (regeneration_counter <= regeneration_threshold) return;
  heal(*this, 1);
  regeneration_counter = 0;
}

void MONSTER::update_conditions() {
  _radiation(*this);
  _poison(*this);
  // The dead suffer no more: nothing further is told about them.
  if (dead) return;
  const int32_t temperature = status[status_index::TEMPERATURE];
  if (temperature > 0) {
    _burning(*this);
  } else if (temperature < 0) {
    _freezing(*this);
  }
  if (dead) return;
  _paralysis_or_haste(*this);
  _strength_change(*this);
  // Truncated towards zero, as C++ division is.
  _set_modifier(speed, int64_t{status[status_index::PARALYSIS_HASTE]} * 2 / _endurance(*this));
  _set_modifier(strength, status[status_index::STRENGTH_CHANGE] / 30);
  if (status[status_index::STUN] > 0) --status[status_index::STUN];
}

void MONSTER::upkeep() {
  // A creature that died this turn waits for the purge: it neither heals
  // nor suffers any more.
  if (dead) return;
  regenerate();
  update_conditions();
  if (energy.value > energy.maximum) energy.value = energy.maximum;
}

// A machine neither heals nor sickens.
void ROBOT::regenerate() {}

void ROBOT::update_conditions() {}
