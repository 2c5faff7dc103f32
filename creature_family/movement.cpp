// Facing, stepping, swapping places and the reaction to a blocked cell.
#include "creature_family/movement.h"

#include "core/globals.h"
#include "core/messages.h"
#include "core/options.h"
#include "core/random.h"
#include "creature_family/creature_record.h"
#include "creature_family/upward_services.h"
#include "world/level.h"
#include "world/map.h"

namespace {

// Partners that are not the hero give way one time in four; the second
// flip is drawn only when the first succeeds.
bool _partner_gives_way() { return coin_flip() && coin_flip(); }

void _swap_places(MONSTER& walker, MONSTER& other) {
  const int32_t from_x = walker.x;
  const int32_t from_y = walker.y;
  const int32_t to_x = other.x;
  const int32_t to_y = other.y;
  // Both off first, so that neither clears the flag the other has just set.
  walker.set_position(-1, -1);
  other.set_position(-1, -1);
  walker.set_position(to_x, to_y);
  other.set_position(from_x, from_y);
  if (walker.seen_by_hero || other.seen_by_hero) {
    message_buffer.add_message(walker.name + " and " + other.name + " swap places.", 7);
  }
}

}  // namespace

POINT facing_cell(int32_t x, int32_t y, int32_t direction) {
  switch (direction) {
    case facing::NORTH:
      return {x, y - 1};
    case facing::EAST:
      return {x + 1, y};
    case facing::SOUTH:
      return {x, y + 1};
    case facing::WEST:
      return {x - 1, y};
    default:
      return {-1, -1};
  }
}

POINT facing_cell(const MONSTER& creature) {
  return facing_cell(creature.x, creature.y, creature.direction);
}

void face_towards(MONSTER& creature, int32_t x, int32_t y) {
  if (y == creature.y) {
    if (x > creature.x) creature.direction = facing::EAST;
    if (x < creature.x) creature.direction = facing::WEST;
    return;
  }
  if (x == creature.x) creature.direction = y < creature.y ? facing::NORTH : facing::SOUTH;
}

void step_ahead(WROGI& creature) {
  const POINT ahead = facing_cell(creature);
  if (level.map.blocks_move(ahead.x, ahead.y)) creature.handle_obstacle(ahead.x, ahead.y, false);
  creature.move_forward();
}

int32_t MONSTER::move_forward() {
  const POINT ahead = facing_cell(*this);
  // Outside the map, a wall, a closed door or a live blast.
  if (level.map.blocks_move(ahead.x, ahead.y)) {
    return level.map.is_door_closed(ahead.x, ahead.y) ? move_result::DOOR : move_result::BLOCKED;
  }
  MONSTER* other = level.monster_at(ahead.x, ahead.y);
  if (other == nullptr) {
    set_position(ahead.x, ahead.y);
    return move_result::MOVED;
  }
  // Any other side is attacked, the neutral one included.
  if (other->group != group) {
    attack(other);
    return move_result::ATTACKED;
  }
  if (is_hero(other) && options.no_swap_with_friends) return move_result::MOVED;
  if (!is_hero(this) && !is_hero(other) && !_partner_gives_way()) return move_result::BLOCKED;
  _swap_places(*this, *other);
  return move_result::MOVED;
}

bool WROGI::handle_obstacle(int32_t at_x, int32_t at_y, bool doors_allowed) {
  if (level.is_cell_free(at_x, at_y)) return false;
  if (doors_allowed && level.map.is_door_closed(at_x, at_y)) {
    next_action = ACT_OPEN_DOOR;
    return true;
  }
  // The step will attack it.
  if (is_hostile_to(this, level.monster_at(at_x, at_y))) return false;

  // Turn a little at random: by -1, 0 or 1, doubled one time in five. An odd
  // result is raised to the even direction after it (no cell ahead), and
  // the turn wraps round 1..8. Wide enough that a saved facing far out of
  // range cannot overflow.
  int64_t turn = random_below(3) - 1;
  if (random_below(5) == 1) turn *= 2;
  int64_t turned = int64_t{direction} + turn;
  if (turned % 2 != 0) ++turned;
  if (turned < facing::NORTH) turned = facing::NORTH_WEST;
  if (turned > facing::NORTH_WEST) turned = facing::NORTH;
  direction = static_cast<int32_t>(turned);
  return false;
}

void WROGI::note_enemy_position(MONSTER* enemy) {
  if (enemy == nullptr) return;
  enemy_x = enemy->x;
  enemy_y = enemy->y;
  enemy_direction = enemy->direction;
  enemy_position_stale = false;
  enemy_seen_turn = static_cast<int32_t>(level.turn);
}
