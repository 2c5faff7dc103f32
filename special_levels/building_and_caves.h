// Three special levels made by random processes alone: a building of metal
// rooms, stone caves, and stone tunnels. Each fills the whole map and ends
// with the level's linked stairs ("Enterance to " and the level's name) on
// random floor cells; none creates creatures or items.
#pragma once

class MAP;

void build_metal_complex_level(MAP& map);
void build_cave_level(MAP& map);
// Tunnels dug by wandering diggers; `smooth` opens up the walls that stand
// mostly alone afterwards.
void build_tunnel_cave_level(MAP& map, bool smooth);
