// Searchlights: a fixed lamp that sweeps a lit spot over the ground below
// it, wandering between random beam targets until a hostile creature walks
// into the cone, then following that creature while it stays inside.
#include "creature_family/animals.h"

#include <algorithm>
#include <cstdlib>
#include <limits>
#include <vector>

#include "core/geometry.h"
#include "core/random.h"
#include "world/level.h"
#include "world/map.h"

namespace {

constexpr int32_t sweeping_colour = 14;
constexpr int32_t locked_colour = 12;
// Every action of a searchlight, whatever its code.
constexpr int32_t searchlight_cost = 2;

// Spot and beam target are drawn in this box below the lamp; points may
// lie past the map's last column and row (the rays still start at the lamp).
constexpr int32_t draw_width = 40;
constexpr int32_t draw_depth = 28;
constexpr int32_t draw_left = 20;
constexpr int32_t draw_below = 5;
constexpr int32_t point_most_x = 40;
constexpr int32_t point_most_y = 30;
// A lamp far off the map never draws a point inside the box: after this
// many draws the last one is pulled into it.
constexpr int32_t point_draws = 1000;

// Ten rays fan out past the spot; they light the rows within three of the
// spot's row, less the four corners of that box.
constexpr int32_t ray_first_offset = -5;
constexpr int32_t ray_last_offset = 4;
constexpr int32_t lit_rows = 3;
constexpr int32_t ray_points = 100;
// Ray ends from saved nonsense are kept within this, so that no line
// arithmetic can overflow; in play they stay within a few dozen cells.
constexpr int64_t ray_end_limit = 1'000'000;

// A target is locked and kept only this deep below the lamp, and at most
// four columns to the side per row of depth.
constexpr int64_t least_depth = 4;
constexpr int64_t most_columns_per_row = 4;

bool _in_draw_box(int64_t px, int64_t py) {
  return px >= 0 && px <= point_most_x && py <= point_most_y;
}

POINT _draw_point(const REFLEKTOR& lamp) {
  int64_t px = 0;
  int64_t py = 0;
  for (int32_t draw = 0; draw < point_draws; ++draw) {
    px = int64_t{random_below(draw_width)} + lamp.x - draw_left;
    py = int64_t{random_below(draw_depth)} + lamp.y + draw_below;
    if (_in_draw_box(px, py)) break;
  }
  px = std::clamp<int64_t>(px, 0, point_most_x);
  py = std::clamp<int64_t>(py, std::numeric_limits<int32_t>::min(), point_most_y);
  return POINT{static_cast<int32_t>(px), static_cast<int32_t>(py)};
}

// Whether a point (px, py) seen from the lamp lies inside the cone that
// locks and keeps a target. Depth is tested first: a point level with the
// lamp never divides by zero.
bool _in_cone(const REFLEKTOR& lamp, int64_t px, int64_t py) {
  const int64_t depth = py - lamp.y;
  if (depth < least_depth) return false;
  return std::llabs(px - lamp.x) / depth <= most_columns_per_row;
}

bool _targeted_by_another_searchlight(const REFLEKTOR& lamp, const MONSTER* creature) {
  for (TOSAVE* entry : level.creatures) {
    const REFLEKTOR* other = as_reflektor(as_creature_entry(entry));
    if (other != nullptr && other != &lamp && other->target == creature) return true;
  }
  return false;
}

int32_t _ray_end(int64_t value) {
  return static_cast<int32_t>(std::clamp(value, -ray_end_limit, ray_end_limit));
}

}  // namespace

bool REFLEKTOR::look_around() {
  if (beam_target_x == -1) {
    const POINT beam_target = _draw_point(*this);
    beam_target_x = beam_target.x;
    beam_target_y = beam_target.y;
    if (!_in_draw_box(enemy_x, enemy_y)) {
      const POINT spot = _draw_point(*this);
      enemy_x = spot.x;
      enemy_y = spot.y;
    }
  }
  level.map.set_lit(x, y);

  const int64_t spot_x = enemy_x;
  const int64_t spot_y = enemy_y;
  const bool spot_in_cone = _in_cone(*this, spot_x, spot_y);
  std::vector<POINT> points;
  for (int32_t offset = ray_first_offset; offset <= ray_last_offset; ++offset) {
    const int64_t i = spot_x + offset;
    const bool edge_ray = offset == ray_first_offset || offset == ray_last_offset;
    bresenham_line(x, y, _ray_end(spot_x + 2 * (i - x)), _ray_end(spot_y + 2 * (spot_y - y)),
                   points, ray_points);
    for (int32_t k = 1; k < ray_points; ++k) {
      const POINT p = points[static_cast<size_t>(k)];
      if (level.map.blocks_los(p.x, p.y)) break;
      const int64_t rows_off = std::llabs(int64_t{p.y} - spot_y);
      if (rows_off > lit_rows) continue;
      if (!(edge_ray && rows_off == lit_rows)) level.map.set_lit(p.x, p.y);
      if (target != nullptr || !spot_in_cone) continue;
      MONSTER* standing = level.monster_at(p.x, p.y);
      if (is_hostile_to(this, standing) && !_targeted_by_another_searchlight(*this, standing)) {
        target = standing;
      }
    }
  }
  return true;
}

int32_t REFLEKTOR::pobierz_akcje() {
  level.map.clear_view_marks();
  look_around();
  return ACT_WAIT;
}

int32_t REFLEKTOR::wykonaj_akcje(int32_t) {
  prev_x = x;
  prev_y = y;
  if (target != nullptr) {
    enemy_x = target->x;
    enemy_y = target->y;
    colour = locked_colour;
    if (!_in_cone(*this, target->x, target->y)) {
      colour = sweeping_colour;
      target = nullptr;
    }
    return searchlight_cost;
  }
  colour = sweeping_colour;
  if (enemy_x == beam_target_x && enemy_y == beam_target_y) {
    if (random_below(3) == 0) {
      const POINT beam_target = _draw_point(*this);
      beam_target_x = beam_target.x;
      beam_target_y = beam_target.y;
    }
    return searchlight_cost;
  }
  // One step of the spot along the line to its beam target.
  std::vector<POINT> points;
  bresenham_line(_ray_end(enemy_x), _ray_end(enemy_y), _ray_end(beam_target_x),
                 _ray_end(beam_target_y), points, 2);
  enemy_x = points[1].x;
  enemy_y = points[1].y;
  return searchlight_cost;
}
