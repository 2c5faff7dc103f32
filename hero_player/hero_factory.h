// The hero factory: the hero is built from an intelligent-creature
// definition of the registry.
#pragma once

#include <cstdint>
#include <string>

class BOHATER;
class LEVEL;

// A new hero made from the definition `name` (which must be exactly an
// INTELIGENTNY), with copies of its items and one random item of each of
// its starting categories, named after the player, standing at (x, y) (or
// nowhere at (-1, -1)) at the end of the level's creature list and due one
// turn later. An unknown name (128) or another class (129) ends the program.
BOHATER* create_player(LEVEL& level, int32_t x, int32_t y, const std::string& name);
