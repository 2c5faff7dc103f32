// How clouds and fires live on the map: drawing (a thick cloud hides what
// lies behind it), spreading and thinning out, burning, going out, and what
// they do to the creature standing in them.
#include "item_family/gas.h"

#include <list>

#include "core/random.h"
#include "core/screen.h"
#include "world/level.h"
#include "item_family/item.h"
#include "creature_family/monster.h"

namespace {

// Below this a cloud is too thin to see; above the second it hides the view.
constexpr int32_t visible_density = 51;
constexpr int32_t opaque_density = 300;
// Thicker than this a cloud takes its dark shade.
constexpr int32_t thick_density = 200;

struct OFFSET {
  int32_t dx;
  int32_t dy;
};

// The neighbours a cloud spreads to and a fire jumps to, in the order of
// the draws: west, east, south, north, then the diagonals.
constexpr OFFSET neighbours[8] = {{-1, 0}, {1, 0},  {0, 1},  {0, -1},
                                  {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};

struct SHADE {
  int32_t bit;
  int8_t thin;
  int8_t thick;
};

// The first bit of the kind found here picks the shade; plain smoke is grey.
constexpr SHADE shades[] = {
    {property::CHEM_POISON, 10, 2},
    {property::RADIOACTIVE, 13, 5},
    {property::STUN, 15, 7},
    {property::PARALYZE, 9, 1},
};

int8_t _cloud_colour(int32_t kind, int32_t density) {
  const bool thick = density > thick_density;
  for (const SHADE& shade : shades) {
    if (kind & shade.bit) return thick ? shade.thick : shade.thin;
  }
  return thick ? 8 : 7;
}

// A fire flickers between the two shades of its strength.
int8_t _flame_colour(int32_t density) {
  const bool first = coin_flip();
  if (density < 5) return first ? 8 : 4;
  if (density <= 10) return first ? 4 : 12;
  if (density <= 20) return first ? 12 : 14;
  return first ? 14 : 15;
}

}  // namespace

// ---- GAZ ----

void GAZ::draw() {
  if (density < visible_density) return;
  if (density > opaque_density) {
    level.map.set_blocks_los(x, y);
  } else {
    level.map.restore_blocks_los(x, y);
  }
  colour = _cloud_colour(kind, density);
  draw_at(x, y);
  // Out of view the hero remembers the ground, not the cloud.
  level.map.set_remembered_glyph(x, y, ' ');
}

void GAZ::destroy() {
  if (destroyed) return;
  destroyed = true;
  level.map.restore_blocks_los(x, y);
  set_position(-1, -1);
  level.dead_gases.push_back(this);
}

void GAZ::upkeep() {
  if (destroyed) return;
  affect_creature();
  if (density < 1) {
    destroy();
    return;
  }
  --density;
  const int32_t share = density / 2;
  if (share > 1) {
    for (const OFFSET& step : neighbours) {
      if (random_below(6) != 0) continue;
      level.add_gas(x + step.dx, y + step.dy, kind, random_below(share));
    }
  }
  density = random_below(density / 3) + density / 2;
}

// ---- OGIEN ----

void OGIEN::draw() {
  draw_at(x, y);
  colour = _flame_colour(density);
  draw_at(x, y);
}

void OGIEN::upkeep() {
  if (destroyed) return;
  if (chance(1, 20)) --density;
  // A door shut or a wall raised on a fire smothers it.
  if (density < 1 || level.map.blocks_move(x, y)) {
    destroy();
    return;
  }
  level.add_gas(x, y, property::SMOKE, random_below(8) + 5);
  affect_creature();
  burn_items();
  if (!chance(1, 40)) return;
  const int32_t jump = random_below(density);
  density -= jump;
  const OFFSET& step = neighbours[random_below(8)];
  level.add_gas(x + step.dx, y + step.dy, kind, jump);
}

void OGIEN::burn_items() {
  // Damage is deferred work (a destroyed item waits for the purge), so the
  // items gathered here stay valid while they burn.
  std::list<ITEM*> burning;
  level.items_at(burning, x, y);
  for (ITEM* item : burning) {
    const int32_t damage = random_below(density / 3);
    if (damage > 0) item->take_damage(damage);
  }
}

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
