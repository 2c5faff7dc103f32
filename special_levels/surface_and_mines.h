// The surface under its dome, with the landing platform or the round domes,
// and the mines below it, stone rooms joined by winding corridors.
#pragma once

class MAP;

// A domed area with a rounded top-left corner, a landing platform with a
// rescue capsule (the hero inside) and small buildings of one door each;
// the gateway down to sector SW and the way up to the genetic laboratory.
void build_landing_platform_level(MAP& map);
// A domed area with a rounded bottom-left corner and up to five round domes,
// the first holding the lift to the mines; the hero arrives on the gateway
// to sector NW.
void build_dome_sector_level(MAP& map);
void build_mines_level(MAP& map);
// The mines' linked stairs, each on a 4 x 4 floor block, or on any floor
// cell once no block is left; ends the program (12) when a stairs finds no
// floor at all.
void place_mines_stairs(MAP& map);
