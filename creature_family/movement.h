// Facing and stepping: the cell ahead of a creature and turning towards a
// cell. The step itself is MONSTER::move_forward, the reaction to a blocked
// cell WROGI::handle_obstacle (movement.cpp).
#pragma once

#include <cstdint>

#include "core/geometry.h"

class MONSTER;
class WROGI;

// What MONSTER::move_forward reports.
namespace move_result {
inline constexpr int32_t BLOCKED = 0;
inline constexpr int32_t MOVED = 1;     // stepped, swapped, or a friendly hero declined
inline constexpr int32_t DOOR = 2;      // a closed door ahead: the caller may open it
inline constexpr int32_t ATTACKED = 3;  // a creature of another side stood there
}  // namespace move_result

// The neighbour of (x, y) in `direction`. Only north, east, south and west
// have one; any other direction gives (-1, -1), outside the map, which every
// map query treats as blocked.
POINT facing_cell(int32_t x, int32_t y, int32_t direction);
// The cell ahead of the creature.
POINT facing_cell(const MONSTER& creature);

// The move action of the AI creatures: a blocked cell ahead meets the
// obstacle rule first (doors left shut), then the creature steps.
void step_ahead(WROGI& creature);

// Turns the creature towards a cell on its own row or column; a cell on
// neither, or its own cell, leaves the facing as it was.
void face_towards(MONSTER& creature, int32_t x, int32_t y);
