// The item family: the common item record and every item class, gas and
// fire, and the start-up registration of what the layers below need.
#pragma once

#include "item_family/ammunition.h"
#include "item_family/armour.h"
#include "item_family/batteries.h"
#include "item_family/bombs.h"
#include "item_family/gas.h"
#include "item_family/item.h"
#include "item_family/junk.h"
#include "item_family/pills.h"
#include "item_family/repair_kits.h"
#include "item_family/robot_parts.h"
#include "item_family/stacks.h"
#include "item_family/weapons.h"

// Gives the map the weights of the items on a cell (a door will not close
// on a heavy pile). Start-up and tests call it.
void register_item_family_services();
