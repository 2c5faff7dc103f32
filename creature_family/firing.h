// Aiming with an error: firing, throwing and spitting turn their aim point
// about the shooter by a random angle.
#pragma once

#include <cstdint>

// Turns (tx, ty) about (x0, y0) by `angle` degrees, clockwise from south
// towards east, and pushes it a hundred times farther out, so that a line
// towards it keeps the turned direction for the whole flight. A target on
// (x0, y0) itself stays there.
void deviate_aim(int32_t x0, int32_t y0, int32_t& tx, int32_t& ty, double angle);
