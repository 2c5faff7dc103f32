// Eating a pill: its purpose picks the effect, its power the strength. The
// hero learns what a pill is once it has worked on him.
#include <cstdint>
#include <string>

#include "core/globals.h"
#include "core/messages.h"
#include "core/random.h"
#include "core/saturate.h"
#include "creature_family/conditions.h"
#include "hero_player/hero.h"
#include "item_family/pills.h"
#include "world/level.h"

namespace {

constexpr int pill_message_colour = 11;

// One row ties a purpose to its test, its two texts and its effect, so a new kind of pill needs
// only a new row; uzyj_na holds no case for a single purpose.
struct PILL_EFFECT {
  int32_t purpose;
  // Asked before the dose is added, so a limit in it is no cap: a haste of 39 still passes the ">
  // 39" test, and a dose of 25 then takes it to 64.
  bool (*refused)(const MONSTER& creature);
  const char* hero_message;
  // Joined straight onto the creature's name, hence the leading space in each text.
  const char* creature_text;
  // n is the strength drawn in uzyj_na; rows that lower a status pass it on negated.
  void (*apply)(MONSTER& creature, int32_t n);
  bool stops_repeated_action;
};

// The sum is made in 64 bits and then clamped to 32, so repeated doses stop at the limit instead
// of wrapping round to the opposite sign. n is 64 bits wide so that callers can negate any
// int32_t.
void _add_status(MONSTER& creature, int index, int64_t n) {
  creature.status[static_cast<size_t>(index)] =
      saturate_int32(int64_t{creature.status[static_cast<size_t>(index)]} + n);
}

int32_t _status(const MONSTER& creature, int index) {
  return creature.status[static_cast<size_t>(index)];
}

constexpr int haste = status_index::PARALYSIS_HASTE;
constexpr int strength_change = status_index::STRENGTH_CHANGE;
constexpr int radiation = status_index::RADIATION;
constexpr int poison = status_index::POISON;

// Purposes without an entry (endurance, metabolism, sight) do nothing.
const PILL_EFFECT pill_effects[] = {
    {purpose::INCRASE_HP,
     [](const MONSTER& c) { return effective_value(c.hit_points) == c.hit_points.maximum; },
     "Small robots are reconstructing you.", " is reconstructed.",
     [](MONSTER& c, int32_t n) { heal(c, n); }, true},
    {purpose::DECRASE_HP, [](const MONSTER&) { return false; }, "You writhe in pain!",
     " writhes in pain.", [](MONSTER& c, int32_t n) { c.take_wounds(n); }, true},
    {purpose::INCRASE_SPEED, [](const MONSTER& c) { return _status(c, haste) > 39; },
     "Everything seems to slow down.", " seems to move faster.",
     [](MONSTER& c, int32_t n) { _add_status(c, haste, n); }, true},
    {purpose::DECRASE_SPEED, [](const MONSTER& c) { return _status(c, haste) <= -40; },
     "Everything seems to move faster.", " seems to move slower.",
     [](MONSTER& c, int32_t n) { _add_status(c, haste, -int64_t{n}); }, true},
    {purpose::INCRASE_STRENGTH, [](const MONSTER& c) { return _status(c, strength_change) > 59; },
     "You feel stronger.", " seems to be stronger.",
     [](MONSTER& c, int32_t n) { _add_status(c, strength_change, n); }, true},
    {purpose::DECRASE_STRENGTH, [](const MONSTER& c) { return _status(c, strength_change) <= -60; },
     "You feel weaker.", " seems to be weaker.",
     [](MONSTER& c, int32_t n) { _add_status(c, strength_change, -int64_t{n}); }, true},
    // Radiation creeps up unnoticed: it does not wake a resting hero.
    {purpose::INCRASE_RADIOACTIVE, [](const MONSTER&) { return false; }, "You feel radiated!!",
     " looks radiated.", [](MONSTER& c, int32_t n) { _add_status(c, radiation, n); }, false},
    {purpose::DECRASE_RADIOACTIVE, [](const MONSTER& c) { return _status(c, radiation) < 1; },
     "You feel not so radiated.", " looks not so radiated.",
     [](MONSTER& c, int32_t n) { _add_status(c, radiation, -int64_t{n}); }, true},
    {purpose::INCRASE_CHEM_POISON, [](const MONSTER&) { return false; }, "Your blood is burning!",
     " looks poisoned.", [](MONSTER& c, int32_t n) { _add_status(c, poison, n); }, true},
    {purpose::DECRASE_CHEM_POISON, [](const MONSTER& c) { return _status(c, poison) < 1; },
     "Your blood no longer burns as much as it did a moment ago.", " looks not so poisoned.",
     [](MONSTER& c, int32_t n) { _add_status(c, poison, -int64_t{n}); }, true},
};

// Null for a purpose without a row; the caller then skips the effect but still uses up the pill.
const PILL_EFFECT* _effect_of(int32_t pill_purpose) {
  for (const PILL_EFFECT& effect : pill_effects) {
    if (effect.purpose == pill_purpose) return &effect;
  }
  return nullptr;
}

}  // namespace

// A null creature leaves the pill uneaten; otherwise one is used up, even when it is refused or
// has no effect. The result is 0 on every path.
int32_t PIGULKA::uzyj_na(MONSTER* creature) {
  if (creature == nullptr) return 0;
  // Null when somebody else eats the pill, so the tests below also decide whose messages appear.
  BOHATER* hero = creature == level.hero ? level.hero : nullptr;
  if (hero != nullptr) message_buffer.add_message("You eat the pill.", pill_message_colour);
  // Half the power is certain and the other half is drawn: a power of 40 gives 20 plus a draw
  // below 20. The halves are whole numbers, so 41 gives the same.
  const int32_t n = pwr / 2 + random_below(pwr / 2);

  if (const PILL_EFFECT* effect = _effect_of(purpose)) {
    if (effect->refused(*creature)) {
      if (hero != nullptr)
        message_buffer.add_message("Nothing seems to happen.", pill_message_colour);
    } else {
      if (hero != nullptr) {
        if (effect->stops_repeated_action) hero->stop_repeated_action();
        message_buffer.add_message(effect->hero_message, pill_message_colour);
        // Reached only when the pill was not refused: "Nothing seems to happen." teaches the hero
        // nothing, nor does watching another creature eat.
        hero->learn_item_name(name);
      } else if (creature->seen_by_hero) {
        message_buffer.add_message(creature->name + effect->creature_text, pill_message_colour);
      }
      // Applied after the message, so the text about the pill comes before whatever the effect
      // itself causes.
      effect->apply(*creature, n);
    }
  }

  // A stack of 3 drops to 2 and stays in play; the last pill takes the count to 0 and the item is
  // destroyed.
  count = saturate_int32(int64_t{count} - 1);
  if (count < 1) destroy();
  return 0;
}
