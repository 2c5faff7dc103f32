// The space ship, a mirrored hull of rooms coloured by how deep they lie and
// joined by drawing doors, and its rescue-capsule deck, a fixed plan.
#pragma once

#include <span>
#include <string_view>

class MAP;

// Rebuilds until a hull has enough room and every room reaches every other;
// ends the program (11) when no attempt of many succeeds, which only
// terrains that cannot make separate rooms bring about.
void build_space_ship_level(MAP& map);

void build_rescue_capsules_level(MAP& map);

// Lays a capsule-deck plan from (11, 4), a row a map row: its cells, the
// door openers, the two stairs and the hero on the lift. A character outside
// the legend ends the program (10); cells beyond the map are left out.
void lay_rescue_capsules_plan(MAP& map, std::span<const std::string_view> rows);
