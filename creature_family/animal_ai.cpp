// Animals: they see with their own field of view, hunt the enemy they last
// saw, roam when they lose it, and step off cells that hurt.
#include "creature_family/animals.h"

#include <algorithm>

#include "core/geometry.h"
#include "core/random.h"
#include "creature_family/movement.h"
#include "creature_family/path_finding.h"
#include "item_family/gas.h"
#include "item_family/item.h"
#include "world/fov.h"
#include "world/level.h"
#include "world/map.h"

namespace {

// ai_state of an animal; 2 is the intelligent creatures' own.
constexpr int32_t state_idle = 0;
constexpr int32_t state_hunting = 1;
constexpr int32_t state_fleeing = 3;
constexpr int32_t state_roaming = 4;

// Set by each look on the nine cells around a visible enemy.
constexpr int32_t mark_near_enemy = 0x40;

// Idle and roaming switch into each other one decision in this many.
constexpr int32_t mood_change_odds = 30;
// Roaming keeps pushing the way it faces this many decisions before it
// looks for a free direction.
constexpr int32_t patience_when_blocked = 2;
constexpr int32_t direction_picks = 100;

// The danger a fleeing animal sees next to an enemy.
constexpr int32_t danger_near_enemy = 15;
// A cloud below this density does not hurt enough to count, fire aside.
constexpr int32_t harmful_density = 5;
constexpr int32_t harmful_gas_bits[] = {property::RADIOACTIVE, property::CHEM_POISON,
                                        property::PARALYZE, property::STUN};
// A cloud must reach this danger to count at all.
constexpr int32_t least_counted_danger = 5;

int32_t _gas_danger(const GAZ& cloud) {
  int32_t danger = (cloud.kind & property::INCENDIARY) != 0 ? 5 : 0;
  if (cloud.density <= harmful_density) return danger;
  for (int32_t bit : harmful_gas_bits) {
    if ((cloud.kind & bit) != 0) danger += 5;
  }
  return danger;
}

void _mark_around(MAP& map, int32_t cx, int32_t cy) {
  for (int32_t x = cx - 1; x <= cx + 1; ++x) {
    for (int32_t y = cy - 1; y <= cy + 1; ++y) map.add_ai_marks(x, y, mark_near_enemy);
  }
}

// The nodes of the lists of seen creatures, kept from one look to the next,
// so that a look allocates nothing once the game is warm.
CREATURE_LIST& _spare_nodes() {
  static CREATURE_LIST spare;
  return spare;
}

void _empty_into_spares(CREATURE_LIST& list) { _spare_nodes().splice(_spare_nodes().end(), list); }

void _append(CREATURE_LIST& list, MONSTER* creature) {
  CREATURE_LIST& spare = _spare_nodes();
  if (spare.empty()) {
    list.push_back(creature);
    return;
  }
  spare.front() = creature;
  list.splice(list.end(), spare, spare.begin());
}

bool _is_among(const CREATURE_LIST& list, const MONSTER* creature) {
  for (const MONSTER* entry : list) {
    if (entry == creature) return true;
  }
  return false;
}

// The next of the four directions that have a cell ahead, north after west.
int32_t _next_escape_direction(int32_t direction) {
  ++direction;
  if (direction % 2 == 0) ++direction;
  if (direction > 8) direction = 1;
  return direction;
}

}  // namespace

bool ZWIERZAK::look_around() {
  _empty_into_spares(visible_enemies);
  _empty_into_spares(visible_friends);
  const int32_t radius = effective_value(sight);
  calculate_fov(level.fov_calculator, &level.map, x, y, radius);
  MONSTER::look_around();

  for (TOSAVE* entry : level.creatures) {
    MONSTER* other = as_creature_entry(entry);
    // Most creatures stand where this view marked nothing: their cells
    // need not be read.
    if (other == this || !level.map.may_hold_view_mark(other->x, other->y)) continue;
    // A searchlight's lit cell shows a creature however far it stands.
    const bool seen =
        level.map.is_lit(other->x, other->y) ||
        (level.map.in_view(other->x, other->y) && distance(x, y, other->x, other->y) < radius);
    if (!seen) continue;
    if (is_same_group(this, other)) _append(visible_friends, other);
    if (is_hostile_to(this, other)) {
      _append(visible_enemies, other);
      _mark_around(level.map, other->x, other->y);
    }
  }

  if (visible_enemies.empty()) {
    target = nullptr;
  } else if (ai_state == state_idle || ai_state == state_roaming) {
    ai_state = state_hunting;
  }
  if (target != nullptr && _is_among(visible_enemies, target)) {
    note_enemy_position(target);
  } else if (!visible_enemies.empty()) {
    ai_state = state_hunting;
    target = visible_enemies.front();
    note_enemy_position(target);
  }
  return true;
}

int32_t ZWIERZAK::cell_danger(int32_t at_x, int32_t at_y) {
  if (ai_state == state_fleeing && (level.map.get_ai_marks(at_x, at_y) & mark_near_enemy) != 0) {
    return danger_near_enemy;
  }
  if (!level.map.has_gas(at_x, at_y)) return 0;
  for (const GAZ* cloud = first_gas_at(at_x, at_y); cloud; cloud = cloud->next_on_cell()) {
    const int32_t danger = _gas_danger(*cloud);
    if (danger >= least_counted_danger) return danger;
  }
  return 0;
}

int32_t ZWIERZAK::danger_reach() const {
  return ai_state == state_fleeing ? danger_where::MARKED | danger_where::GASSED : danger_where::GASSED;
}

int32_t ZWIERZAK::pobierz_akcje() {
  if (status[status_index::STUN] > 0) return ACT_STUNNED;
  look_around();

  if (cell_danger(x, y) > 0) {
    // Only north, east, south and west lead anywhere: an escape tries
    // those, starting from a random one.
    direction = random_below(8);
    for (int attempt = 0; attempt < 8; ++attempt) {
      direction = _next_escape_direction(direction);
      const POINT ahead = facing_cell(*this);
      if (cell_danger(ahead.x, ahead.y) == 0) break;
    }
    const POINT ahead = facing_cell(*this);
    handle_obstacle(ahead.x, ahead.y, false);
    return ACT_MOVE;
  }

  if (ai_state != state_fleeing && !visible_enemies.empty()) ai_state = state_hunting;
  switch (ai_state) {
    case state_hunting: {
      if (x == enemy_x && y == enemy_y) {
        // The enemy is not where it was seen: look for it elsewhere.
        blocked_turns = 0;
        ai_state = state_roaming;
        return ACT_MOVE;
      }
      choose_step_towards(*this, enemy_x, enemy_y, false);
      const POINT ahead = facing_cell(*this);
      // Stepping onto the enemy attacks it: no way round it then.
      if (ahead.x != enemy_x || ahead.y != enemy_y) handle_obstacle(ahead.x, ahead.y, false);
      return ACT_MOVE;
    }
    case state_idle:
      if (random_below(mood_change_odds) == 0) {
        ai_state = state_roaming;
        blocked_turns = 0;
      }
      return ACT_WAIT;
    case state_roaming: {
      // The rest of this decision still roams.
      if (random_below(mood_change_odds) == 0) ai_state = state_idle;
      if (x != prev_x || y != prev_y) {
        direction = enemy_direction;
        blocked_turns = 0;
        const POINT ahead = facing_cell(*this);
        handle_obstacle(ahead.x, ahead.y, false);
        return ACT_MOVE;
      }
      ++blocked_turns;
      if (blocked_turns <= patience_when_blocked) return ACT_MOVE;
      for (int attempt = 0; attempt < direction_picks; ++attempt) {
        direction = random_below(8) + 1;
        const POINT ahead = facing_cell(*this);
        if (level.is_cell_free(ahead.x, ahead.y)) break;
      }
      // The direction in force goes on, free or not.
      enemy_direction = direction;
      return ACT_MOVE;
    }
    case state_fleeing:
      return ACT_MOVE;
    default:
      return ACT_WAIT;
  }
}

int32_t ZWIERZAK::wykonaj_akcje(int32_t code) {
  prev_x = x;
  prev_y = y;
  switch (code) {
    case ACT_MOVE:
      step_ahead(*this);
      return ordinary_action_cost(*this);
    case ACT_WAIT:
      return ordinary_action_cost(*this);
    case ACT_STUNNED:
      // The turns lost are the stun counter; never none, or the animal
      // would act again in the same turn.
      return std::max(status[status_index::STUN], 1);
    default:
      // No code an animal decides on lands here; time still passes.
      return 1;
  }
}
