// The bomb maze every level of the game is laid out as: a field inside a
// two-cell border, wall pillars on a grid, weak walls scattered at random
// with "Incrase Range" under the first, the hero in the top-left corner.
#pragma once

class MAP;

void build_arena_level(MAP& map);
