// Two levels laid from fixed plans drawn 80 columns wide (the mad doctor's
// 34 rows tall): a white-floored bunker hall behind walls set with guns and
// searchlights, and the mad doctor's caverns. The map keeps the plans' top
// left 40 x 24 cells; stairs the plans put beyond it stand on the nearest
// floor cell inside that the level's other stairs reach. Each uses only the
// first link of its level.
#pragma once

class MAP;

void build_bunker_level(MAP& map);
void build_mad_doctor_level(MAP& map);
