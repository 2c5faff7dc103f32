// The bomb's fuse: arming, the per-turn countdown and blink, the re-arming
// by damage, the blast grid and the POWER SHIELD counters. The blasts
// themselves: bomb_blast.cpp.
#include <algorithm>
#include <cstdint>
#include <vector>

#include "core/fatal.h"
#include "core/exit_codes.h"
#include "core/geometry.h"
#include "core/saturate.h"
#include "core/text.h"
#include "item_family/bomb_fuse.h"
#include "item_family/bombs.h"
#include "world/level.h"

BOMB_SERVICES bomb_services;

namespace {

// Rays never leave a 40 x 24 map in more than 40 points, whatever the range.
constexpr int32_t max_ray_points = map_width;

// A bomb seen going off is identified.
void _identify(GRANAT& bomb) {
  if (!level.map.is_visible(bomb.x, bomb.y)) return;
  required_service(bomb_services.hero_learns_item_name, "przedmioty nie maja", "hero_learns_item_name")(bomb.name);
}

bool _has(const GRANAT& bomb, int32_t bit) { return (bomb.properties & bit) != 0; }

}  // namespace

bool GRANAT::Aktywuj() {
  if (activated) return false;
  timer = dly;
  activated = true;
  hit_points = 1;
  return true;
}

// An armed bomb has one hit point, so a single hit sets it off in its own
// next per-turn hook.
int32_t GRANAT::take_damage(int32_t n) {
  hit_points = saturate_int32(static_cast<int64_t>(hit_points) - n);
  if (hit_points < 1) {
    properties &= ~property::SENSOR;
    activated = false;
    exploded = false;
    Aktywuj();
    timer = 0;
  }
  return 0;
}

void GRANAT::upkeep() {
  if (is_destroyed(this)) return;
  const uint64_t t = level.turn;
  glyph = (t + t % 2) % 4 == 0 ? 'o' : 'O';
  ITEM::upkeep();

  bool blasted = false;
  const bool counting = ((activated && !exploded) || (_has(*this, property::SENSOR) && exploded)) &&
                        (wlasciciel == nullptr || _has(*this, property::POWER_SHIELD));
  if (counting) {
    timer = saturate_int32(int64_t{timer} - 1);
    if (timer < 1) {
      exploded = true;
      if (_has(*this, property::SENSOR) && !has_monster_around(level.map, x, y)) {
        timer = 0;  // the sensor is asked again next turn
        return;
      }
      if (_has(*this, property::STUN) && !_has(*this, property::SMOKE)) {
        _identify(*this);
        explode_stun();
        blasted = true;
      }
      if (_has(*this, property::EXPLOSIVE)) {
        _identify(*this);
        explode();
        blasted = true;
      } else if (_has(*this, property::INCENDIARY)) {
        _identify(*this);
        explode_incendiary();
        blasted = true;
      } else if (_has(*this, property::POWER_SHIELD)) {
        _identify(*this);
        if (pwr != 0) {
          mark_blast_area();
        } else {
          clear_blast_area();
        }
        destroy();
        return;
      }
      if (_has(*this, property::SMOKE)) timer = pwr;
      if (blasted) {
        destroy();
        return;
      }
    }
  }

  if (!exploded) return;
  timer = saturate_int32(int64_t{timer} - 1);
  if (!_has(*this, property::SMOKE)) return;
  _identify(*this);
  if (timer >= 0) emit_smoke();
  if (timer < 0) destroy();
}

int32_t GRANAT::emit_smoke() {
  level.add_gas(x, y, properties, saturate_int32(static_cast<int64_t>(rng) * 5));
  return 0;
}

// Four rays west, north, south and east; each stops at the first blocking
// cell, which is still hit. Creatures do not stop a ray.
void GRANAT::compute_blast(MAP_GRID& grid) {
  grid.fill(0);
  if (rng <= 0) return;
  const int32_t points = std::min(rng, max_ray_points);
  const int64_t far_x1 = static_cast<int64_t>(x) - rng, far_x2 = static_cast<int64_t>(x) + rng;
  const int64_t far_y1 = static_cast<int64_t>(y) - rng, far_y2 = static_cast<int64_t>(y) + rng;
  // Only the direction of a ray matters: its end is brought near the map.
  auto near = [](int64_t v) { return saturate_int32(std::clamp<int64_t>(v, -1000, 1000)); };
  const POINT ends[4] = {{near(far_x1), y}, {x, near(far_y1)}, {x, near(far_y2)}, {near(far_x2), y}};
  std::vector<POINT> ray;
  for (const POINT& end : ends) {
    ray.clear();
    bresenham_line(x, y, end.x, end.y, ray, points);
    const size_t count = std::min<size_t>(ray.size(), static_cast<size_t>(points));
    for (size_t p = 0; p < count; ++p) {
      const POINT at = ray[p];
      if (!level.map.is_inside(at.x, at.y)) break;
      int32_t& entry = grid_at(grid, at.x, at.y);
      const int32_t d = distance(x, y, at.x, at.y);
      if (d >= rng) entry = -1;
      if (entry == -1) break;
      const int64_t strength = static_cast<int64_t>(pwr) - static_cast<int64_t>(pwr / rng) * d;
      entry = strength <= 0 ? 1 : saturate_int32(strength);
      if (level.map.blocks_move(at.x, at.y)) {
        if (p + 1 < count) {
          const POINT next = ray[p + 1];
          if (level.map.is_inside(next.x, next.y)) {
            grid_at(grid, next.x, next.y) = -1;
          }
        }
        break;
      }
    }
  }
}

void GRANAT::clear_blast_area() {
  for_each_barrier_cell([](int32_t cx, int32_t cy) { level.map.clear_blast(cx, cy); });
}
