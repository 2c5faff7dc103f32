// The factories: every item and creature of a game is a copy of a prototype
// of the definitions registry, made by name.
#pragma once

#include <cstdint>
#include <string>

class ITEM;
class LEVEL;
class MONSTER;

// A new item cloned from the item definition `name`, owned by the level and
// lying at (x, y), or nowhere at (-1, -1). Ammunition comes as a stack of
// extra_count + 1; a shooting weapon with a magazine category comes loaded
// with a random member of it. An unknown name ends the program (123).
ITEM* create_item(LEVEL& level, int32_t x, int32_t y, const std::string& name,
                  int32_t extra_count = 0);

// A new creature cloned from the creature definition `name`, standing at
// (x, y) at the end of the level's creature list, due to act this turn.
// Null, creating nothing, when a creature stands there, the cell blocks
// movement or holds stairs: finding a free cell is the caller's business.
// An unknown name ends the program (124).
MONSTER* create_monster(LEVEL& level, int32_t x, int32_t y, const std::string& name);
