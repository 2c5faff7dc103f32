#include "hero_player/followers.h"

#include "core/geometry.h"
#include "core/random.h"
#include "core/saturate.h"
#include "creature_family/monster.h"
#include "creature_family/path_finding.h"
#include "hero_player/hero.h"
#include "world/level.h"

namespace {

// Creatures slower than this stay behind.
constexpr int32_t follower_speed = 6;

bool _fast_enough(MONSTER& creature) {
  if (effective_value(creature.speed) >= follower_speed) return true;
  ROBOT* robot = as_robot(&creature);
  return robot && robot_speed(*robot) >= follower_speed;
}

// A friend follows from anywhere; an enemy hunting the hero follows on a
// won coin flip, and always from the next cell, unless it is near death.
bool _wants_to_follow(BOHATER& hero, MONSTER& creature) {
  if (is_same_group(&creature, &hero)) return true;
  if (creature.target != &hero || creature.is_near_death()) return false;
  return coin_flip() || is_adjacent(creature, hero);
}

// The tests in their order: the coin is only flipped, and the step only
// chosen, for a creature that passed every test before.
bool _follows(BOHATER& hero, MONSTER& creature) {
  // A creature killed this turn still waits on the list for the purge that
  // deletes it, and the level's save runs that purge.
  if (creature.dead) return false;
  if (as_maddoctor(&creature) || &creature == &hero) return false;
  WROGI* enemy = as_wrogi(&creature);
  if (!enemy) return false;
  if (creature.status[status_index::STUN] >= 1) return false;
  if (!_fast_enough(creature)) return false;
  if (!creature.seen_by_hero) return false;
  if (!_wants_to_follow(hero, creature)) return false;
  return choose_step_towards(*enemy, hero.x, hero.y, false);
}

// The time of one step behind the hero: a robot's own, the hero's pace for
// everyone else.
int32_t _step_delay(const BOHATER& hero, MONSTER& creature) {
  if (ROBOT* robot = as_robot(&creature)) return 100 / (robot_speed(*robot) + 1);
  return 100 / (effective_value(hero.speed) + 1);
}

}  // namespace

void collect_followers(BOHATER& hero) {
  for (TOSAVE* entry : level.creatures) {
    MONSTER* creature = as_creature_entry(entry);
    if (!_follows(hero, *creature)) continue;
    const int64_t delay = _step_delay(hero, *creature);
    const int64_t distance_cost = int64_t{distance(hero.x, hero.y, creature->x, creature->y)} * (delay + 1);
    schedule_next_action(*creature, saturate_int32(distance_cost));
    hero.followers.push_back(creature);
  }
}
