// What a cloud or a fire does to the creature standing in it. The clouds
// live in the item family; their effect needs the creature, so it is here.
#include "item_family/gas.h"

#include "core/random.h"
#include "world/level.h"
#include "item_family/item.h"
#include "creature_family/monster.h"

namespace {

// A creature takes at most this much of a cloud; the rest is used up.
constexpr int32_t breathed_density = 200;

}  // namespace

void GAZ::affect_creature() {
  MONSTER* creature = level.monster_at(x, y);
  // Plain smoke only hides; a cloud carrying more passes all of it on.
  if (!creature || kind == property::SMOKE) return;
  if (density > breathed_density) density = breathed_density;
  creature->apply_effect(kind, density / 40);
}

void OGIEN::affect_creature() {
  MONSTER* creature = level.monster_at(x, y);
  if (!creature) return;
  const int32_t heat = density / 4 + random_below(density / 4);
  if (heat != 0) creature->apply_effect(property::INCENDIARY, heat);
}
