// Mending items: directly, or with a repair kit whose effect hangs on the
// user's Mechanic skill.
#pragma once

#include <cstdint>

#include "item_family/repair_kits.h"

class MONSTER;

// The kit's effect on `item` for `user` (null: no skill, and not the hero).
// False when the kit does not apply (a stack to a hit-point kit, armour
// without a penalty to a fixing kit); the kit is then not used.
bool repair_item(ZESTAW_NAPRAWCZY& kit, ITEM* item, MONSTER* user);
