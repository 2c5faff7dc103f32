// The marks a looking creature lays around what it fears, and the danger
// it reads from them and from fire: shared by every creature that looks
// like an intelligent one.
#pragma once

#include <cstdint>

#include "creature_family/intelligent.h"

class MAP;
class GRANAT;

// The 3 x 3 block around (cx, cy), on the cells inside the map.
void mark_block(MAP& map, int32_t cx, int32_t cy, int32_t bits);
// An armed bomb's own cell, and the cells it threatens by its kind.
void mark_armed_bomb(MAP& map, const GRANAT& bomb);
// Marks every armed bomb in view; the items in view that are not hidden
// are gathered into `seen_items` when it is given.
void mark_seen_armed_bombs(MAP& map, ITEM_LIST* seen_items);
// The danger of a cell's marks for the creature.
int64_t mark_danger(const INTELIGENTNY& creature, int32_t marks);
// The danger of fire of that summed density, or of the fire on a cell,
// unless the creature resists it or its armour keeps it out.
int64_t fire_danger(const INTELIGENTNY& creature, int64_t fire);
int64_t fire_danger(const INTELIGENTNY& creature, int32_t at_x, int32_t at_y);
// Whether the looker sees the other creature: on a lit cell at any
// distance, otherwise in view and nearer than its sight.
bool sees_creature(const MONSTER& looker, const MONSTER& other, int32_t radius);
